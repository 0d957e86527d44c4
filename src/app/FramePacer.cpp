/*
 * Moves the deadline by whole periods, while the returned step is measured between real wake-up
 * times.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace bw {

void FramePacer::Start(Nanos now) {
    last_ = now;
    next_ = now + period_;
}

float FramePacer::Wake(Nanos now) {
    const float step = static_cast<float>(static_cast<double>(now - last_) * 1e-9);
    last_ = now;
    next_ += period_;
    // With a period of 10 and a deadline now at 20, waking at 60 keeps 20, while waking at 61
    // moves it to 71.
    if (now - next_ > kResyncPeriods * period_) next_ = now + period_;
    return std::clamp(step, 0.0f, kMaxStep);
}

}  // namespace bw
