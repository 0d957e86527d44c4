// A league logo in the league row: grows towards the centre, is tinted as selected within its
// own radius, and makes its league the current one when it comes to rest there.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "selection/CarouselItem.h"

namespace bw {

class Canvas;
class Image;
class LeagueSO;
class LeagueScrollerItems;
class ScrollersController;

class LeagueScrollerItem : public Component, public CarouselItem<LeagueScrollerItem> {
  public:
    Ref<Image> _leagueLogo;

    void AssignLeague(std::shared_ptr<LeagueSO> league);
    const std::shared_ptr<LeagueSO>& league() const { return _league; }
    // Stores the controller and makes this item's league its current one.
    void SetScrollController(ScrollersController* controller);
    // Moves the row two carousel units so that this item comes towards the centre; the
    // snapping then settles it.
    void AssignCurItem();

    // The logo takes the row's tint.
    void ApplyTint(Color color);

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetSize();
    void SelectLeague();

    std::shared_ptr<LeagueSO> _league;
    Ref<LeagueScrollerItems> _items;
};

// Half the world width of a rectangle's object, in carousel units.
float HalfWidthInUnits(const Component& rectOwner);
// Moves the parent row of `item` by `units` carousel units against the item's side, unless the
// item already stands at the centre.
void NudgeTowardsCentre(Component& item, float units);

}  // namespace bw
