// The coin shower: a reward flies as a handful of real coins from a button to the wallet's
// display, and each coin that lands pays its share, so the balance climbs as they arrive.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace bw {

class Transform;

class Coins : public Component {
  public:
    std::string coinTemplate = "Coin";
    std::string particleTemplate;  // optional burst at the start
    int countCoins = 5;
    int reward = 100;  // the developer test shower's amount
    int curCountCoins = 0;

    // Pays `reward` in coins flying from `startPosition`; `onFinish` runs once, after the last
    // coin has landed (at once when there is nothing to pay).
    void ShowCoins(int reward, Transform* startPosition, std::function<void()> onFinish);
    void OnTest();

    // The wallet display's target the coins fly to, when the scene has one.
    Transform* target() const;
    // Sends the coins to `target` instead (a panel over the wallet shows a balance of its own).
    void SetTarget(Transform* target);

  protected:
    void Awake() override;

  private:
    void Land(GameObject* coin, int amount);

    Ref<GameObject> target_;
    std::function<void()> onFinish_;
};

// A small burst of coins to the balance label, each adding an equal share (the remainder of
// the share is not paid). No finish callback.
class CoinsEffect : public Component {
  public:
    explicit CoinsEffect(int coinsCount = 5) : _coinsCount(coinsCount) {}
    void ActiveCoins(int currency);

  protected:
    void Awake() override;

  private:
    std::string _coin = "Coin";
    int _coinsCount;
    Ref<GameObject> _target;
};

// How a reward splits into coins: `count` coins of `perCoin`, the last one also carrying
// `remainder`. Rewards of 10 or less fly as one coin.
struct CoinSplit {
    int count = 0;
    int perCoin = 0;
    int remainder = 0;
    static CoinSplit Of(int reward, int countCoins);
};

}  // namespace bw
