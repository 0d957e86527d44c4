/*
 * Runs the buttons of a character card. Show receives a character and keeps it as the state that
 * later clicks, wallet changes and advert rewards read. Getting a character, by coins or by
 * adverts, sets its acquired flag, refreshes the card through the PersonButtons found among the
 * parents, and then reports to achievements and analytics. Click handlers are subscribed in Awake
 * and removed in OnDestroy.
 */
#include "selection/ASelectPlayerBtn.h"

#include <string>

#include "achievements/Achievements.h"
#include "characters/CharacterEvents.h"
#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/PersonButtons.h"
#include "selection/SelectPlayerController.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
// Coins and adverts both count towards the same achievement group, keyed by the character's asset
// name.
void GrowPersons(const PersonSO& person) {
    Achievements::Grow(EAchievementsGroup::Persons, AchievementArg::Asset(person.assetName));
}
}  // namespace

// Base

void ASelectPlayerBtn::Awake() {
    _button = gameObject()->GetComponent<Button>();
    std::vector<Text*> texts;
    gameObject()->GetComponentsInChildren<Text>(texts, false);
    for (Text* t : texts)
        _interactableTexts.emplace_back(t);
    std::vector<Image*> images;
    gameObject()->GetComponentsInChildren<Image>(images, false);
    for (Image* i : images)
        _interactableImages.emplace_back(i);
    // The result is dropped on purpose: the call fills the cached card reference.
    ButtonsController();
}

PersonButtons* ASelectPlayerBtn::ButtonsController() {
    // Searches the parents only while the cached reference is empty. The search can fail, so
    // callers check the result for null.
    if (!_buttonsController.Get())
        _buttonsController = gameObject()->GetComponentInParent<PersonButtons>();
    return _buttonsController.Get();
}

void ASelectPlayerBtn::Show() {
    if (!IsHidden) gameObject()->SetActive(true);
}

void ASelectPlayerBtn::Show(std::shared_ptr<PersonSO> personData) {
    // The early return also leaves the stored character as it was, so a hidden button still refers
    // to the one it was last given.
    if (IsHidden) return;
    gameObject()->SetActive(true);
    _personData = std::move(personData);
}

void ASelectPlayerBtn::Hide() {
    if (!IsAlwaysVisible) gameObject()->SetActive(false);
}

// Only the labels and images collected in Awake are recoloured; graphics added to the button
// afterwards keep their own colour. Without a Button nothing changes, as the colours come from it.
void ASelectPlayerBtn::ChangeInteractable(bool interactable) {
    Button* button = _button.Get();
    if (!button) return;
    button->SetInteractable(interactable);
    const Color color = interactable ? button->colors.normalColor : button->colors.disabledColor;
    for (const Ref<Graphic>& text : _interactableTexts)
        if (Graphic* g = text.Get()) g->color = color;
    for (const Ref<Graphic>& image : _interactableImages)
        if (Graphic* g = image.Get()) g->color = color;
}

// Select

void SelectPlayerBtn::Awake() {
    ASelectPlayerBtn::Awake();
    _controller = gameObject()->GetComponentInParent<SelectPlayerController>();
    if (Button* b = _button.Get()) {
        // The handler captures a Ref instead of a bare this and checks it on each click, so a
        // click that finds the button gone does nothing.
        Ref<SelectPlayerBtn> self(this);
        clickToken_ = b->onClick.Subscribe([self] {
            if (SelectPlayerBtn* s = self.Get()) s->OnBtn();
        });
    }
}

void SelectPlayerBtn::OnDestroy() {
    if (Button* b = _button.Get()) b->onClick.Unsubscribe(clickToken_);
}

void SelectPlayerBtn::OnBtn() {
    SelectPlayerController* controller = _controller.Get();
    // Covers the case where Awake found no controller; the one found here serves this click and is
    // not stored.
    if (!controller) controller = gameObject()->GetComponentInParent<SelectPlayerController>();
    if (!controller || !controller->selectedPerson().personData) return;
    const Person& selected = controller->selectedPerson();
    // The old character is read and logged before SetPlayer replaces it; the other way round the
    // log would name the new character twice.
    const auto current = StateGame::player();
    FirebaseCustomEvents::LogCharacterChange(
        current && current->personData ? current->personData->name : "", selected.personData->name);
    StateGame::SetPlayer(selected);
    if (PersonButtons* card = ButtonsController()) card->Refresh();
}

// Coins

void BuyPlayerBtn::Awake() {
    ASelectPlayerBtn::Awake();
    _money = &Money::Instance();
    _image = gameObject()->GetComponent<Image>();
    _price = gameObject()->GetComponentInChildren<Text>(true);
    if (Button* b = _button.Get()) {
        Ref<BuyPlayerBtn> self(this);
        clickToken_ = b->onClick.Subscribe([self] {
            if (BuyPlayerBtn* s = self.Get()) s->OnBuy();
        });
    }
}

void BuyPlayerBtn::Start() {
    Ref<BuyPlayerBtn> self(this);
    moneyToken_ = _money->onChangeMoney.Subscribe([self] {
        if (BuyPlayerBtn* s = self.Get()) s->Refresh();
    });
}

void BuyPlayerBtn::OnDestroy() {
    // The token is still zero when Start has not run; the check then also keeps a null _money from
    // being used.
    if (moneyToken_) _money->onChangeMoney.Unsubscribe(moneyToken_);
    if (Button* b = _button.Get()) b->onClick.Unsubscribe(clickToken_);
}

void BuyPlayerBtn::Show(std::shared_ptr<PersonSO> personData) {
    ASelectPlayerBtn::Show(std::move(personData));
    if (Text* price = _price.Get(); price && _personData)
        price->SetText(std::to_string(_personData->price.buyPersonCoins));
    Refresh();
}

// Called for a new character, and by the wallet's event once Start has subscribed, so the look
// follows both price and balance. It switches the button's enabled state, not the interactable
// flag that ChangeInteractable sets.
void BuyPlayerBtn::Refresh() {
    if (!_personData) return;
    const bool affordable = _money->IncomeCheck(_personData->price.buyPersonCoins);
    if (Image* image = _image.Get()) image->SetSprite(affordable ? _spriteEnable : _spriteDisable);
    if (Button* button = _button.Get()) button->SetEnabled(affordable);
}

void BuyPlayerBtn::OnBuy() {
    // A click that slipped past a disabled button still buys nothing it cannot pay for.
    if (!_personData || !_money->IncomeCheck(_personData->price.buyPersonCoins)) return;
    // The local copy keeps the same character to the end of the purchase, even if refreshing the
    // card gives this button another one.
    const std::shared_ptr<PersonSO> person = _personData;
    // Marked before the money is taken, so a wallet listener that runs during Subtract already
    // sees the character as acquired.
    person->price.acquired = true;
    _money->Subtract(person->price.buyPersonCoins);
    if (PersonButtons* card = ButtonsController()) card->Refresh();
    GrowPersons(*person);
    FacebookManager::Event("Buy person", person->name);
    FirebaseCustomEvents::LogCharacterBuyNewCurrency(person->name);
}

// Adverts

void AdvPlayerBtn::Show(std::shared_ptr<PersonSO> personData) {
    ASelectPlayerBtn::Show(std::move(personData));
    // The label counts down the adverts still to watch: with 5 required and 2 watched it reads 3.
    if (Text* price = _price.Get(); price && _personData)
        price->SetText(std::to_string(_personData->price.buyPersonAdvertising -
                                      _personData->price.CurViewedAdvertising));
}

// Counts one finished advert. Below the requirement, it rewrites the label and saves the count;
// the advert that reaches it, such as the third of 3, unlocks the character and returns early.
void AdvPlayerBtn::GetReward() {
    if (!_personData) return;
    const std::shared_ptr<PersonSO> person = _personData;
    Price& price = person->price;
    price.CurViewedAdvertising += 1;
    // At or above, so a count already past the requirement still unlocks the character.
    if (price.CurViewedAdvertising >= price.buyPersonAdvertising) {
        price.acquired = true;
        if (PersonButtons* card = ButtonsController()) card->Refresh();
        GrowPersons(*person);
        FacebookManager::Event("Got person for ads", person->name);
        FirebaseCustomEvents::LogCharacterBuyNewRewarded(person->name);
        return;
    }
    if (Text* label = _price.Get())
        label->SetText(std::to_string(price.buyPersonAdvertising - price.CurViewedAdvertising));
    SaveGame::SaveData();
}

// Not unlocked

void NotUnlockedPanel::Show() {
    if (!IsHidden) gameObject()->SetActive(true);
}

// Follows the same rules as ASelectPlayerBtn: while hidden, the panel neither appears nor takes
// the new character.
void NotUnlockedPanel::Show(std::shared_ptr<PersonSO> personData) {
    if (IsHidden) return;
    gameObject()->SetActive(true);
    _personData = std::move(personData);
}

void NotUnlockedPanel::Hide() {
    if (!IsAlwaysVisible) gameObject()->SetActive(false);
}

}  // namespace bw
