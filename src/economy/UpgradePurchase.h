// Taking one start-likes step for a character: the step lands in the save file at once, and a
// step paid with coins lands there with its charge, so a crash never parts the two.
#pragma once

#include <memory>
#include <string_view>

namespace bw {

class Money;
class PersonSO;
class TutorialRule;
struct Upgrade;

namespace upgrade_purchase {

// Adds one step and takes `price` from the wallet. The save file is written first, holding
// the step and the balance after the charge; then the wallet is stored with the charge's
// number in one preference write. A load that finds the save ahead finishes the charge.
void BuyStep(PersonSO& person, const Upgrade& upgrade, Money& money, int price);
// Adds one step for free (a watched advert) and writes the save file.
void GrantStep(PersonSO& person, const Upgrade& upgrade);

}  // namespace upgrade_purchase

// The tutorial lesson that opens the upgrades in full: the last practice duel, after which the
// campaign is open. Its rule, and whether it is completed.
inline constexpr std::string_view kUpgradeLesson = "tutorial/FirstDuel";
std::shared_ptr<TutorialRule> UpgradeLesson();
bool UpgradeLessonDone();

}  // namespace bw
