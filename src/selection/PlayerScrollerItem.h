// A character's portrait in the character row: grows towards the centre, is tinted as selected
// within its own radius, shows the start-likes badge for beaten characters, and becomes the
// current character when it comes to rest there.
#pragma once

#include "platform/core/Object.h"
#include "selection/IScalable.h"
#include "selection/LeagueScrollerItem.h"
#include "selection/PersonUI.h"

namespace bw {

class Canvas;
class GameObject;
class RectMask;
class ScrollersController;
class Text;

// The container character items find among their parents.
class PlayerScrollerItems : public Component {};

class PlayerScrollerItem : public PersonUI, public IScalable {
  public:
    using PersonUI::PersonUI;

    CarouselColors _colorSettings;
    Ref<Canvas> _localCanvas;
    Ref<GameObject> _StartLikes;
    Ref<Text> _startLikesCountTxt;
    float _scaleFactor = 1.5f;
    int Index = 0;
    int _baseOrder = 0;  // the local canvas draws at this plus one, or plus two when centred

    bool IsAvailable() const;
    // Stores the controller and makes this item its current character.
    void SetScrollController(ScrollersController* controller);
    // Shows the badge with the effective start likes, or hides it.
    void AssignStartLikes(bool active);
    void AssignCurItem();

    void Scaling() override;
    float distance() const { return _distance; }
    float distanceChange() const { return _distanceChange; }
    Color curColor() const { return _curColor; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void CheckDistance();
    void RecolorImage();
    void SelectPlayer();
    void SetupLocalCanvas();

    Color _curColor{-1.0f, -1.0f, -1.0f, -1.0f};
    float _centerX = 0.0f;
    float _distance = 0.0f;
    float _distanceChange = 0.0f;
    Ref<ScrollersController> _scrollersController;
    Ref<PlayerScrollerItems> _items;
};

}  // namespace bw
