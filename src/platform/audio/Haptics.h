// Haptic pulses. On a desktop the only motor within reach is a game controller's rumble; with no
// controller attached a pulse does nothing. A pulse asked for while the last one still runs is
// dropped, so asking every frame keeps one steady pulse rather than restarting it.
#pragma once

#include <cstdint>

namespace bw::Haptics {

// Strength 0..1 of both motors for `milliseconds`. Returns whether a controller took it.
bool Pulse(float strength, uint32_t milliseconds);

// Every pulse asked for, taken or not (tests).
int Requests();

}  // namespace bw::Haptics
