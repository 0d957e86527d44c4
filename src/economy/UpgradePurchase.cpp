/*
 * Adds upgrade steps to a character and saves them, with or without a coin charge, and looks up
 * the lesson that opens upgrades.
 */
#include "economy/UpgradePurchase.h"

#include <algorithm>

#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "economy/Money.h"
#include "economy/Upgrade.h"
#include "platform/storage/Prefs.h"
#include "tutorial/TutorialRule.h"

namespace bw {

namespace upgrade_purchase {

void BuyStep(PersonSO& person, const Upgrade& upgrade, Money& money, int price) {
    person.power.additionsStartLikes += upgrade.AddLikesOneUpgrade();
    // A missing or negative stored number counts as 0, so the first charge is number 1.
    const int serial = std::max(Prefs::GetInt(SaveGame::kChargeKey, 0), 0) + 1;
    // The saved balance stops at zero: a price of 80 against 50 coins stores 0, not -30.
    const int after = std::max(money.getValue() - price, 0);
    SaveGame::SaveDataWithCharge({serial, after});
    // The balance and the charge's number go into the preference file together.
    Prefs::HoldWrites();
    money.Subtract(price);
    Prefs::SetInt(SaveGame::kChargeKey, serial);
    Prefs::ReleaseWrites();
}

void GrantStep(PersonSO& person, const Upgrade& upgrade) {
    person.power.additionsStartLikes += upgrade.AddLikesOneUpgrade();
    SaveGame::SaveData();
}

}  // namespace upgrade_purchase

std::shared_ptr<TutorialRule> UpgradeLesson() {
    return TutorialRule::Load(kUpgradeLesson);
}

// A lesson whose rule cannot be loaded counts as not completed.
bool UpgradeLessonDone() {
    const auto rule = UpgradeLesson();
    return rule && rule->IsCompleted();
}

}  // namespace bw
