/*
 * Decides which buttons of a character card are visible. Both SetPerson and Refresh hide
 * everything and then let ShowBtns turn on what fits the character's state; Shown reads the result
 * back from the objects themselves, not from a stored list.
 */
#include "selection/PersonButtons.h"

#include "characters/Person.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "selection/ASelectPlayerBtn.h"

namespace bw {

namespace {
template <class T>
void HideIf(const Ref<T>& ref) {
    if (T* b = ref.Get()) b->Hide();
}
template <class T>
bool Active(const Ref<T>& ref) {
    const T* b = ref.Get();
    return b && b->gameObject()->activeSelf();
}
}  // namespace

void PersonButtons::SetPerson(const Person& selectedPerson) {
    _personData = selectedPerson.personData;
    // ShowBtns only ever shows, so without this the previous character's buttons would stay up
    // beside the new ones.
    DisableAllBtns();
    ShowBtns(_personData);
}

void PersonButtons::DisableAllBtns() {
    HideIf(_buyStartLikesBtn);
    HideIf(_advBuyStartLikesBtn);
    HideIf(_selectBtn);
    HideIf(_okBtn);
    HideIf(_buyBtn);
    HideIf(_advBtn);
    HideIf(_notUnlockedPanel);
}

void PersonButtons::ShowBtns(const std::shared_ptr<PersonSO>& personData) {
    // With no character the card stays empty, since the callers have just hidden everything.
    if (!personData) return;
    // Tested first, so an unbeaten character gets the panel alone, even if its price is marked
    // acquired.
    if (!personData->defeated) {
        if (NotUnlockedPanel* panel = _notUnlockedPanel.Get()) panel->Show(personData);
        return;
    }
    const auto player = StateGame::player();
    // Compares the shared pointers, so it is the same data object that counts, not an equal name.
    if (player && player->personData == personData) {
        if (OKBtn* ok = _okBtn.Get()) ok->Show();
    } else if (personData->price.acquired) {
        if (SelectPlayerBtn* select = _selectBtn.Get()) select->Show();
    } else {
        if (BuyPlayerBtn* buy = _buyBtn.Get()) buy->Show(personData);
        if (AdvPlayerBtn* adv = _advBtn.Get()) adv->Show(personData);
        // Leaves before the upgrades below, which are only for the player's own character and
        // acquired ones.
        return;
    }
    if (ASelectPlayerBtn* up = _buyStartLikesBtn.Get()) up->Show(personData);
    if (ASelectPlayerBtn* up = _advBuyStartLikesBtn.Get()) up->Show(personData);
}

void PersonButtons::Refresh() {
    DisableAllBtns();
    ShowBtns(_personData);
}

std::vector<std::string> PersonButtons::Shown() const {
    std::vector<std::string> shown;
    if (Active(_notUnlockedPanel)) shown.emplace_back("locked");
    if (Active(_okBtn)) shown.emplace_back("ok");
    if (Active(_selectBtn)) shown.emplace_back("select");
    if (Active(_buyBtn)) shown.emplace_back("buy");
    if (Active(_advBtn)) shown.emplace_back("advert");
    if (Active(_buyStartLikesBtn)) shown.emplace_back("upgrade");
    if (Active(_advBuyStartLikesBtn)) shown.emplace_back("upgrade_advert");
    return shown;
}

void PersonDescription::SetPerson(const PersonSO* person, const LeagueSO*) {
    if (Text* name = _name.Get()) name->SetText(person ? person->name : "");
}

}  // namespace bw
