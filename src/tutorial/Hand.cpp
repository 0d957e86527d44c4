/*
 * Places and animates the pictures a lesson points with. The arranging components set their
 * position once in Start and destroy their own object when there is no target; the tracking one
 * compares positions every frame instead. Two of them ask a spotlight component for its target, so
 * they must sit below it in the hierarchy.
 */
#include "tutorial/Hand.h"

#include <cmath>

#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "round/AContent.h"
#include "tutorial/Spotlight.h"

namespace bw {

void TutorialOffset::Awake() {
    _tracked = Ref<GameObject>(FindObject::FindGameObject(_nameTracked));
}

void TutorialOffset::Update() {
    const GameObject* tracked = _tracked.Get();
    if (!tracked) return;
    const Vec3 now = tracked->transform()->position();
    // _placed forces the first move, as the target may happen to stand where _tracedCurPosition
    // starts out. Later the position is written only when the target moves, so changing _offset
    // alone shows no effect until then.
    if (_placed && now == _tracedCurPosition) return;
    _placed = true;
    _tracedCurPosition = now;
    transform()->SetPosition(now + _offset);
}

void TutorialHandSwipe::OnBeginDrag(PointerEventData&) {}

void TutorialHandSwipe::OnDrag(PointerEventData&) {
    gameObject()->SetActive(false);
}

void TutorialHandTap::Start() {
    _rest = transform()->localPosition();
    _restScale = transform()->localScale();
}

void TutorialHandTap::Update() {
    _since += Time::unscaledDeltaTime();
    // 0 at rest, 1 pressed: a quick press and a slower lift, then a pause.
    const float phase =
        static_cast<float>(std::fmod(_since, static_cast<double>(kPeriod))) / kPeriod;
    // With a period of 1.1 s the press is full at 0.275 s, back to 0 at 0.66 s, and rests for the
    // last 0.44 s.
    float press = 0.0f;
    if (phase < 0.25f)
        press = phase / 0.25f;
    else if (phase < 0.6f)
        press = 1.0f - (phase - 0.25f) / 0.35f;
    // Smoothstep: the slope is zero at both ends, so the hand does not jerk where it turns; a
    // press of 0.25 becomes about 0.156.
    const float eased = press * press * (3.0f - 2.0f * press);
    const Vec3 toward{pressDirection.x, pressDirection.y, 0.0f};
    transform()->SetLocalPosition(_rest + toward * (kPressDepth * eased));
    transform()->SetLocalScale(_restScale * (1.0f - (1.0f - kPressScale) * eased));
}

void ArrangeToButton::Start() {
    auto* show = gameObject()->GetComponentInParent<TutorialShowButton>();
    // button() does its own lookup on first use, so this works whether or not the spotlight's
    // Start has run.
    Button* b = show ? show->button() : nullptr;
    if (!b) {
        Destroy(gameObject());
        return;
    }
    transform()->SetPosition(b->transform()->position());
}

void ArrangeToMessage::Start() {
    auto* show = gameObject()->GetComponentInParent<TutorialShowMessages>();
    const PlayerController* avatar = PlayerController::instance();
    const Vec3 from = avatar ? avatar->transform()->position() : transform()->position();
    const AContent* nearest = nullptr;
    float best = 0.0f;
    // The spotlight collects its items in its own Start, so that has to come first.
    if (show)
        for (const Ref<AContent>& ref : show->items())
            if (const AContent* item = ref.Get()) {
                const Vec3 d = item->transform()->position() - from;
                // Squared distance is enough for comparing, and depth is left out.
                const float distance = d.x * d.x + d.y * d.y;
                if (!nearest || distance < best) {
                    nearest = item;
                    best = distance;
                }
            }
    if (!nearest) {
        Destroy(gameObject());
        return;
    }
    transform()->SetPosition(nearest->transform()->position() + _offset);
}

void ArrangeToPlayer::Start() {
    PlayerController* avatar = PlayerController::instance();
    if (!avatar) {
        Destroy(gameObject());
        return;
    }
    _player = Ref<PlayerController>(avatar);
    transform()->SetPosition(avatar->transform()->position() + _offset);
}

}  // namespace bw
