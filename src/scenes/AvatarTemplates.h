// Registers the avatar's object templates: the avatar, its death effect and the bottom-zone
// decoration of each league.
#pragma once

namespace bw {

void RegisterAvatarTemplates();

}  // namespace bw
