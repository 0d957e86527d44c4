/*
 * Turns a watched advert into one upgrade step for the shown character. Awake copies the upgrade
 * rules, Show holds the button back until the lesson is done, and Refresh combines the advert's
 * readiness with the steps left. The reward ends in OnBuyUpgrade, which grants the step, logs it
 * and brings the card and the coin button up to date.
 */
#include "economy/AdvBuyStartLikesBtn.h"

#include "characters/PersonSO.h"
#include "economy/BuyStartLikesBtn.h"
#include "economy/Money.h"
#include "economy/UpgradePurchase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "round/GameDataSO.h"
#include "selection/PlayerScrollerItem.h"
#include "selection/ScrollersController.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

void AdvBuyStartLikesBtn::Awake() {
    ASelectPlayerBtn::Awake();
    _scrollersController = gameObject()->GetComponentInParent<ScrollersController>();
    if (!_gameData) _gameData = Resources::Load<GameDataSO>("GameData");
    _upgradeData = _gameData->upgrade;
}

Money& AdvBuyStartLikesBtn::GetMoney() {
    if (!_money) _money = &Money::Instance();
    return *_money;
}

void AdvBuyStartLikesBtn::Show() {
    if (UpgradeLessonDone()) ASelectPlayerBtn::Show();
}

void AdvBuyStartLikesBtn::Show(std::shared_ptr<PersonSO> personData) {
    if (UpgradeLessonDone()) ASelectPlayerBtn::Show(std::move(personData));
}

void AdvBuyStartLikesBtn::Refresh(bool enable) {
    const bool more =
        _personData && _upgradeData.IsNotLimit(_personData->power.additionsStartLikes);
    ChangeInteractable(enable && more);
}

void AdvBuyStartLikesBtn::OnBuyUpgrade() {
    // Checked again here because the reward arrives apart from Refresh; a character not owned or
    // already at the top gets nothing.
    if (!_personData || !_personData->price.acquired ||
        !_upgradeData.IsNotLimit(_personData->power.additionsStartLikes))
        return;
    const std::shared_ptr<PersonSO> person = _personData;
    upgrade_purchase::GrantStep(*person, _upgradeData);
    FirebaseCustomEvents::LogCharacterUpgradeRewarded(person->name,
                                                      person->power.additionsStartLikes);
    if (ScrollersController* scrollers = _scrollersController.Get())
        if (PlayerScrollerItem* item = scrollers->CurPlayer()) item->AssignStartLikes(true);
    // The coin button may hold a price for the old step and has to work it out anew.
    if (BuyStartLikesBtn* coins = _buyStartLikesBtn.Get()) coins->Refresh();
}

}  // namespace bw
