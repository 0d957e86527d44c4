// The prize wheel of the start screen: its entry button and the wheel panel above the screen.
#pragma once

namespace bw {

class Scene;
class Transform;

// Builds the wheel panel (closed) on a canvas of its own and the entry button on `screenRoot`.
void BuildWheelScreen(Scene& scene, Transform* screenRoot);
// Back on the start screen: closes the open wheel (true), or answers false when none is open
// (a running spin keeps it open, and still answers true).
bool CloseWheelScreen();

}  // namespace bw
