// A league logo in the league row: grows towards the centre, is tinted as selected within its
// own radius, and makes its league the current one when it comes to rest there.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "selection/IScalable.h"

namespace bw {

class Canvas;
class Image;
class LeagueSO;
class LeagueScrollerItems;
class ScrollersController;

struct CarouselColors {
    Color selectedColor = Color::White();
    Color unselectedColor{0.62f, 0.6f, 0.72f, 1.0f};
};

class LeagueScrollerItem : public Component, public IScalable {
  public:
    CarouselColors _colorSettings;
    Ref<Image> _leagueLogo;
    Ref<Canvas> _localCanvas;
    float _scaleFactor = 1.5f;
    int Index = 0;
    // The local canvas draws at this order plus one.
    int _baseOrder = 0;

    void AssignLeague(std::shared_ptr<LeagueSO> league);
    const std::shared_ptr<LeagueSO>& league() const { return _league; }
    // Stores the controller and makes this item's league its current one.
    void SetScrollController(ScrollersController* controller);
    // Moves the row two carousel units so that this item comes towards the centre; the
    // snapping then settles it.
    void AssignCurItem();

    void Scaling() override;
    float distance() const { return _distance; }
    float distanceChange() const { return _distanceChange; }
    Color curColor() const { return _curColor; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetSize();
    void CheckDistance();
    void SelectLeague();
    void RecolorImage();
    void SetupLocalCanvas();

    std::shared_ptr<LeagueSO> _league;
    Color _curColor{-1.0f, -1.0f, -1.0f, -1.0f};  // none applied yet
    float _centerX = 0.0f;
    float _distance = 0.0f;
    float _distanceChange = 0.0f;
    Ref<ScrollersController> _scrollersController;
    Ref<LeagueScrollerItems> _items;
};

// Half the world width of a rectangle's object, in carousel units.
float HalfWidthInUnits(const Component& rectOwner);
// Moves the parent row of `item` by `units` carousel units against the item's side, unless the
// item already stands at the centre.
void NudgeTowardsCentre(Component& item, float units);

}  // namespace bw
