/*
 * Runs the wheel screen from opening through spinning to paying out. Build creates the segments
 * once from the current prize list, and StartSpin turns the disc to a random angle. When the tween
 * completes, EndSpin takes a spin off the count, finds the segment nearest the top and starts its
 * pulse. _isSpinning ties these together: it blocks a second spin and closing, hides the buttons
 * and lets Update move the pointer. The count itself lives in RouletProxy, and Refresh brings the
 * buttons in line with it.
 */
#include "economy/RouletView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/StateGame.h"
#include "economy/RouletBtn.h"
#include "economy/RouletData.h"
#include "economy/RouletItem.h"
#include "economy/RouletProxy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/audio/AudioManager.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
// The spin that reports the free-spin event: three spins left, whatever the period holds.
constexpr int kFreeSpinEventCount = 3;
constexpr float kTickSeconds = 0.08f;
constexpr float kTickDegrees = 18.0f;

Transform* Tf(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o ? o->transform() : nullptr;
}
}  // namespace

// One log is shared by every view and lasts as long as the process, so totals carry over when the
// screen is rebuilt.
RouletLog& RouletLog::Last() {
    static RouletLog log;
    return log;
}

// Folds a turn into one lap and then takes the shorter way round: -30 becomes 330 and then 30,
// while 450 becomes 90.
float RouletView::AngleFromTop(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d > 180.0f ? 360.0f - d : d;
}

// Returns -1 for an empty list. Folded angles never exceed 180, so the starting 360 loses to the
// first entry.
int RouletView::NearestIndex(std::span<const float> turns) {
    int best = -1;
    float bestAngle = 360.0f;
    for (size_t i = 0; i < turns.size(); ++i) {
        const float angle = AngleFromTop(turns[i]);
        if (angle <= bestAngle) {
            bestAngle = angle;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void RouletView::SetIsSpinning(bool spinning) {
    _isSpinning = spinning;
    if (GameObject* b = _buttonsBlock.Get()) b->SetActive(!spinning);
    if (Button* c = _closeBtn.Get()) c->gameObject()->SetActive(!spinning);
}

bool RouletView::IsOpen() const {
    GameObject* panel = _panel.Get();
    return panel && panel->activeSelf();
}

void RouletView::Start() {
    if (!_rouletProxy) _rouletProxy = &RouletProxy::Instance();
    Build();
}

// Runs once, from Start or OnOpen, whichever comes first. The prizes are those of the opponent at
// that moment and stay for the life of the view.
void RouletView::Build() {
    if (_built) return;
    _built = true;
    Transform* circle = Tf(_circle);
    if (!circle) return;
    _rewardsValues = _rouletProxy->RouletItems();
    const size_t n = _rewardsValues.size();
    _rouletItems.clear();
    for (size_t i = 0; i < n; ++i) {
        RouletItem* item =
            RouletItem::Create(circle, _rouletProxy->Data().ItemTemplate(), _segmentRadius);
        // Segments are spread evenly: with 8 prizes they sit at 0, 45, 90 and so on up to 315
        // degrees.
        item->transform()->SetLocalEulerAngles(
            {0.0f, 0.0f, 360.0f / static_cast<float>(n) * static_cast<float>(i)});
        item->Assign(_rewardsValues[i]);
        _rouletItems.push_back(item);
    }
}

// Numbers the slot the disc has turned into, so a changed number means a border has passed. With 8
// segments the step is 45: 22 degrees gives slot 0 and 23 gives slot 1. The empty check avoids a
// division by zero.
int RouletView::BorderIndex(float discDegrees) const {
    if (_rouletItems.empty()) return 0;
    // Borders sit half a segment either side of each segment's middle.
    const float step = 360.0f / static_cast<float>(_rouletItems.size());
    return static_cast<int>(std::floor((discDegrees + step / 2.0f) / step));
}

float RouletView::SegmentTurn(size_t i) const {
    const Transform* circle = Tf(_circle);
    const RouletItem* item = _rouletItems[i].Get();
    const float disc = circle ? circle->localEulerAngles().z : 0.0f;
    return disc + (item ? item->transform()->localEulerAngles().z : 0.0f);
}

// Adds the disc's turn to each segment's own and keeps the smallest angle from the top. On a tie
// the later one wins: with 4 segments and the disc at 45, segments 0 and 3 are both 45 away, and 3
// is returned. Without segments the result is null.
RouletItem* RouletView::CheckNearestItem() const {
    RouletItem* best = nullptr;
    float bestAngle = 360.0f;
    for (size_t i = 0; i < _rouletItems.size(); ++i) {
        const float angle = AngleFromTop(SegmentTurn(i));
        if (angle <= bestAngle) {
            bestAngle = angle;
            best = _rouletItems[i].Get();
        }
    }
    return best;
}

void RouletView::OnOpen() {
    Build();
    if (GameObject* panel = _panel.Get()) panel->SetActive(true);
    if (GameObject* glow = _winGlow.Get()) glow->SetActive(false);
    if (Transform* circle = Tf(_circle))
        circle->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(Random::Range(0, 360))});
    FirebaseCustomEvents::LogSpinRouletteClicked();
    Refresh();
}

// The free spin shows only while the period is untouched, and the advert spin once one has been
// used. With 3 spins a period, 3 left shows the free button and 2, 1 or 0 the advert button.
void RouletView::Refresh() {
    const int left = _rouletProxy->CurTurnCount();
    const int start = _rouletProxy->StartTurnCount();
    if (Text* t = _turnCountTxt.Get()) t->SetText(std::to_string(left));
    if (Button* ads = _btnAds.Get()) ads->gameObject()->SetActive(left < start);
    if (Button* spin = _btnSpin.Get()) spin->gameObject()->SetActive(left == start);
}

// Does nothing during a spin or without a disc. The spin is not taken off the count here but in
// EndSpin, once the disc has stopped.
void RouletView::StartSpin() {
    if (_isSpinning) return;
    Transform* circle = Tf(_circle);
    if (!circle) return;
    if (_rouletProxy->CurTurnCount() == kFreeSpinEventCount)
        FirebaseCustomEvents::LogSpinRouletteFreeSpin();
    SetIsSpinning(true);
    if (GameObject* glow = _winGlow.Get()) glow->SetActive(false);
    // Whole turns only lengthen the ride; rest alone sets where the disc stops. 8 turns and a rest
    // of 90 give a target of 2970 degrees, which is 90 past the start of a lap.
    const int turns = Random::Range(7, 10);
    const int rest = Random::Range(0, 360);
    const RouletData& data = _rouletProxy->Data();
    // Starting from the current slot keeps the pointer from kicking before a border has really
    // passed.
    _lastBorder = BorderIndex(circle->localEulerAngles().z);
    Tweens::LocalRotate(circle, {0.0f, 0.0f, 360.0f * static_cast<float>(turns) + rest},
                        data.Duration())
        .SetEase(data.GetEase())
        .SetLink(this)
        .OnComplete([self = Ref<RouletView>(this)] {
            if (RouletView* v = self.Get()) v->EndSpin();
        });
    AudioManager::Play(AudioNotifications::Spin);
}

// The flag is cleared first, because OnClose refuses to act while it is set. The prize is read
// from where the disc stands, not chosen beforehand. A spin without a winner still counts in the
// log, so spins can exceed the number of prizes.
void RouletView::EndSpin() {
    SetIsSpinning(false);
    _rouletProxy->SetCurTurnCount(_rouletProxy->CurTurnCount() - 1);
    _curItem = CheckNearestItem();
    RouletItem* won = _curItem.Get();
    RouletLog::Last().spins += 1;
    if (won) {
        RouletLog::Last().prizes.push_back(won->currency());
        if (GameObject* glow = _winGlow.Get()) glow->SetActive(true);
        won->SwitchImage();
    }
    Refresh();
    // After the last spin the screen closes itself, but only when the winner's pulse has ended, so
    // the player sees the win.
    if (won && _rouletProxy->CurTurnCount() <= 0) {
        _closeToken = won->OnSelected().Subscribe([self = Ref<RouletView>(this)] {
            if (RouletView* v = self.Get()) v->OnClose();
        });
    }
}

void RouletView::Update() {
    // The pointer kicks back each time a segment border passes under it, then settles.
    _tick = std::max(0.0f, _tick - Time::unscaledDeltaTime());
    const Transform* circle = Tf(_circle);
    if (_isSpinning && circle && !_rouletItems.empty()) {
        const int border = BorderIndex(circle->localEulerAngles().z);
        // The countdown above runs before this check, so a new kick shows at its full 18 degrees
        // in the same frame. It then falls evenly over 0.08 s, with 9 degrees left at 0.04.
        if (border != _lastBorder) {
            _lastBorder = border;
            _tick = kTickSeconds;
        }
    }
    if (Transform* p = Tf(_pointer))
        p->SetLocalEulerAngles({0.0f, 0.0f, kTickDegrees * _tick / kTickSeconds});
}

// The entry button checks the turns after the panel is hidden, so it can react to the spins just
// used.
void RouletView::OnClose() {
    if (_isSpinning) return;
    if (GameObject* panel = _panel.Get()) panel->SetActive(false);
    if (RouletBtn* btn = _rouletProxy->Button()) btn->CheckTurns();
}

// The advert's reward is a spin. The event carries the opponent's name, or empty text when there
// is no opponent or no character data.
void RouletView::GetReward() {
    StartSpin();
    const std::optional<Person> opponent = StateGame::opponent();
    FacebookManager::Event("Spin roulet", opponent && opponent->personData
                                              ? std::string_view(opponent->personData->name)
                                              : std::string_view());
    FirebaseCustomEvents::LogSpinRouletteRewardedSpin();
}

// Changes only whether the advert button can be pressed; whether it is visible is decided by the
// other Refresh.
void RouletView::Refresh(bool enable) {
    if (Button* ads = _btnAds.Get()) ads->SetInteractable(enable);
}

// A zero token means no closing listener was registered. If the segment is already gone, there is
// nothing left to unsubscribe from.
void RouletView::OnDestroy() {
    if (_closeToken) {
        if (RouletItem* item = _curItem.Get()) item->OnSelected().Unsubscribe(_closeToken);
        _closeToken = 0;
    }
}

}  // namespace bw
