/*
 * Sells upgrade steps for coins and keeps the button's look in line with the wallet. The price is
 * worked out once and cached; showing another character, a wallet change or a purchase drops it.
 * Limit, affordability and label all read that one cached price, and ActivateBtn turns the answers
 * into which content group is visible, its tint and whether the button can be pressed.
 */
#include "economy/BuyStartLikesBtn.h"

#include <string>

#include "characters/PersonSO.h"
#include "economy/Money.h"
#include "economy/UpgradePurchase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "round/GameDataSO.h"
#include "selection/PlayerScrollerItem.h"
#include "selection/ScrollersController.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

// Content groups

void BuyStartLikesBtn::ContentBtn::Collect() {
    if (_collected) return;
    // Set before the object is looked up, so the search runs once: a group without an object keeps
    // empty lists, and children added later are not tinted.
    _collected = true;
    GameObject* object = _object.Get();
    if (!object) return;
    std::vector<Image*> images;
    object->GetComponentsInChildren<Image>(images, true);
    for (Image* i : images)
        _images.emplace_back(i);
    std::vector<Text*> texts;
    object->GetComponentsInChildren<Text>(texts, true);
    for (Text* t : texts)
        _texts.emplace_back(t);
}

void BuyStartLikesBtn::ContentBtn::SetActive(bool value) {
    if (GameObject* object = _object.Get()) object->SetActive(value);
}

void BuyStartLikesBtn::ContentBtn::SetColor(Color color) {
    Collect();
    for (const Ref<Image>& image : _images)
        if (Image* i = image.Get()) i->SetTint(color);
    for (const Ref<Text>& text : _texts)
        if (Text* t = text.Get()) t->SetTint(color);
}

const std::vector<Ref<Image>>& BuyStartLikesBtn::ContentBtn::GetImages() {
    Collect();
    return _images;
}

const std::vector<Ref<Text>>& BuyStartLikesBtn::ContentBtn::GetTexts() {
    Collect();
    return _texts;
}

// The button

void BuyStartLikesBtn::Awake() {
    ASelectPlayerBtn::Awake();
    _image = gameObject()->GetComponent<Image>();
    _scrollersController = gameObject()->GetComponentInParent<ScrollersController>();
    if (!_gameData) _gameData = Resources::Load<GameDataSO>("GameData");
    _upgradeData = _gameData->upgrade;
    if (Button* b = _button.Get()) {
        // The handler holds a Ref and looks the button up at each click, doing nothing when it is
        // gone.
        Ref<BuyStartLikesBtn> self(this);
        clickToken_ = b->onClick.Subscribe([self] {
            if (BuyStartLikesBtn* s = self.Get()) s->OnBuyUpgrade();
        });
    }
}

void BuyStartLikesBtn::Start() {
    Ref<BuyStartLikesBtn> self(this);
    moneyToken_ = GetMoney().onChangeMoney.Subscribe([self] {
        if (BuyStartLikesBtn* s = self.Get()) s->Refresh();
    });
}

void BuyStartLikesBtn::OnDestroy() {
    // The token is still zero when Start never ran, and the wallet is then left alone.
    if (moneyToken_) GetMoney().onChangeMoney.Unsubscribe(moneyToken_);
    if (Button* b = _button.Get()) b->onClick.Unsubscribe(clickToken_);
}

Money& BuyStartLikesBtn::GetMoney() {
    if (!_money) _money = &Money::Instance();
    return *_money;
}

int BuyStartLikesBtn::GetCurPrice() {
    // No character gives the same unbuyable mark as a finished upgrade, so IsNotLimit answers both
    // cases.
    if (!_curPrice)
        _curPrice = _personData ? _upgradeData.GetPrice(_personData->power.additionsStartLikes)
                                : Upgrade::kUnbuyable;
    return *_curPrice;
}

void BuyStartLikesBtn::Show(std::shared_ptr<PersonSO> personData) {
    ASelectPlayerBtn::Show(std::move(personData));
    // A price kept from another character is never charged for this one.
    _curPrice.reset();
    if (UpgradeLessonDone())
        Refresh();
    else
        ShowTutorial();
}

void BuyStartLikesBtn::ShowTutorial() {
    ActivateBtn(IsNotLimit(), IsEnoughMoney());
}

void BuyStartLikesBtn::Refresh() {
    _curPrice.reset();
    const bool notLimit = IsNotLimit();
    // At the limit the label keeps its last text, since the mark is not a price to show.
    if (Text* price = _priceTxt.Get(); price && notLimit)
        price->SetText(std::to_string(GetCurPrice()));
    ActivateBtn(notLimit, IsEnoughMoney());
}

bool BuyStartLikesBtn::IsEnoughMoney() {
    // The limit is tested before the wallet so that the unbuyable mark is never compared with the
    // coins.
    if (!_personData || !_personData->price.acquired || !IsNotLimit()) return false;
    return GetMoney().IncomeCheck(GetCurPrice());
}

bool BuyStartLikesBtn::IsNotLimit() {
    return GetCurPrice() != Upgrade::kUnbuyable;
}

void BuyStartLikesBtn::ActivateBtn(bool isNotLimit, bool isEnoughMoney) {
    _buyContent.SetActive(false);
    _limitContent.SetActive(false);
    // With a price of 100 and 60 coins, isNotLimit is true and isEnoughMoney false: the button is
    // disabled and the buy group stays visible in the faded tint. At the limit the limit group
    // takes its place.
    const bool usable = isNotLimit && isEnoughMoney;
    const Color white = Color::White();
    if (Image* image = _image.Get()) image->SetTint(usable ? white : _transparency);
    if (Button* button = _button.Get()) button->SetEnabled(usable);
    if (isNotLimit) {
        _buyContent.SetActive(true);
        _buyContent.SetColor(isEnoughMoney ? white : _transparency);
    } else {
        _limitContent.SetActive(true);
        _limitContent.SetColor(_transparency);
    }
}

void BuyStartLikesBtn::OnBuyUpgrade() {
    // A click that slipped past a disabled button still buys nothing it cannot pay for.
    if (!IsEnoughMoney()) return;
    const std::shared_ptr<PersonSO> person = _personData;
    // Copied before the purchase: a wallet change can call Refresh through the subscription, which
    // drops the cached price.
    const int price = GetCurPrice();
    upgrade_purchase::BuyStep(*person, _upgradeData, GetMoney(), price);
    FirebaseCustomEvents::LogCharacterUpgrade(person->name, person->power.additionsStartLikes);
    if (ScrollersController* scrollers = _scrollersController.Get())
        if (PlayerScrollerItem* item = scrollers->CurPlayer()) item->AssignStartLikes(true);
    Refresh();
}

}  // namespace bw
