/*
 * Turns linear progress into eased progress with one formula per curve. Evaluate switches on the
 * curve and hands the power and bounce families to small helpers; the other formulas stand in the
 * switch. Progress is not clamped, so callers pass 0..1. EaseName finds its text by the enum's
 * numeric value, which ties its table to the order of the declaration.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Math.h"

namespace bw {

namespace {

// Four parabolas, each shifted to its own lowest point. Since 2.75 squared is 7.5625, they meet at
// 1: at t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
// InPow turned round both ways: for n = 2 and t = 0.5 it gives 1 - 0.25 = 0.75, where InPow gives
// 0.25.
float OutPow(float t, int n) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
float InOutPow(float t, int n) {
    const float p = static_cast<float>(n);
    // The halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 -
    // 0.25 * 0.5 = 0.875.
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, p) * 0.5f;
}

}  // namespace

// Only the three Back curves use `s`, which sets how far they overshoot.
float Evaluate(Ease ease, float t, float s) {
    constexpr float kElastic = 2.0f * kPi / 3.0f;
    constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The power never reaches zero: at t = 0 it would give 2^-10, about 0.001, so the end
            // is set by hand. The other Expo curves do the same.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // The max keeps rounding slightly past t = 1 from giving sqrt a negative number, and
            // so a NaN.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                            : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) +
                               1.0f) *
                                  0.5f;
        case Ease::InBack:
            // Dips below 0 before it rises: with s = 1.70158, t = 0.5 gives about -0.088.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            // Measured back from the end, so the curve passes 1 and then settles: with the default
            // s, t = 0.5 gives about 1.088.
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;
            return t < 0.5f
                       ? (4.0f * t * t * ((k + 1.0f) * 2.0f * t - k)) * 0.5f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((k + 1.0f) * (2.0f * t - 2.0f) + k) +
                          2.0f) *
                             0.5f;
        }
        case Ease::InElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // The phase makes the curve begin at 0: near t = 0 the sine's argument is -0.75 * 2π/3
            // = -π/2, so the result is -1 + 1.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) *
                                  0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                                  1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // A mirrored bounce squeezed into the first half and a plain one into the second; both
            // give 0.5 in the middle.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // In the enum's order: a curve added there needs its name at the same position here.
    static const char* const kNames[] = {
        "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce",
    };
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace bw
