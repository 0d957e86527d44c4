// The character card's buttons: a common base that shows, hides and greys a button for the
// card's character, and the select, OK, coin-purchase and advert-purchase buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/ads/IAdvertisingActions.h"

namespace bw {

class Button;
class Graphic;
class Image;
class Money;
class PersonButtons;
class PersonSO;
class SelectPlayerController;
class Text;

class ASelectPlayerBtn : public Component {
  public:
    // Set by the tutorial: a hidden button refuses to show, an always-visible one to hide.
    bool IsHidden = false;
    bool IsAlwaysVisible = false;

    virtual void Show();
    // Unless hidden: shows the button and makes `personData` its character.
    virtual void Show(std::shared_ptr<PersonSO> personData);
    void Hide();
    // The button's interactable flag, and its normal or disabled colour on every collected
    // label and image.
    void ChangeInteractable(bool interactable);

    PersonButtons* ButtonsController();
    PersonSO* personData() const { return _personData.get(); }
    Button* button() const { return _button.Get(); }

  protected:
    void Awake() override;

    std::shared_ptr<PersonSO> _personData;
    Ref<Button> _button;
    Ref<PersonButtons> _buttonsController;

  private:
    std::vector<Ref<Graphic>> _interactableTexts;
    std::vector<Ref<Graphic>> _interactableImages;
};

// Makes the card's character the player's.
class SelectPlayerBtn : public ASelectPlayerBtn {
  public:
    void OnBtn();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Ref<SelectPlayerController> _controller;
    ListenerToken clickToken_ = 0;
};

// Shown on the player's own character; its click is bound by the screen.
class OKBtn : public ASelectPlayerBtn {};

// Buys the card's character for coins; shows the price and stays disabled while the wallet
// holds less.
class BuyPlayerBtn : public ASelectPlayerBtn {
  public:
    std::string _spriteEnable;
    std::string _spriteDisable;

    using ASelectPlayerBtn::Show;
    void Show(std::shared_ptr<PersonSO> personData) override;
    void Refresh();
    void OnBuy();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Ref<Image> _image;
    Ref<Text> _price;
    Money* _money = nullptr;
    ListenerToken moneyToken_ = 0;
    ListenerToken clickToken_ = 0;
};

// Buys the card's character with rewarded adverts watched one after another; the count
// watched is saved at once, so it survives a restart.
class AdvPlayerBtn : public ASelectPlayerBtn, public IAdvertisingActions {
  public:
    Ref<Text> _price;

    using ASelectPlayerBtn::Show;
    void Show(std::shared_ptr<PersonSO> personData) override;

    void StartVideo() override {}
    void GetReward() override;
    void Refresh(bool enable) override { ChangeInteractable(enable); }
};

// The card's panel for a character not beaten yet: shows and hides like a card button.
class NotUnlockedPanel : public Component {
  public:
    bool IsHidden = false;
    bool IsAlwaysVisible = false;

    void Show();
    void Show(std::shared_ptr<PersonSO> personData);
    void Hide();
    PersonSO* personData() const { return _personData.get(); }

  private:
    std::shared_ptr<PersonSO> _personData;
};

}  // namespace bw
