// The idle animation of a character item: plays while the item is the centred character and
// the player has beaten it.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Object.h"

namespace bw {

class PlayerScrollerItem;
class ScrollersController;

class PersonsUISMB : public StateMachineBehaviour {
  public:
    static constexpr const char* IDLE = "Idle";

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) override;

  private:
    Ref<PlayerScrollerItem> _playerScrollerItem;
    Ref<ScrollersController> _scrollersController;
};

}  // namespace bw
