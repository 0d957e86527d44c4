#include "economy/UpgradePurchase.h"

#include <algorithm>

#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "economy/Money.h"
#include "economy/Upgrade.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace upgrade_purchase {

void BuyStep(PersonSO& person, const Upgrade& upgrade, Money& money, int price) {
    person.power.additionsStartLikes += upgrade.AddLikesOneUpgrade();
    const int serial = std::max(Prefs::GetInt(SaveGame::kChargeKey, 0), 0) + 1;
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

bool UpgradeLessonDone() {
    // The last practice duel: once it is won the campaign, and the upgrades with it, are open.
    // Read as the lesson's rule stores it: 1 under the lesson's own name.
    return Prefs::GetInt(kUpgradeLesson, 0) == 1;
}

}  // namespace bw
