// The settings panel of the start screen: opened by the gear button, a list of rows that the
// later settings join (for now the progress reset, behind a confirm step) and a close button.
#pragma once

namespace bw {

class Scene;
class Transform;

// Builds the panel (closed) on a canvas of its own and the gear button in the top-left corner
// of `screenRoot`.
void BuildSettingsPanel(Scene& scene, Transform* screenRoot);
// Back on the start screen: closes the open panel (true), or answers false when none is open.
bool CloseSettingsPanel();

}  // namespace bw
