// Game controllers through SDL's game-controller API, plugged in before the start or while the
// game runs. Their buttons feed Input as keys: A is Enter (the main button), B is Escape
// (back), Start is Pause and the d-pad gives the arrows; the left stick steers (Input's stick)
// and, pushed well over, also gives the arrows, so menus move focus with it. Each controller's
// buttons count as their own physical keys, and a controller pulled out lets go of all it held.
#pragma once

union SDL_Event;

namespace bw::Gamepads {

// Opens the game-controller subsystem: controllers already plugged in arrive as added events.
// Counted: each renderer starts it and the last Stop closes it.
void Start();
// Closes every controller (held keys let go) and the subsystem, at the last matching call.
void Stop();
// One SDL event from the pump; true when it was a controller's.
bool Handle(const SDL_Event& event);
// Controllers open now.
int Connected();

// The stick's tilt that presses an arrow, and the one below which it lets go again.
inline constexpr float kArrowPress = 0.5f;
inline constexpr float kArrowRelease = 0.25f;

}  // namespace bw::Gamepads
