// The rating window of the start screen: a card over the screen asking for a store rating,
// with Rate and Later, driven by RateUs.
#pragma once

namespace bw {

class RateUs;
class Scene;

// On a canvas of its own above the start screen and below its settings panel; closed.
RateUs* BuildRateWindow(Scene& scene);
// Esc on the start screen: an open window closes as Later does; false when none is open.
bool CloseRateWindow();

}  // namespace bw
