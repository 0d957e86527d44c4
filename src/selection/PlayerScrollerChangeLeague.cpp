/*
 * Compares the content's horizontal position with two limits each frame and steps to the previous
 * league past the right limit, to the next past the left one. The step disables the scroll view,
 * and the following Update enables it again.
 */
#include "selection/PlayerScrollerChangeLeague.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/LeagueScrollerItem.h"
#include "selection/LeagueScrollerItems.h"
#include "selection/PlayerScrollerItem.h"

namespace bw {

void PlayerScrollerChangeLeague::ChangeLeague(LeagueScrollerItem* item) {
    if (!item) return;
    if (ScrollRect* view = _scrollView.Get()) view->SetEnabled(false);
    item->AssignCurItem();
}

void PlayerScrollerChangeLeague::EnableScrollView() {
    if (ScrollRect* view = _scrollView.Get(); view && !view->enabled()) view->SetEnabled(true);
}

void PlayerScrollerChangeLeague::ChangePlayer(PlayerScrollerItem* item) {
    if (item) item->AssignCurItem();
}

void PlayerScrollerChangeLeague::Update() {
    // Runs before the null checks, so a view disabled in the last frame comes back even when the
    // content or league row is missing.
    EnableScrollView();
    RectTransform* content = _content.Get();
    LeagueScrollerItems* leagues = _leagueItems.Get();
    if (!content || !leagues) return;
    const float width = content->rect().w;
    // The limits follow the width: 1000 wide with a delta of 100 gives 400 and -400.
    if (std::abs(width - _width) > 0.1f) {
        _width = width;
        _centerForNext = width * 0.5f - _delta;
        _centerForPrev = -(width * 0.5f - _delta);
    }
    const float x = content->anchoredPosition().x;
    if (x >= _centerForNext)
        ChangeLeague(leagues->GetPrevScrollerItem());
    else if (x <= _centerForPrev)
        ChangeLeague(leagues->GetNextScrollerItem());
}

}  // namespace bw
