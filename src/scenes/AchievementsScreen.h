// The achievements screen of the start scene: a panel of one row per kit, opened by the trophy
// button in the top-left corner of the start screen.
#pragma once

namespace bw {

class Scene;
class Transform;

// Builds the panel (closed) on a canvas of its own and the trophy button on `screenRoot`.
void BuildAchievementsPanel(Scene& scene, Transform* screenRoot);
// Back on the start screen: closes the open panel (true), or answers false when none is open.
bool CloseAchievementsPanel();

}  // namespace bw
