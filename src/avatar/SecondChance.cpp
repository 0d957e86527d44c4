/*
 * Freezes the round for the offer and thaws it on the way out. StartSecondChance shows the
 * content, sets the time scale to 0 and fires "Open". OnBtnSkip and SMBSecondChance then end the
 * round, while GetReward lets it go on, and all three put the time scale back to 1.
 */
#include "avatar/SecondChance.h"

#include "avatar/PauseController.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scoring/EndSession.h"
#include "scoring/RoundReport.h"
#include "shell/LoadScene.h"
#include "shell/ads/AdMobManager.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
// The view points into the character's own name, so use it at once and don't store it.
std::string_view OpponentName() {
    auto opponent = StateGame::opponent();
    return opponent && opponent->personData ? std::string_view(opponent->personData->name) : "";
}
}  // namespace

void SecondChance::Awake() {
    if (!AdMobManager::RewardedIsReady()) {
        Destroy(gameObject());
        return;
    }
    _pauseController = FindObjectOfType<PauseController>(true);
    _animator = gameObject()->GetComponent<Animator>();
}

void SecondChance::Start() {
    ShowContent(false);
}

// Switches the children and not this object, so the component stays active while its panel is
// hidden.
void SecondChance::ShowContent(bool shown) {
    for (Transform* child : transform()->children())
        child->gameObject()->SetActive(shown);
}

void SecondChance::StartSecondChance() {
    _open = true;
    RoundReport::Last().secondChance = "offered";
    ShowContent(true);
    if (PauseController* pause = _pauseController.Get()) pause->SetEnabled(false);
    Time::SetTimeScale(0.0f);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("Open");
}

void SecondChance::OnBtnSkip() {
    FirebaseCustomEvents::LogSecondChanceSkip(OpponentName());
    RoundReport::Last().Declined();
    _open = false;
    if (Animator* animator = _animator.Get()) animator->SetTrigger("Close");
    Time::SetTimeScale(1.0f);
    EndSession::End();
}

void SecondChance::GetReward() {
    FacebookManager::Event("Second chance", OpponentName());
    FirebaseCustomEvents::LogSecondChanceTake(OpponentName());
    RoundReport::Last().secondChance = "taken";
    _open = false;
    ShowContent(false);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("Close");
    if (PauseController* pause = _pauseController.Get()) pause->SetEnabled(true);
    Time::SetTimeScale(1.0f);
    // Listeners run once time and the pause controller are restored, and before Destroy, since
    // OnDestroy empties their list.
    OnSecondChance.Invoke();
    Destroy(gameObject());
}

// The list is static and would outlive the panel if it weren't emptied here.
void SecondChance::OnDestroy() {
    OnSecondChance.Clear();
}

void SMBSecondChance::OnStateEnter(Animator&, const AnimatorStateInfo&) {
    RoundReport::Last().Declined();
    Time::SetTimeScale(1.0f);
    LoadScene::LoadSceneByIndex(kSceneResult, true);
}

}  // namespace bw
