/*
 * Fills the achievements screen, one row per kit, and lights the menu badge. Enabling the screen
 * clears old rows, checks every kit, then hands each kit to a new row. A row's Refresh picks the
 * first unclaimed stage and keeps it in _curRule, which OnBtn later pays and marks as claimed
 * before refreshing again.
 */
#include "achievements/AchievementsUI.h"

#include <algorithm>
#include <string>

#include "achievements/Achievements.h"
#include "characters/PersonSO.h"
#include "outcome/Coins.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}
void Say(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}
}  // namespace

void AchievementKitElementUI::Instantiate(AAchievementKit* kit) {
    _curKit = kit;
    if (Image* icon = _iconImg.Get()) icon->SetSprite(kit->icon());
    Say(_name, kit->name());
    Refresh();
}

// Hides all the state objects first, so a row that moves from one stage to the next keeps nothing
// from its previous state.
void AchievementKitElementUI::Refresh() {
    if (!_curKit) return;
    for (const Ref<Image>* image : {&_iconImg, &_iconFrame})
        if (Image* i = image->Get()) i->grayscale = false;
    Say(_description, _curKit->GetDescription());
    Show(_sliderGO, false);
    Show(_buttonGO, false);
    Show(_enableBtn, false);
    Show(_completeGO, false);

    _curRule = _curKit->GetCurrentNotReceivedRule();
    if (!_curRule) {
        Show(_completeGO, true);
        return;
    }
    if (_curRule->isDone()) {
        FirebaseCustomEvents::LogAchievementCompleted(_curKit->name());
        Show(_buttonGO, true);
        Show(_enableBtn, true);
        Say(_rewardTxt, std::to_string(_curRule->reward()));
        return;
    }
    for (const Ref<Image>* image : {&_iconImg, &_iconFrame})
        if (Image* i = image->Get()) i->grayscale = true;
    Show(_sliderGO, true);
    const int progress = _curKit->progress();
    const int target = _curRule->getTargetCount();
    Say(_progressTxt, std::to_string(progress) + " / " + std::to_string(target));
    // Progress 3 of 12 fills 0.25, and 15 of 12 stops at 1. A target of 0 gives an empty bar
    // instead of a division by zero.
    if (Image* fill = _sliderFill.Get())
        fill->fillAmount =
            target > 0 ? std::clamp(static_cast<float>(progress) / target, 0.0f, 1.0f) : 0.0f;
}

void AchievementKitElementUI::OnBtn() {
    if (!_curKit || !_curRule || !_curRule->isDone() || _curRule->isRewardReceived()) return;
    const int reward = _curRule->reward();
    if (Coins* coins = _coins.Get()) coins->ShowCoins(reward, transform(), nullptr);
    FirebaseCustomEvents::LogAchievementGetReward(_curKit->name());
    // The claim is stored before Refresh, which looks for the first unclaimed stage and would
    // otherwise offer this one again.
    _curKit->SaveIsRewardReceived(_curRule->index);
    _curKit->Check();
    Refresh();
}

void AchievementsBtnUI::Refresh() {
    if (!_firstPerson || !_firstPerson->defeated) return;
    Show(_unlock, Achievements::IsUnlock());
}

AchievementsUI::AchievementsUI(ElementBuilder element, Transform* content)
    : _element(std::move(element)), _content(content ? content->gameObject() : nullptr) {}

void AchievementsUI::OnEnable() {
    GameObject* holder = _content.Get();
    if (!holder) return;
    Transform* content = holder->transform();
    // Detaching each child is what lowers childCount and ends the loop, whenever Destroy takes
    // effect.
    while (content->childCount() > 0) {
        Transform* child = content->GetChild(content->childCount() - 1);
        child->SetParent(nullptr, false);
        Destroy(child->gameObject());
    }
    AchievementsData* data = Achievements::data();
    if (data) {
        // Runs before the rows are built, since they read isDone to choose between slider and
        // button.
        Achievements::CheckAll();
        for (AAchievementKit* kit : data->kits())
            if (AchievementKitElementUI* row = _element(content)) row->Instantiate(kit);
    }
    FirebaseCustomEvents::LogAchievementsVisited();
}

}  // namespace bw
