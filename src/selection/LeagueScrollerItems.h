// The league row's registry: its items in the order they registered, and which is current.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class LeagueScrollerItem;

class LeagueScrollerItems : public Component {
  public:
    // Gives the item its index (the count so far) and appends it.
    void SetRegisteredScrollerItem(LeagueScrollerItem* item);

    LeagueScrollerItem* CurScrollerItem() const;
    void SetCurScrollerItem(LeagueScrollerItem* item);

    // The item after the current one (the first when none is current), none past the end.
    LeagueScrollerItem* GetNextScrollerItem() const;
    // The item before the current one (the first when none is current), none before the first.
    LeagueScrollerItem* GetPrevScrollerItem() const;

    int count() const { return static_cast<int>(_items.size()); }

  private:
    LeagueScrollerItem* At(int index) const;

    std::vector<Ref<LeagueScrollerItem>> _items;
    Ref<LeagueScrollerItem> _cur;
};

}  // namespace bw
