/*
 * Moves decorative pictures across the start and result screens and fades the result screen's
 * panel. A background measures its area, then in Update takes a finished picture or makes a new
 * one, and Launch starts it and returns the wait before the next. Each picture moves itself in a
 * straight line and clears isPlay on arrival, which makes it free for reuse. When motion is to be
 * still, a fixed set of pictures is laid out instead. The controller picks the winning or losing
 * background from the session's result.
 */
#include "effects/AnimationBackground.h"

#include <algorithm>

#include "effects/DecorRandom.h"
#include "outcome/SessionResult.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {

// The margin between a start-screen picture and the screen's edge.
constexpr float kSideMargin = 20.0f;
// How far from the middle the result's pictures may set off, in screen widths and heights.
constexpr float kSpread = 0.6f;

}  // namespace

// --- one picture -------------------------------------------------------------------------

void AAnimationBackgroundElement::Awake() {
    // The size is read here because the start and end positions are worked out from it later.
    if (const RectTransform* rect = RectTransform::Of(gameObject())) _sizeObject = rect->size();
    initialScale_ = transform()->localScale();
}

// The change is applied to the first scale, not the current one, so a reused picture does not
// drift: from 1, a change of 0.2 and later -0.1 gives 1.2 and then 0.9.
void AAnimationBackgroundElement::ChangeScale(float change) {
    transform()->SetLocalScale(
        {initialScale_.x + change, initialScale_.y + change, transform()->localScale().z});
}

void AAnimationBackgroundElement::Place(Vec2 position) {
    if (RectTransform* rect = RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition(position);
    else
        transform()->SetLocalPosition({position.x, position.y, transform()->localPosition().z});
}

// The start has to be set before the end, because EndPosition builds on _startPosition. The
// minimum duration keeps Update from dividing by zero.
void AAnimationBackgroundElement::MoveAnimate(float duration, bool startRandomPosition) {
    isPlay = true;
    _startPosition = StartPosition(startRandomPosition);
    _endPosition = EndPosition();
    duration_ = std::max(duration, 1e-3f);
    elapsed_ = 0.0f;
    Place(_startPosition);
}

// Puts the picture at a fixed share of its way, 0 being the start and 1 the end, and leaves it
// there.
void AAnimationBackgroundElement::Hold(float fraction, bool startRandomPosition) {
    isPlay = false;
    _startPosition = StartPosition(startRandomPosition);
    _endPosition = EndPosition();
    Place(Lerp(_startPosition, _endPosition, fraction));
}

void AAnimationBackgroundElement::Update() {
    // Time does not add up while motion is still, so a paused picture goes on from where it
    // stopped.
    if (!isPlay || watch_.Still()) return;
    elapsed_ += Time::deltaTime();
    const float t = std::min(1.0f, elapsed_ / duration_);
    Place(Lerp(_startPosition, _endPosition, t));
    if (t >= 1.0f) isPlay = false;
}

// Places the picture by a side edge, below the screen. On a 1080 by 1920 area a 200 by 200 picture
// gets x of 420 or -420 and y of -1160. It also turns the picture by 180 degrees about y on the
// left, so the two sides mirror each other.
Vec2 StartAnimationBackgroundElement::StartPosition(bool) {
    const float x = _sizeBackground.x * 0.5f - _sizeObject.x * 0.5f - kSideMargin;
    const bool left = direction == EDirection::Left;
    Vec3 e = transform()->localEulerAngles();
    e.y = left ? 180.0f : 0.0f;
    transform()->SetLocalEulerAngles(e);
    return {left ? -x : x, _sizeBackground.y * -0.5f - _sizeObject.y};
}

// Without fading, the picture leaves as far above the screen as it began below it. With fading it
// stops under the top clearance: at 1920 high, a clearance of 300 and a picture of 200 give 560.
Vec2 StartAnimationBackgroundElement::EndPosition() {
    if (!Fades()) return {_startPosition.x, -_startPosition.y};
    return {_startPosition.x, _sizeBackground.y * 0.5f - leftClearance - _sizeObject.y * 0.5f};
}

void StartAnimationBackgroundElement::Awake() {
    AAnimationBackgroundElement::Awake();
    image_ = gameObject()->GetComponent<Image>();
    // The image's own alpha is kept as the full value that fading scales down from.
    if (image_) alpha_ = image_->color.a;
}

void StartAnimationBackgroundElement::Update() {
    // The move comes first, so the alpha below matches this frame's height.
    AAnimationBackgroundElement::Update();
    if (!image_) return;
    float a = alpha_;
    if (Fades()) {
        // The share of the way still to go, read off the height (the way is straight up).
        const float way = _endPosition.y - _startPosition.y;
        const RectTransform* rect = RectTransform::Of(gameObject());
        const float y = rect ? rect->anchoredPosition().y : _endPosition.y;
        const float left = way > 0.0f ? (_endPosition.y - y) / way : 0.0f;
        // Full alpha holds until the way left drops below kFadeShare, then falls evenly to zero at
        // the end; at half that share the picture has half its alpha.
        a = alpha_ * std::clamp(left / kFadeShare, 0.0f, 1.0f);
    }
    if (image_->color.a != a) image_->color.a = a;
}

// The x may lie up to 0.6 of the width from the middle, so some pictures set off partly or wholly
// past the side edges. The y is either just as random or fully outside the edge the picture comes
// from.
Vec2 FinishAnimationBackgroundElement::StartPosition(bool randomPosition) {
    const float x = DecorRandom::Range(-kSpread, kSpread) * _sizeBackground.x;
    float y;
    if (randomPosition)
        y = DecorRandom::Range(-kSpread, kSpread) * _sizeBackground.y;
    else
        y = (upwards ? -1.0f : 1.0f) * (0.5f * _sizeBackground.y + _sizeObject.y);
    return {x, y};
}

// The way is the screen's height plus the picture's height twice, enough to go from outside one
// edge to outside the other: for 1920 and 200 it is 2320, from -1160 to 1160.
Vec2 FinishAnimationBackgroundElement::EndPosition() {
    const float way = _sizeBackground.y + 2.0f * _sizeObject.y;
    return {_startPosition.x, _startPosition.y + (upwards ? way : -way)};
}

// --- the backgrounds ---------------------------------------------------------------------

void AAnimationBackground::StartAnimation() {
    // The canvas gives the area, and the object's own rectangle stands in when there is no canvas
    // or its size is empty. This has to precede LayOutStill, because new pictures are given this
    // size.
    _sizeDelta = {};
    if (const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>())
        _sizeDelta = canvas->size();
    if (_sizeDelta.x <= 0.0f || _sizeDelta.y <= 0.0f)
        if (const RectTransform* rect = RectTransform::Of(gameObject())) _sizeDelta = rect->size();
    _elements.clear();
    // No wait is left, so the next Update launches the first picture at once.
    wait_ = 0.0f;
    running_ = true;
    if (Still()) LayOutStill();
}

// Reuses the first picture that has arrived and makes another only when all are still moving. The
// result is null when none can be made.
AAnimationBackgroundElement* AAnimationBackground::TakeElement() {
    for (const Ref<AAnimationBackgroundElement>& e : _elements)
        if (AAnimationBackgroundElement* element = e.Get(); element && !element->isPlay)
            return element;
    return MakeElement();
}

// Gives null when the template is unnamed, unknown or lacks the picture component. The size is
// handed over here, before any position is worked out.
AAnimationBackgroundElement* AAnimationBackground::MakeElement() {
    if (_elementTemplate.empty() || !Templates::Has(_elementTemplate)) return nullptr;
    GameObject* object = Instantiate(_elementTemplate, transform());
    auto* element = object ? object->GetComponent<AAnimationBackgroundElement>() : nullptr;
    if (!element) return nullptr;
    element->SetBackgroundSize(_sizeDelta);
    _elements.emplace_back(element);
    return element;
}

void AAnimationBackground::Update() {
    if (!running_ || Still()) return;
    wait_ -= Time::deltaTime();
    if (wait_ > 0.0f) return;
    AAnimationBackgroundElement* element = TakeElement();
    // When no picture can be had, the next try comes after the usual delay instead of on every
    // frame.
    wait_ = element ? Launch(element) : _delay;
}

void StartAnimationBackground::Start() {
    StartAnimation();
}

void StartAnimationBackground::StartAnimation() {
    // Launch flips the side before using it, so starting from Left sends the first picture up the
    // right.
    _curDirection = EDirection::Left;
    _curDuration = _startDelay;
    AAnimationBackground::StartAnimation();
}

float StartAnimationBackground::Launch(AAnimationBackgroundElement* element) {
    _curDirection = _curDirection == EDirection::Right ? EDirection::Left : EDirection::Right;
    if (auto* e = dynamic_cast<StartAnimationBackgroundElement*>(element)) {
        e->direction = _curDirection;
        e->leftClearance = _leftClearance;
    }
    element->MoveAnimate(_curDuration, false);
    // Each launch lengthens the next one's ride, up to a limit: a start of 2, a step of 0.5 and a
    // delay of 4 give 2, 2.5, 3, 3.5, 4 and then 4 again. The inner maximum keeps the upper bound
    // from falling below the lower, which std::clamp requires.
    _curDuration = std::clamp(_curDuration + _addDelay, _startDelay, std::max(_startDelay, _delay));
    return DecorRandom::Range(0.03f, 0.2f) * _curDuration;
}

void StartAnimationBackground::LayOutStill() {
    // Up the sides at even steps from the bottom, alternating as the moving ones do.
    for (int i = 0; i < kStillCount; ++i) {
        AAnimationBackgroundElement* element = MakeElement();
        if (!element) return;
        if (auto* e = dynamic_cast<StartAnimationBackgroundElement*>(element)) {
            e->direction = i % 2 == 0 ? EDirection::Right : EDirection::Left;
            e->leftClearance = _leftClearance;
        }
        // Dividing by the count plus 2 keeps the last picture short of its end: a count of 6 gives
        // 1/8 up to 6/8.
        element->Hold(static_cast<float>(i + 1) / static_cast<float>(kStillCount + 2), false);
    }
}

// Has to run before MoveAnimate or Hold, because both positions depend on the direction set here.
void FinishAnimationBackground::SetUp(AAnimationBackgroundElement* element) {
    if (auto* e = dynamic_cast<FinishAnimationBackgroundElement*>(element)) e->upwards = _upwards;
    // Each picture its own size: one random change on both axes of the template's scale.
    element->ChangeScale(DecorRandom::Range(-_changeScale, _changeScale));
}

void FinishAnimationBackground::StartAnimation() {
    AAnimationBackground::StartAnimation();
    // In still mode the base call has already laid the pictures out, so no moving ones are added.
    if (!_randomStart || Still()) return;
    for (int i = 0; i < _countStartElement; ++i) {
        AAnimationBackgroundElement* element = TakeElement();
        if (!element) return;
        SetUp(element);
        // The first pictures begin anywhere on the screen, so it looks full from the first frame;
        // later ones enter from outside through Launch.
        element->MoveAnimate(
            _baseDurationMoveElement + DecorRandom::Range(-1.0f, 1.0f) * _changeDurationMoveElement,
            true);
    }
}

float FinishAnimationBackground::Launch(AAnimationBackgroundElement* element) {
    SetUp(element);
    element->MoveAnimate(
        _baseDurationMoveElement + DecorRandom::Range(-1.0f, 1.0f) * _changeDurationMoveElement,
        false);
    return _delay;
}

void FinishAnimationBackground::LayOutStill() {
    for (int i = 0; i < _countStartElement; ++i) {
        AAnimationBackgroundElement* element = MakeElement();
        if (!element) return;
        SetUp(element);
        // At fraction 0 the picture rests on its random start, which scatters the still set over
        // the screen.
        element->Hold(0.0f, true);
    }
}

// --- the result screen's -----------------------------------------------------------------

void AnimationBackgroundController::Start() {
    // The panel starts opaque and stays so until Show begins the fade.
    if (Image* panel = _panelImg.Get()) panel->color.a = 1.0f;
    const ESessionResult result = SessionResult::GetResult();
    const bool won = result == ESessionResult::Win || result == ESessionResult::WinLeague;
    if (FinishAnimationBackground* background = (won ? _win : _lose).Get())
        background->StartAnimation();
}

void AnimationBackgroundController::Show() {
    fadeClock_ = 0.0f;
}

void AnimationBackgroundController::Update() {
    // A negative clock means no fade is running; Show sets it to 0, and the end of the fade makes
    // it negative again.
    if (fadeClock_ < 0.0f) return;
    Image* panel = _panelImg.Get();
    if (!panel) return;
    fadeClock_ += Time::deltaTime();
    // A duration of zero or less finishes the fade in one frame. With a duration of 2, half a
    // second in leaves an alpha of 0.75.
    const float t = _duration > 0.0f ? std::min(1.0f, fadeClock_ / _duration) : 1.0f;
    panel->color.a = 1.0f - t;
    if (t >= 1.0f) fadeClock_ = -1.0f;
}

}  // namespace bw
