// What the game runs on, where words about the controls depend on it.
#pragma once

namespace bw::Device {

// A touch screen is attached (a trackpad does not count). Without one the player steers with
// the mouse or the keys, and the hints say so. False before the video system is up.
bool HasTouchScreen();

// Tests set the answer; cleared, the device is asked again.
void SetTouchScreenForTests(bool touch);
void ClearTouchScreenForTests();

}  // namespace bw::Device
