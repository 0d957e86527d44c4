/*
 * Polls the league row each frame and shows an arrow only if there is an item on its side; without
 * a row both are hidden.
 */
#include "selection/ScrollingArrow.h"

#include "platform/core/GameObject.h"
#include "selection/LeagueScrollerItems.h"

namespace bw {

void ScrollingArrow::Update() {
    const LeagueScrollerItems* items = _scrollerItems.Get();
    const bool left = items && items->GetPrevScrollerItem();
    const bool right = items && items->GetNextScrollerItem();
    // SetActive is called only on a change, not every frame.
    if (GameObject* arrow = _leftArrow.Get(); arrow && arrow->activeSelf() != left)
        arrow->SetActive(left);
    if (GameObject* arrow = _rightArrow.Get(); arrow && arrow->activeSelf() != right)
        arrow->SetActive(right);
}

}  // namespace bw
