// Game time. The frame loop writes it once per frame; everything else reads. The global time
// scale is the pause mechanism: 0 freezes scaled time, unscaled time always runs.
#pragma once

#include <cstdint>

namespace bw {

class Time {
  public:
    static float deltaTime() { return delta_ * scale_; }
    static float unscaledDeltaTime() { return delta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return frameCount_; }

    // Physics step length in scaled seconds (settable, e.g. by the slow-motion pause).
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float step) { fixedDelta_ = step > 1e-5f ? step : 1e-5f; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // Frame loop only.
    static void Advance(float unscaledDelta) {
        delta_ = unscaledDelta;
        time_ += static_cast<double>(unscaledDelta) * scale_;
        unscaledTime_ += unscaledDelta;
        ++frameCount_;
    }
    static void Reset() {
        delta_ = 0.0f;
        time_ = unscaledTime_ = 0.0;
        scale_ = 1.0f;
        frameCount_ = 0;
        fixedDelta_ = 1.0f / 60.0f;
        targetFrameRate_ = -1;
    }

  private:
    static inline float delta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float scale_ = 1.0f;
    static inline int64_t frameCount_ = 0;
    static inline float fixedDelta_ = 1.0f / 60.0f;
    static inline int targetFrameRate_ = -1;
};

}  // namespace bw
