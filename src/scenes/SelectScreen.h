// The character selection screen of the start scene: the league and character carousels, the
// selected character's name, lines and card. Opened from its button on the start screen (or
// `--screen select`), built afresh for each visit and destroyed when it closes, which saves
// the progress.
#pragma once

namespace bw {

class Scene;
class Transform;

// The entry button on `screenRoot`, and what opens the screen on request.
void BuildSelectScreen(Scene& scene, Transform* screenRoot);
// Opens the screen in the active scene (nothing when it is open).
void OpenSelectScreen();
// Back on the start screen: closes the open selection screen (true), or answers false.
bool CloseSelectScreen();
bool SelectScreenOpen();

}  // namespace bw
