/*
 * Shows the verdict and its reward, offers the claim buttons, and pays the one claim that is made.
 * ResultGameUI and RewardBtnsUI both read SessionResult, so the round must be decided before
 * either Show is called. Each claim path checks claiming_, hides buttons and goes through Pay,
 * which sets that flag, credits the coins, moves the campaign on and loads the start screen.
 * RewardUI is a separate small panel that displays an amount with an optional description.
 */
#include "outcome/ResultUI.h"

#include <string>

#include "achievements/Achievements.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "outcome/Coins.h"
#include "outcome/RoundLog.h"
#include "outcome/SessionResult.h"
#include "outcome/ShareInSocial.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LoadScene.h"
#include "shell/audio/AudioManager.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
std::string OpponentName() {
    auto opponent = StateGame::opponent();
    return opponent && opponent->personData ? opponent->personData->name : std::string();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
void SetActive(Button* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
}  // namespace

void MoveCampaignOn(ESessionResult result) {
    // Only the two winning verdicts advance, so a loss or an undecided round leads to the same
    // opponent again.
    if (result != ESessionResult::Win && result != ESessionResult::WinLeague) return;
    const auto& data = StateGame::data();
    if (!data) return;
    // Once every league is completed there is no one new: the last opponent stays.
    if (auto next = data->NextOpponent()) StateGame::SetOpponent(next->personData, next->league);
}

void ResultGameUI::Awake() {
    // The lookup passes true to include inactive objects, since the reward part may be switched
    // off.
    if (GameObject* reward = _reward.Get()) _rewardTxt = reward->GetComponentInChildren<Text>(true);
}

void ResultGameUI::Start() {
    // Everything is hidden here, so Show has to come after Start or its panels would be switched
    // off again.
    for (const auto* part : {&_beams, &_lose, &_win, &_winLeague, &_reward})
        SetActive(*part, false);
    // The card's own face waits for the verdict too: an empty card over the show says nothing.
    if (auto* face = gameObject()->GetComponent<Image>()) face->SetEnabled(false);
}

void ResultGameUI::ShowReward() {
    SetActive(_reward, true);
    if (Text* t = _rewardTxt.Get()) t->SetText(std::to_string(SessionResult::GetReward()));
}

void ResultGameUI::Show() {
    const ESessionResult result = SessionResult::GetResult();
    Log::Info(std::string("Show.... ") + ToString(result));
    if (auto* face = gameObject()->GetComponent<Image>()) face->SetEnabled(true);
    switch (result) {
        case ESessionResult::Win:
            SetActive(_win, true);
            SetActive(_beams, true);
            ShowReward();
            AudioManager::Play(AudioNotifications::Win);
            Achievements::Grow(EAchievement::Win, nullptr);
            break;
        case ESessionResult::Lose:
            SetActive(_lose, true);
            ShowReward();
            AudioManager::Play(AudioNotifications::Lose);
            break;
        // The boss is read while StateGame still holds the beaten opponent; MoveCampaignOn
        // replaces it only once the claim is paid.
        case ESessionResult::WinLeague:
            // The start screen's sharing panel offers the boss just beaten.
            if (const auto boss = StateGame::opponent())
                ShareInSocial::CurOpponent = boss->personData;
            SetActive(_winLeague, true);
            SetActive(_beams, true);
            ShowReward();
            AudioManager::Play(AudioNotifications::Win);
            Achievements::Grow(EAchievement::Win, nullptr);
            break;
        case ESessionResult::Undefined:
            break;
    }
}

void RewardBtnsUI::SetButtons(Button* rewardX2Btn, Button* rewardBtn, Button* failBtn) {
    _rewardX2Btn = rewardX2Btn;
    _rewardBtn = rewardBtn;
    _failBtn = failBtn;
    if (rewardX2Btn) _x2Image = rewardX2Btn->gameObject()->GetComponent<Image>();
    // The click handlers hold a checked reference instead of a bare pointer, so a click after this
    // component is gone does nothing.
    Ref<RewardBtnsUI> self(this);
    if (rewardBtn)
        rewardBtn->onClick.Subscribe([self] {
            if (RewardBtnsUI* s = self.Get()) s->OnBtnReward();
        });
    if (failBtn)
        failBtn->onClick.Subscribe([self] {
            if (RewardBtnsUI* s = self.Get()) s->OnBtnFail();
        });
}

Button* RewardBtnsUI::rewardX2Btn() const {
    return _rewardX2Btn.Get();
}
Button* RewardBtnsUI::rewardBtn() const {
    return _rewardBtn.Get();
}
Button* RewardBtnsUI::failBtn() const {
    return _failBtn.Get();
}

void RewardBtnsUI::Start() {
    SetActive(_rewardX2Btn.Get(), false);
    SetActive(_rewardBtn.Get(), false);
    SetActive(_failBtn.Get(), false);
}

void RewardBtnsUI::Update() {
    // A negative value means no wait is running. With a delay of 2 and frames of 0.5 seconds, the
    // plain claim appears on the fourth update, when the value reaches 0.
    if (secondIn_ < 0.0f) return;
    secondIn_ -= Time::deltaTime();
    if (secondIn_ > 0.0f) return;
    secondIn_ = -1.0f;
    // The threefold claim can be made while the wait is still running, and the plain button must
    // not come back after it.
    if (!claiming_) SetActive(_rewardBtn.Get(), true);
}

void RewardBtnsUI::Show() {
    if (SessionResult::GetResult() == ESessionResult::Lose) {
        SetActive(_failBtn.Get(), true);
        return;
    }
    SetActive(_rewardX2Btn.Get(), true);
    // The threefold button shows at once and the plain one follows after the delay. A delay of
    // zero or less shows both together and leaves Update nothing to count.
    secondIn_ = _delaySecondShowRewardBtn;
    if (secondIn_ <= 0.0f) {
        secondIn_ = -1.0f;
        SetActive(_rewardBtn.Get(), true);
    }
}

// The common end of all claims. claiming_ is never cleared, so one instance pays once. `how` is
// kept by RoundLog as a pointer and must outlive the record, which string literals do.
void RewardBtnsUI::Pay(Button* from, int amount, const char* how, bool shower) {
    claiming_ = true;
    RoundLog::Claimed(how);
    const ESessionResult result = SessionResult::GetResult();
    // The closure holds only the text and the verdict, not this component, so it can run after the
    // last coin whatever has become of the buttons. The campaign moves on before the start screen
    // loads, so that screen finds the new opponent.
    auto finish = [how, result] {
        if (std::string_view(how) == "x3") {
            FacebookManager::Event("Got reward x2", OpponentName());
            FirebaseCustomEvents::LogLevelRewardClaimX2(OpponentName());
        }
        MoveCampaignOn(result);
        LoadScene::LoadStartScene(true);
    };
    Coins* coins = from && shower ? from->gameObject()->GetComponent<Coins>() : nullptr;
    if (!coins) {
        // A button without its shower still pays, all at once.
        if (amount > 0) {
            Money::Instance().Add(amount);
            RoundLog::Paid(amount);
        }
        finish();
        return;
    }
    // ShowCoins calls finish itself, at once for an amount of zero or less, so a loss worth
    // nothing still returns to the start screen.
    coins->ShowCoins(amount, from->transform(), finish);
}

void RewardBtnsUI::OnBtnReward() {
    if (claiming_) return;
    FirebaseCustomEvents::LogLevelRewardClaim(OpponentName());
    SetActive(_rewardX2Btn.Get(), false);
    SetActive(_rewardBtn.Get(), false);
    Pay(_rewardBtn.Get(), SessionResult::GetReward(), "x1");
}

void RewardBtnsUI::OnBtnFail() {
    if (claiming_) return;
    SetActive(_failBtn.Get(), false);
    Pay(_failBtn.Get(), SessionResult::GetReward(), "fail");
}

void RewardBtnsUI::ClaimAtOnce() {
    if (claiming_) return;
    SetActive(_rewardX2Btn.Get(), false);
    SetActive(_rewardBtn.Get(), false);
    SetActive(_failBtn.Get(), false);
    const bool lost = SessionResult::GetResult() == ESessionResult::Lose;
    if (!lost) FirebaseCustomEvents::LogLevelRewardClaim(OpponentName());
    // Without a source button Pay finds no shower, so the full amount is added and the scene
    // change requested within this call.
    Pay(nullptr, SessionResult::GetReward(), lost ? "fail" : "x1", false);
}

void RewardBtnsUI::GetReward() {
    if (claiming_) return;
    SetActive(_rewardX2Btn.Get(), false);
    SetActive(_rewardBtn.Get(), false);
    // The product is formed in 64 bits and then capped: a reward of 1,000,000,000 would triple
    // past the int range and pays 2,147,483,647 instead.
    const long long triple = 3LL * SessionResult::GetReward();
    Pay(_rewardX2Btn.Get(), static_cast<int>(triple > 2147483647 ? 2147483647 : triple), "x3");
}

void RewardBtnsUI::Refresh(bool enable) {
    ChangeInteractable(enable);
}

void RewardBtnsUI::ChangeInteractable(bool enable) {
    Button* button = _rewardX2Btn.Get();
    if (!button) return;
    button->SetInteractable(enable);
    // The image is tinted by hand with the button's own colours, so it matches the state just set.
    if (Image* image = _x2Image.Get())
        image->color = enable ? button->colors.normalColor : button->colors.disabledColor;
}

RewardUI::RewardUI(Text* valueRewardTxt, Text* descriptionTxt)
    : _descriptionTxt(descriptionTxt), _valueRewardTxt(valueRewardTxt) {}

void RewardUI::Start() {
    gameObject()->SetActive(false);
}

void RewardUI::ShowReward(int valueReward) {
    // Start hides this object, so showing a value has to switch it on again.
    gameObject()->SetActive(true);
    if (Text* t = _valueRewardTxt.Get()) t->SetText(std::to_string(valueReward));
}

void RewardUI::ShowReward(int valueReward, const std::string& description) {
    ShowReward(valueReward);
    if (Text* t = _descriptionTxt.Get()) t->SetText(description);
}

}  // namespace bw
