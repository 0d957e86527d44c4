/*
 * Finds the character item and the carousel when the animator enters the state, then writes the
 * idle flag on each state update, so a change of centred character or availability is picked up
 * without any event.
 */
#include "selection/PersonsUISMB.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "selection/PlayerScrollerItem.h"
#include "selection/ScrollersController.h"

namespace bw {

void PersonsUISMB::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (!_playerScrollerItem.Get())
        _playerScrollerItem = animator.gameObject()->GetComponent<PlayerScrollerItem>();
    if (!_scrollersController.Get()) _scrollersController = ScrollersController::Instance();
}

void PersonsUISMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo&) {
    const PlayerScrollerItem* item = _playerScrollerItem.Get();
    const ScrollersController* controller = _scrollersController.Get();
    // A missing item or controller counts as not idle.
    const bool idle = item && controller && controller->CurPlayer() == item && item->IsAvailable();
    animator.SetBool(IDLE, idle);
}

}  // namespace bw
