// The card's coin upgrade: one step of start likes for the card's character at the price of
// the next level. It shows the price while a step can be bought, greys and disables itself
// while the wallet holds less, and shows the top instead once no further step exists.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/Upgrade.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "selection/ASelectPlayerBtn.h"

namespace bw {

class GameDataSO;
class GameObject;
class Image;
class Money;
class ScrollersController;
class Text;

class BuyStartLikesBtn : public ASelectPlayerBtn {
  public:
    // A group of the button's look, tinted as one.
    struct ContentBtn {
        Ref<GameObject> _object;

        void SetActive(bool value);
        void SetColor(Color color);
        const std::vector<Ref<Image>>& GetImages();
        const std::vector<Ref<Text>>& GetTexts();

      private:
        void Collect();
        bool _collected = false;
        std::vector<Ref<Image>> _images;
        std::vector<Ref<Text>> _texts;
    };

    std::shared_ptr<GameDataSO> _gameData;
    Ref<Text> _priceTxt;
    ContentBtn _buyContent;
    ContentBtn _limitContent;
    Color _transparency{1.0f, 1.0f, 1.0f, 0.5f};

    // The price of the shown character's next step, kept until the next Refresh.
    int GetCurPrice();
    Money& GetMoney();

    using ASelectPlayerBtn::Show;
    // Until the upgrade lesson is done only the usable look follows the wallet and the price
    // label stays as it was.
    void Show(std::shared_ptr<PersonSO> personData) override;
    void ShowTutorial();
    void Refresh();
    bool IsEnoughMoney();
    bool IsNotLimit();
    void ActivateBtn(bool isNotLimit, bool isEnoughMoney);
    void OnBuyUpgrade();

    const Upgrade& upgradeData() const { return _upgradeData; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Ref<Image> _image;
    Money* _money = nullptr;
    Upgrade _upgradeData;
    Ref<ScrollersController> _scrollersController;
    std::optional<int> _curPrice;
    ListenerToken moneyToken_ = 0;
    ListenerToken clickToken_ = 0;
};

}  // namespace bw
