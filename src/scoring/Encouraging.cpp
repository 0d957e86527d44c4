/*
 * Listens to the like adder, counts additions on one of the player's Good items, and praises at
 * every full period. A praise reaches the scene's view through the proxy, and the view then fades
 * the picture by itself in Update. Counting and showing are separate, so praises are counted,
 * heard and credited even when no view or picture is available.
 */
#include "scoring/Encouraging.h"

#include <algorithm>

#include "achievements/Achievements.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "round/AContent.h"
#include "scoring/AdderLike.h"
#include "scoring/Combo.h"
#include "shell/audio/AudioManager.h"

namespace bw {

namespace {
constexpr float kFadeSeconds = 0.25f;
}

void EncouragingView::Show(std::string_view image) {
    if (image.empty() || !_encouragingImg) return;
    _encouragingImg->SetSprite(image);
    _encouragingImg->preserveAspect = true;
    // The opacity is not reset, so a praise arriving during a fade-out brightens from the present
    // level instead of blinking.
    _phase = Phase::In;
    Apply();
}

void EncouragingView::DeactivateImages() {
    // Only starts the fade-out; Shown keeps returning the picture until the opacity reaches 0.
    if (_phase != Phase::Hidden) _phase = Phase::Out;
}

std::string_view EncouragingView::Shown() const {
    if (_phase == Phase::Hidden || !_encouragingImg) return {};
    return _encouragingImg->sprite();
}

void EncouragingView::Update() {
    // The share of a full fade covered by this frame: 0.125 s gives 0.5, so two such frames
    // complete one direction.
    const float step = Time::unscaledDeltaTime() / kFadeSeconds;
    if (_phase == Phase::In) {
        _opacity = std::min(1.0f, _opacity + step);
        if (_opacity >= 1.0f) _phase = Phase::Out;
    } else if (_phase == Phase::Out) {
        _opacity = std::max(0.0f, _opacity - step);
        if (_opacity <= 0.0f) _phase = Phase::Hidden;
    }
    // Runs while hidden too, which holds the picture at zero alpha before the first praise.
    Apply();
}

void EncouragingView::Apply() {
    if (_encouragingImg) _encouragingImg->color.a = _opacity;
}

EncouragingProxy& EncouragingProxy::Instance() {
    static EncouragingProxy proxy;
    return proxy;
}

EncouragingView* EncouragingProxy::View() {
    if (!_view) _view = FindObjectOfType<EncouragingView>();
    return _view.Get();
}

void Encouraging::Awake() {
    _data = &EncouragingProxy::Instance().Data();
    _adder = gameObject()->GetComponent<AdderLike>();
    if (!_adder) Log::Warning("Encouraging on " + gameObject()->name() + " without the like adder");
}

void Encouraging::Start() {
    // The kits load (and build their keys) now rather than at the round's first praise.
    Achievements::data();
    // Check takes a remainder by this value, so it must be at least 1.
    _periodShow = std::max(1, _data->PeriodShow());
    _curTouches = 0;
    if (_adder) _addToken = _adder->OnAddLike.Subscribe([this](AContent* c) { Check(c); });
}

void Encouraging::OnDestroy() {
    if (_adder && _addToken) _adder->OnAddLike.Unsubscribe(_addToken);
    _addToken = 0;
}

void Encouraging::Check(AContent* content) {
    // Other additions return before the count is touched, so a visit to an opponent's item does
    // not break the run. Another Good item of the player's does restart it.
    if (!content || content->direction() != EDirection::Left || content->sent() != ESent::Good)
        return;
    if (_curContent.Get() != content) {
        _curContent = content;
        _curTouches = 1;
        return;
    }
    ++_curTouches;
    // With a period of 5, additions 5, 10 and 15 give praises 1, 2 and 3. Addition 20 gives number
    // 4, which has no picture: Show ignores the empty name, but the sound and the achievement
    // still follow.
    if (_curTouches % _periodShow == 0) Praise(_curTouches / _periodShow);
}

void Encouraging::Praise(int number) {
    ++_praises;
    ++ComboReport::Last().praises;
    if (EncouragingView* view = EncouragingProxy::Instance().View())
        view->Show(_data->GetImage(number));
    AudioManager::Play(AudioNotifications::Amazing);
    Achievements::Grow(EAchievement::Praised, nullptr);
}

}  // namespace bw
