/*
 * Animates decorations: spins, wiggles, scale pops, swings, flip-books, colour fades and images
 * revealed one by one. The motions of angle, scale and position record a resting value first, then
 * Update advances a private clock and computes from that record rather than from the last frame,
 * so errors don't build up. While the motion watch says still, they put the resting value back,
 * whereas a flip-book returns to its first sprite, a colour fade holds and an image reveal
 * finishes at once.
 */
#include "effects/Decorations.h"

#include <algorithm>
#include <cmath>

#include "effects/DecorRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {

float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
}

// 0 → 1 → 0 over two legs of `leg` seconds each, through `ease`.
template <class Ease>
float PingPong(float clock, float leg, Ease ease) {
    if (leg <= 0.0f) return 0.0f;
    // The remainder gives the place within one trip out and back, and the second leg is mirrored.
    // With a leg of 2 and a clock of 3 the phase is 1.5, so 0.5 goes through the ease.
    const float phase = std::fmod(clock, 2.0f * leg) / leg;
    return ease(phase <= 1.0f ? phase : 2.0f - phase);
}

float Jitter(float value) {
    return value * (1.0f + DecorRandom::Range(-0.5f, 0.5f));
}

}  // namespace

Color ColorHSV::FromHue(float hue) {
    // Taking off the floor wraps the hue into one turn, so -0.25 counts as 0.75. A hue of 0.25
    // gives h = 1.5, sector 1 and f = 0.5, which is the colour (0.5, 1, 0).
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
    float hue = DecorRandom::Value();
    for (int i = 0; i < count; ++i) {
        // From a start of 0.5 the hues run 0.8, 0.1, 0.4. Ten steps make three whole turns, so
        // from the eleventh colour on the hues repeat, apart from rounding.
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
    if (watch_.Still()) {
        Vec3 e = transform()->localEulerAngles();
        e.z = startAngle_;
        transform()->SetLocalEulerAngles(e);
        return;
    }
    // Wrapping at one full turn shows no jump and keeps the clock small. With a duration of 2, a
    // clock of 0.5 is a quarter turn.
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
    if (watch_.Still()) {
        Vec3 e = transform()->localEulerAngles();
        e.z = startAngle_;
        transform()->SetLocalEulerAngles(e);
        return;
    }
    clock_ = std::fmod(clock_ + Time::deltaTime(), 2.0f * _duration);
    Vec3 e = transform()->localEulerAngles();
    e.z = startAngle_ + _angel * PingPong(clock_, _duration, InOutCubic);
    transform()->SetLocalEulerAngles(e);
}

void Scaler::Start() {
    // The target has to be read before the object is shrunk below, or it would only grow back to
    // its start scale.
    target_ = transform()->localScale();
    clock_ = 0.0f;
    running_ = true;
    if (!watch_.Still()) transform()->SetLocalScale({_startScale, _startScale, 0.0f});
}

void Scaler::Update() {
    if (!running_) return;
    if (watch_.Still()) {
        transform()->SetLocalScale(target_);
        return;
    }
    clock_ += _setUpdate ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = 1.0f;
    if (_duration > 0.0f) {
        if (_loop)
            t = PingPong(clock_, _duration, [](float x) { return x; });
        else
            t = std::min(1.0f, clock_ / _duration);
    }
    // The flag drops before the last write, which still runs with t at 1 and lands on the target.
    // Without a loop, a duration of 0 or less gets here on the first moving frame.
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
    if (!watch_.Still()) transform()->SetLocalScale({_startScale, _startScale, 0.0f});
}

float ButtonCurveAnimation::Evaluate(float time) const {
    if (_animCurve.empty()) return 1.0f;
    // Keys must stand in rising order of time; outside them the end values hold. With the default
    // keys a time of 0.25 lies halfway from 1 to 1.06 and gives 1.03.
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
    if (watch_.Still()) {
        // Marks the pop-in as done, so when motion comes back the button goes straight to
        // breathing instead of popping in again.
        popClock_ = _duration;
        transform()->SetLocalScale(recorded_);
        return;
    }
    const float dt = Time::deltaTime();
    if (popClock_ < _duration) {
        // The pop-in first, out-back so it lands with a little overshoot.
        popClock_ += dt;
        const float t = std::min(1.0f, popClock_ / std::max(_duration, 1e-4f));
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        // This is 0 at t = 0 and 1 at t = 1 but passes 1 on the way: at t = 0.5 it is about 1.09.
        // The z scale below uses plain t and so doesn't overshoot.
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

void FlipBook::ShowFirst() {
    // index_ is left alone: a book at index 2 of four sprites shows index 0 now and index 3 at its
    // next step in order. The comparison avoids setting a sprite that is already shown.
    if (HasTarget() && !_sprites.empty() && Shown() != _sprites.front()) Show(_sprites.front());
    clock_ = 0.0f;
}

void FlipBook::OnEnable() {
    ShowFirst();
}
void FlipBook::OnDisable() {
    ShowFirst();
}

void FlipBook::Update() {
    if (!HasTarget() || _sprites.empty() || _delay <= 0.0f) return;
    if (watch_.Still()) {
        ShowFirst();
        return;
    }
    clock_ += Time::deltaTime();
    // A long frame may owe several steps: from 0, a frame of 0.5 s at a delay of 0.2 takes two and
    // keeps 0.1. The loop can end only because a delay of 0 or less returned above.
    while (clock_ >= _delay) {
        clock_ -= _delay;
        const int n = static_cast<int>(_sprites.size());
        index_ = _random ? DecorRandom::Range(0, n) : (index_ + 1) % n;
        Show(_sprites[static_cast<size_t>(index_)]);
    }
}

void ImageSprites::Awake() {
    image_ = gameObject()->GetComponent<Image>();
}
std::string_view ImageSprites::Shown() const {
    return image_->sprite();
}
void ImageSprites::Show(const std::string& sprite) {
    image_->SetSprite(sprite);
}

void SpriteRendererSprites::Awake() {
    sprite_ = gameObject()->GetComponent<SpriteRenderer>();
}
std::string_view SpriteRendererSprites::Shown() const {
    return sprite_->sprite();
}
void SpriteRendererSprites::Show(const std::string& sprite) {
    sprite_->SetSprite(sprite);
}

// --- back and forth ----------------------------------------------------------------------

bool AxisSwing::Moves() const {
    return std::fabs(offset) >= 0.01f;
}

float AxisSwing::At(float clock, Ease ease) const {
    if (!Moves()) return 0.0f;
    // A swing with no length ends where it starts each frame: it flips between its ends.
    if (duration <= 0.0f) return std::fmod(std::floor(clock * 60.0f), 2.0f);
    return PingPong(clock, duration, [ease](float t) { return Evaluate(ease, t); });
}

void Move::Start() {
    if (std::fabs(_offsetX) < 0.01f && std::fabs(_offsetY) < 0.01f) {
        // The offsets are tested before the jitter. home_ is not recorded on this path, so
        // removed_ holds Update off, which would otherwise write home_'s initial value as the
        // position.
        removed_ = true;
        Destroy(this);
        return;
    }
    if (_randomize) {
        _durationX = Jitter(_durationX);
        _durationY = Jitter(_durationY);
        _offsetX = Jitter(_offsetX);
        _offsetY = Jitter(_offsetY);
    }
    home_ = transform()->localPosition();
}

void Move::Update() {
    if (removed_) return;
    if (watch_.Still()) {
        transform()->SetLocalPosition(home_);
        return;
    }
    clock_ += Time::deltaTime();
    // An axis with no time to move stays home.
    const AxisSwing x{_offsetX, _durationX}, y{_offsetY, _durationY};
    Vec3 p = home_;
    if (_durationX > 0.01f) p.x += _offsetX * x.At(clock_, _ease);
    if (_durationY > 0.01f) p.y += _offsetY * y.At(clock_, _ease);
    transform()->SetLocalPosition(p);
}

void MoveImage::Start() {
    // home_ is an anchored position with a RectTransform and a local one without. Update makes the
    // same choice each frame, so the object must not gain or lose its rect in between.
    if (RectTransform* rect = RectTransform::Of(gameObject()))
        home_ = rect->anchoredPosition();
    else
        home_ = {transform()->localPosition().x, transform()->localPosition().y};
}

void MoveImage::Update() {
    Vec2 p = home_;
    if (!watch_.Still()) {
        clock_ += Time::deltaTime();
        p.x += _offsetX * AxisSwing{_offsetX, _durationX}.At(clock_, _ease);
        p.y += _offsetY * AxisSwing{_offsetY, _durationY}.At(clock_, _ease);
    }
    if (RectTransform* rect = RectTransform::Of(gameObject())) {
        rect->SetAnchoredPosition(p);
    } else {
        const Vec3 l = transform()->localPosition();
        transform()->SetLocalPosition({p.x, p.y, l.z});
    }
}

// --- colours -----------------------------------------------------------------------------

int Colors::Next() const {
    const int n = static_cast<int>(_colors.size());
    // The list must not be empty, as the remainder would divide by 0; both callers check first. A
    // random draw may repeat the current colour, which then holds for a whole fade.
    return _random ? DecorRandom::Range(0, n) : (from_ + 1) % n;
}

void Colors::Start() {
    sprite_ = gameObject()->GetComponent<SpriteRenderer>();
    for (Color& c : _colors)
        c.a = _transparency;
    if (!sprite_ || _colors.empty()) return;
    from_ = _random ? DecorRandom::Range(0, static_cast<int>(_colors.size())) : 0;
    to_ = Next();
    sprite_->color = _colors[static_cast<size_t>(from_)];
}

void Colors::Update() {
    if (!sprite_ || _colors.empty() || watch_.Still()) return;
    clock_ += Time::deltaTime();
    if (_duration <= 0.0f || clock_ >= _duration) {
        // The surplus is carried over: at a duration of 2, a clock of 2.3 starts the new fade at
        // 0.3, which is 15 % in. from_ then moves on before Next, which counts from it.
        clock_ = _duration > 0.0f ? std::fmod(clock_, _duration) : 0.0f;
        from_ = to_;
        to_ = Next();
    }
    const Color& a = _colors[static_cast<size_t>(from_)];
    const Color& b = _colors[static_cast<size_t>(to_)];
    const float t = _duration > 0.0f ? clock_ / _duration : 0.0f;
    sprite_->color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                      a.a + (b.a - a.a) * t};
}

// --- pictures one by one -----------------------------------------------------------------

void ImagesShower::Awake() {
    std::vector<Image*> found;
    gameObject()->GetComponentsInChildren<Image>(found, true);
    // Only the images below it, not one on its own object.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [this](Image* i) { return i->gameObject() == gameObject(); }),
                found.end());
    const std::vector<Color> colors = ColorHSV::GetColors(static_cast<int>(found.size()));
    for (size_t i = 0; i < found.size(); ++i) {
        found[i]->color = colors[i];
        found[i]->gameObject()->SetActive(false);
    }
    // The order they come back in, shuffled once.
    for (size_t i = found.size(); i > 1; --i)
        std::swap(found[i - 1],
                  found[static_cast<size_t>(DecorRandom::Range(0, static_cast<int>(i)))]);
    images_.assign(found.begin(), found.end());
}

void ImagesShower::ShowNext() {
    if (next_ >= static_cast<int>(images_.size())) {
        running_ = false;
        return;
    }
    if (Image* image = images_[static_cast<size_t>(next_)].Get())
        image->gameObject()->SetActive(true);
    ++next_;
    if (next_ >= static_cast<int>(images_.size())) running_ = false;
}

void ImagesShower::Start() {
    running_ = true;
    clock_ = 0.0f;
    ShowNext();
}

void ImagesShower::OnDisable() {
    // Only Start sets this flag again, so enabling the component later doesn't by itself bring
    // back the pictures still hidden.
    running_ = false;
}

void ImagesShower::Update() {
    if (!running_) return;
    if (watch_.Still()) {
        while (running_)
            ShowNext();
        return;
    }
    clock_ += Time::deltaTime();
    while (running_ && clock_ >= _delaySecond) {
        // With a delay of 0.2, a clock of 0.5 brings two pictures and leaves 0.1. A delay of 0 is
        // charged as 0.0001 s for each picture, so a frame of 0.01 s brings about a hundred.
        clock_ -= std::max(_delaySecond, 1e-4f);
        ShowNext();
    }
}

}  // namespace bw
