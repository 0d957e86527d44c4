/*
 * Steps through a row by index arithmetic: registering stamps an item with its place in the list,
 * and the current item's neighbours are found from that stamp, a step off either end giving null.
 */
#include "selection/LeagueScrollerItems.h"

#include "selection/LeagueScrollerItem.h"

namespace bw {

void LeagueScrollerItems::SetRegisteredScrollerItem(LeagueScrollerItem* item) {
    if (!item) return;
    // Taken before the append: with two items held, the new one gets 2, the slot it is about to
    // fill.
    item->Index = count();
    _items.emplace_back(item);
}

LeagueScrollerItem* LeagueScrollerItems::CurScrollerItem() const {
    return _cur.Get();
}

void LeagueScrollerItems::SetCurScrollerItem(LeagueScrollerItem* item) {
    _cur = item;
}

LeagueScrollerItem* LeagueScrollerItems::At(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return _items[static_cast<size_t>(index)].Get();
}

LeagueScrollerItem* LeagueScrollerItems::GetNextScrollerItem() const {
    const LeagueScrollerItem* cur = _cur.Get();
    return cur ? At(cur->Index + 1) : At(0);
}

LeagueScrollerItem* LeagueScrollerItems::GetPrevScrollerItem() const {
    const LeagueScrollerItem* cur = _cur.Get();
    return cur ? At(cur->Index - 1) : At(0);
}

}  // namespace bw
