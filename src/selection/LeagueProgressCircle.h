// One circle of the league's progress row: a beaten character, the opponent of the next round,
// one still ahead, and the boss's crown over whichever of those the last one is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class LeagueProgressCircle : public Component {
  public:
    Ref<GameObject> defeat;
    Ref<GameObject> current;
    Ref<GameObject> next;
    Ref<GameObject> boss;

    void Show(bool isDefeated, bool isBoss, bool isCurrent);
};

}  // namespace bw
