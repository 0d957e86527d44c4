// The card's advert upgrade: one step of start likes for the card's character for each
// rewarded advert watched. It shows once the upgrade lesson is done and greys itself while no
// advert is ready or no further step exists.
#pragma once

#include <memory>

#include "economy/Upgrade.h"
#include "platform/core/Object.h"
#include "selection/ASelectPlayerBtn.h"
#include "shell/ads/IAdvertisingActions.h"

namespace bw {

class BuyStartLikesBtn;
class GameDataSO;
class Money;
class ScrollersController;

class AdvBuyStartLikesBtn : public ASelectPlayerBtn, public IAdvertisingActions {
  public:
    std::shared_ptr<GameDataSO> _gameData;
    Ref<BuyStartLikesBtn> _buyStartLikesBtn;

    void Show() override;
    void Show(std::shared_ptr<PersonSO> personData) override;

    void StartVideo() override {}
    void GetReward() override { OnBuyUpgrade(); }
    // The advert's readiness; at the upgrade's end the button stays off whatever it is.
    void Refresh(bool enable) override;

    void OnBuyUpgrade();
    Money& GetMoney();

  protected:
    void Awake() override;

  private:
    Money* _money = nullptr;
    Upgrade _upgradeData;
    Ref<ScrollersController> _scrollersController;
};

}  // namespace bw
