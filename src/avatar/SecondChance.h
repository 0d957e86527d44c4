// The second chance after a death: a panel that freezes the round and offers a rewarded
// video; watched to the end, the round goes on with a fresh feed and a new avatar. Without a
// rewarded video ready when the round starts, the panel removes itself and a death is final.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/ads/IAdvertisingActions.h"

namespace bw {

class Animator;
class PauseController;

class SecondChance : public Component, public IAdvertisingActions {
  public:
    // Raised when the player has earned the second chance; cleared with the panel, so a
    // finished round's listeners never reach the next one.
    static inline Event<> OnSecondChance;

    // From the avatar's end of death.
    void StartSecondChance();
    void OnBtnSkip();

    void StartVideo() override {}
    void GetReward() override;
    void Refresh(bool) override {}

    bool isOpen() const { return _open; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowContent(bool shown);

    Ref<PauseController> _pauseController;
    Ref<Animator> _animator;
    bool _open = false;
};

// On the state reached when the offer runs out: the round ends.
class SMBSecondChance : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
};

}  // namespace bw
