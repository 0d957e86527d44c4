#include "effects/Decorations.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace bw {

namespace {

float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
}

// 0 → 1 → 0 over two legs of `leg` seconds each, through `ease`.
template <class Ease>
float PingPong(float clock, float leg, Ease ease) {
    if (leg <= 0.0f) return 0.0f;
    const float phase = std::fmod(clock, 2.0f * leg) / leg;
    return ease(phase <= 1.0f ? phase : 2.0f - phase);
}

float Jitter(float value) {
    return value * (1.0f + Random::Range(-0.5f, 0.5f));
}

}  // namespace

Color ColorHSV::FromHue(float hue) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    switch (sector) {
        case 0:
            return {1.0f, f, 0.0f, 1.0f};
        case 1:
            return {1.0f - f, 1.0f, 0.0f, 1.0f};
        case 2:
            return {0.0f, 1.0f, f, 1.0f};
        case 3:
            return {0.0f, 1.0f - f, 1.0f, 1.0f};
        case 4:
            return {f, 0.0f, 1.0f, 1.0f};
        default:
            return {1.0f, 0.0f, 1.0f - f, 1.0f};
    }
}

std::vector<Color> ColorHSV::GetColors(int count) {
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(std::max(count, 0)));
    float hue = Random::Value();
    for (int i = 0; i < count; ++i) {
        hue += 0.3f;
        if (hue > 1.0f) hue -= 1.0f;
        colors.push_back(FromHue(hue));
    }
    return colors;
}

void Rotate::Start() {
    startAngle_ = transform()->localEulerAngles().z;
}

void Rotate::Update() {
    if (_duration <= 0.0f) return;
    clock_ = std::fmod(clock_ + Time::deltaTime(), _duration);
    Vec3 e = transform()->localEulerAngles();
    e.z = startAngle_ + 360.0f * clock_ / _duration;
    transform()->SetLocalEulerAngles(e);
}

void Wiggle::Start() {
    if (_randomize) {
        _duration = Jitter(_duration);
        _angel = Jitter(_angel);
    }
    startAngle_ = transform()->localEulerAngles().z;
}

void Wiggle::Update() {
    if (_duration <= 0.0f) return;
    clock_ = std::fmod(clock_ + Time::deltaTime(), 2.0f * _duration);
    Vec3 e = transform()->localEulerAngles();
    e.z = startAngle_ + _angel * PingPong(clock_, _duration, InOutCubic);
    transform()->SetLocalEulerAngles(e);
}

void Scaler::Start() {
    target_ = transform()->localScale();
    transform()->SetLocalScale({_startScale, _startScale, 0.0f});
    clock_ = 0.0f;
    running_ = true;
}

void Scaler::Update() {
    if (!running_) return;
    clock_ += _setUpdate ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = 1.0f;
    if (_duration > 0.0f) {
        if (_loop)
            t = PingPong(clock_, _duration, [](float x) { return x; });
        else
            t = std::min(1.0f, clock_ / _duration);
    }
    if (!_loop && t >= 1.0f) running_ = false;
    const float from = _startScale;
    transform()->SetLocalScale(
        {from + (target_.x - from) * t, from + (target_.y - from) * t, target_.z * t});
}

void ButtonCurveAnimation::Awake() {
    recorded_ = transform()->localScale();
}

void ButtonCurveAnimation::Start() {
    popClock_ = 0.0f;
    clock_ = 0.0f;
    transform()->SetLocalScale({_startScale, _startScale, 0.0f});
}

float ButtonCurveAnimation::Evaluate(float time) const {
    if (_animCurve.empty()) return 1.0f;
    if (time <= _animCurve.front().time) return _animCurve.front().value;
    for (size_t i = 1; i < _animCurve.size(); ++i) {
        const Key& a = _animCurve[i - 1];
        const Key& b = _animCurve[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return _animCurve.back().value;
}

void ButtonCurveAnimation::Update() {
    const float dt = Time::deltaTime();
    if (popClock_ < _duration) {
        // The pop-in first, out-back so it lands with a little overshoot.
        popClock_ += dt;
        const float t = std::min(1.0f, popClock_ / std::max(_duration, 1e-4f));
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        const float e = 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        const float from = _startScale;
        transform()->SetLocalScale({from + (recorded_.x - from) * e,
                                    from + (recorded_.y - from) * e,
                                    recorded_.z * std::min(1.0f, t)});
        return;
    }
    clock_ += dt;
    if (clock_ > _curveTime) clock_ = 0.0f;
    const float k = Evaluate(clock_);
    transform()->SetLocalScale({recorded_.x * k, recorded_.y * k, recorded_.z * k});
}

void ImageSprites::Awake() {
    image_ = gameObject()->GetComponent<Image>();
}

void ImageSprites::ShowFirst() {
    if (image_ && !_sprites.empty()) image_->SetSprite(_sprites.front());
    clock_ = 0.0f;
}

void ImageSprites::OnEnable() {
    ShowFirst();
}
void ImageSprites::OnDisable() {
    ShowFirst();
}

void ImageSprites::Update() {
    if (!image_ || _sprites.empty() || _delay <= 0.0f) return;
    clock_ += Time::deltaTime();
    while (clock_ >= _delay) {
        clock_ -= _delay;
        const int n = static_cast<int>(_sprites.size());
        index_ = _random ? Random::Range(0, n) : (index_ + 1) % n;
        image_->SetSprite(_sprites[static_cast<size_t>(index_)]);
    }
}

}  // namespace bw
