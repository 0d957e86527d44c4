/*
 * Splits an amount into shares, sends one coin per share through Fly, and credits Money as each
 * coin lands. Coins counts its landings in curCountCoins and runs the stored callback when the
 * count reaches zero, so a new shower should start only after the previous one has landed.
 * CoinsEffect uses the same flight but keeps no count and has no callback. The target is the
 * wallet widget found on waking, looked up again at launch if there was none.
 */
#include "outcome/Coins.h"

#include <string>

#include "economy/Money.h"
#include "economy/MoneyWidget.h"
#include "outcome/RoundLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "shell/audio/AudioManager.h"

namespace bw {

namespace {
// Screen-canvas units per world unit of the scatter and the jump: the round's camera shows
// about ten world units across the canvas's 1080.
constexpr float kCanvasPerWorld = 100.0f;

Transform* RootOf(Transform* t) {
    while (t && t->parent())
        t = t->parent();
    return t;
}

// One coin's flight: out to a scattered point, then a shrinking jump onto the target.
void Fly(const std::string& coinTemplate, Transform* from, Transform* to,
         std::function<void(GameObject*)> landed) {
    // The coin is parented to the topmost ancestor, not to the button it leaves, so hiding the
    // button does not hide coins in flight.
    Transform* layer = RootOf(from);
    GameObject* coin = Instantiate(coinTemplate, layer);
    if (!coin) return;
    const Vec3 start = from->position();
    coin->transform()->SetPosition(start);
    // A draw of 1.25 shifts the coin by 125 canvas units, so the scatter is a square of 250 units
    // a side centred on the start.
    const Vec3 offset{Random::Range(-1.25f, 1.25f) * kCanvasPerWorld,
                      Random::Range(-1.25f, 1.25f) * kCanvasPerWorld, 0.0f};
    const float d = Random::Range(0.15f, 0.55f);
    const float h = Random::Range(0.1f, 0.35f) * kCanvasPerWorld;
    // The end point is read once at launch, so a target that moves later is not followed. Without
    // a target the coin jumps back to where it started.
    const Vec3 end = to ? to->position() : start;
    Transform* t = coin->transform();
    Sequence s = Tweens::NewSequence();
    // The shrink and the jump run together after the outward move and all three last d, so a coin
    // lands after 2d, between 0.3 and 1.1 seconds.
    s.Append(Tweens::Move(t, start + offset, d).SetEase(Ease::OutQuad))
        .Append(Tweens::Scale(t, 0.0f, d).SetEase(Ease::InQuad))
        .Join(Tweens::Jump(t, end, h, 1, d).SetEase(Ease::InQuad))
        .SetLink(coin)
        .OnComplete([coin, landed = std::move(landed)] { landed(coin); });
}

Ref<GameObject> WalletTarget(bool label) {
    MoneyWidget* widget = MoneyWidget::Find();
    Transform* t = widget ? (label ? widget->moneyTransform() : widget->Target()) : nullptr;
    return Ref<GameObject>(t ? t->gameObject() : nullptr);
}
}  // namespace

// Integer division leaves a remainder that keeps the total exact: 103 over 5 coins gives 20 each
// and 3 left, so the last coin pays 23. A reward of zero or less gives no coins.
CoinSplit CoinSplit::Of(int reward, int countCoins) {
    CoinSplit s;
    if (reward <= 0) return s;
    if (reward <= 10 || countCoins <= 0) {
        s.count = 1;
        s.perCoin = reward;
        return s;
    }
    s.count = countCoins;
    s.perCoin = reward / countCoins;
    s.remainder = reward - s.perCoin * countCoins;
    return s;
}

void Coins::Awake() {
    target_ = WalletTarget(false);
}

void Coins::SetTarget(Transform* target) {
    target_ = Ref<GameObject>(target ? target->gameObject() : nullptr);
}

Transform* Coins::target() const {
    GameObject* t = target_.Get();
    return t ? t->transform() : nullptr;
}

void Coins::ShowCoins(int amount, Transform* startPosition, std::function<void()> onFinish) {
    // The callback still has to run when nothing is paid, because the claim buttons leave the
    // screen from it.
    if (amount <= 0) {
        if (onFinish) onFinish();
        return;
    }
    const CoinSplit split = CoinSplit::Of(amount, countCoins);
    countCoins = split.count;
    Log::Info("reward: " + std::to_string(amount) + " | countCoins: " + std::to_string(countCoins) +
              " | rewardOneCoin: " + std::to_string(split.perCoin) +
              " | remainder: " + std::to_string(split.remainder));
    if (!target_) target_ = WalletTarget(false);
    if (!startPosition) startPosition = transform();
    if (!particleTemplate.empty() && Templates::Has(particleTemplate))
        if (GameObject* burst = Instantiate(particleTemplate, RootOf(transform())))
            burst->transform()->SetPosition(transform()->position());
    onFinish_ = std::move(onFinish);
    curCountCoins = countCoins;
    // Coins live outside this component's object and can outlast it, so each landing checks the
    // reference before touching the count or the callback.
    Ref<Coins> self(this);
    for (int i = 0; i < countCoins; ++i) {
        const int value = split.perCoin + (i == countCoins - 1 ? split.remainder : 0);
        Fly(coinTemplate, startPosition, target(), [self, value](GameObject* coin) {
            if (Coins* c = self.Get())
                c->Land(coin, value);
            else
                Money::Instance().Add(value);  // the shower's owner left: the coin still pays
        });
    }
}

void Coins::Land(GameObject* coin, int amount) {
    AudioManager::Play(AudioNotifications::Coin);
    Money::Instance().Add(amount);
    RoundLog::Paid(amount);
    Destroy(coin);
    if (--curCountCoins > 0) return;
    // The callback is moved out and the field cleared before the call, so a callback that starts
    // another shower does not have its own callback wiped afterwards.
    std::function<void()> finish = std::move(onFinish_);
    onFinish_ = nullptr;
    if (finish) finish();
}

void Coins::OnTest() {
    ShowCoins(reward, transform(), [] { Log::Info("Finish Coins"); });
}

void CoinsEffect::Awake() {
    _target = WalletTarget(true);
}

void CoinsEffect::ActiveCoins(int currency) {
    Log::Info("ActiveCoins " + std::to_string(currency));
    if (_coinsCount <= 0) return;
    if (!_target) _target = WalletTarget(true);
    GameObject* target = _target.Get();
    // Currency 103 over 5 coins adds 20 per coin, 100 in all. The landing code captures only the
    // share, so it does not need this component to be alive.
    const int share = currency / _coinsCount;
    for (int i = 0; i < _coinsCount; ++i)
        Fly(_coin, transform(), target ? target->transform() : nullptr, [share](GameObject* coin) {
            AudioManager::Play(AudioNotifications::Coin);
            Money::Instance().Add(share);
            Destroy(coin);
        });
}

}  // namespace bw
