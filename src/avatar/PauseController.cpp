#include "avatar/PauseController.h"

#include <algorithm>

#include "achievements/Achievements.h"
#include "avatar/PlayerDeath.h"
#include "outcome/SessionResult.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PausePanel.h"

namespace bw {

namespace {
// The physics step outside slow motion.
constexpr float kNormalStep = 1.0f / 60.0f;
}  // namespace

void PauseController::Awake() {
    _image = gameObject()->GetComponent<Image>();
    _txt = gameObject()->GetComponentInChildren<Text>(true);
    _isPause = true;
}

void PauseController::SetIsPause(bool value) {
    _isPause = value;
    if (!value) {
        _time = 1.0f;
        Apply();
    }
}

void PauseController::Update() {
    // The game's pause owns the time scale while it is on; the crawl picks up where it was.
    if (!_isPause || GamePause::IsPaused()) return;
    const float dt = Time::unscaledDeltaTime();
    static const Tag kPlayer = Tag::Of("Player");
    const bool living = TagRegistry::First(kPlayer) && !PlayerDeath::IsDie();
    if (living && !Input::SteeringHeld()) {
        _isPauseEnable = true;
        _time -= dt;
    } else {
        _time += 2.0f * dt;
    }
    Apply();
}

void PauseController::Apply() {
    _time = std::clamp(_time, kMinTime, 1.0f);
    Time::SetTimeScale(_time);
    // One physics step per frame in slow motion too, so the avatar moves smoothly.
    const float frame = Time::unscaledDeltaTime();
    Time::SetFixedDeltaTime(frame > 0.0f ? frame * _time : kNormalStep * _time);
    if (Image* image = _image.Get()) image->color = Color{0.0f, 0.0f, 0.0f, (1.0f - _time) * 0.5f};
    if (Text* txt = _txt.Get()) txt->color = Color{1.0f, 1.0f, 1.0f, 1.0f - _time};
}

void PauseController::OnDestroy() {
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(kNormalStep);
    // A round left from the pause panel was not played to the end.
    if (!_isPauseEnable && !GamePause::RoundLeft() &&
        SessionResult::Verdict() != ESessionResult::Lose)
        Achievements::Grow(EAchievement::Pause, nullptr);
}

void FirstTouch::Update() {
    if (!Input::SteeringReleased()) return;
    auto* pause = FindObjectOfType<PauseController>(true);
    if (!pause) return;
    pause->SetEnabled(true);
    Destroy(this);
}

}  // namespace bw
