// The league row's arrows: each shows while there is a league that way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class GameObject;
class LeagueScrollerItems;

class ScrollingArrow : public Component {
  public:
    Ref<GameObject> _leftArrow;
    Ref<GameObject> _rightArrow;
    Ref<LeagueScrollerItems> _scrollerItems;

  protected:
    void Update() override;
};

}  // namespace bw
