// Deadlines for the windowed frame loop on a fixed grid: frame n is due at start + n periods,
// whatever time the previous wake-up really happened, so lateness from the sleep does not add
// up and the rate holds. A frame that comes late is followed at once by the next one, which
// catches the grid up; after a long stall (a dragged window, a suspended machine) the grid
// starts again from now instead of racing through the missed frames.
#pragma once

#include <cstdint>

namespace bw {

class FramePacer {
  public:
    using Nanos = int64_t;  // on any monotonic clock; the caller's
    // Beyond this many periods behind, the missed frames are dropped.
    static constexpr int kResyncPeriods = 4;
    // The longest frame step the game is handed, in seconds.
    static constexpr float kMaxStep = 0.1f;

    explicit FramePacer(Nanos period) : period_(period > 0 ? period : 1) {}

    Nanos period() const { return period_; }
    // The first frame is due one period after `now`.
    void Start(Nanos now);
    // When the next frame is due: sleep until then.
    Nanos Deadline() const { return next_; }
    // The frame starts at `now`: moves the deadline one period along the grid and returns the
    // seconds since the previous frame started, at most kMaxStep.
    float Wake(Nanos now);

  private:
    Nanos period_;
    Nanos next_ = 0;
    Nanos last_ = 0;
};

}  // namespace bw
