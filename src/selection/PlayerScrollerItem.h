// A character's portrait in the character row: grows towards the centre, is tinted as selected
// within its own radius, shows the start-likes badge for beaten characters, and becomes the
// current character when it comes to rest there.
#pragma once

#include "platform/core/Object.h"
#include "selection/CarouselItem.h"
#include "selection/PersonUI.h"

namespace bw {

class Canvas;
class GameObject;
class RectMask;
class ScrollersController;
class Text;

// The container character items find among their parents.
class PlayerScrollerItems : public Component {};

class PlayerScrollerItem : public PersonUI, public CarouselItem<PlayerScrollerItem> {
  public:
    using PersonUI::PersonUI;

    Ref<GameObject> _StartLikes;
    Ref<Text> _startLikesCountTxt;

    bool IsAvailable() const;
    // Stores the controller and makes this item its current character.
    void SetScrollController(ScrollersController* controller);
    // Shows the badge with the effective start likes, or hides it.
    void AssignStartLikes(bool active);
    void AssignCurItem();
    // The portrait's parts take the row's tint; a character not yet beaten keeps its circle's
    // own colour, so its silhouette stays readable.
    void ApplyTint(Color color);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SelectPlayer();

    Ref<PlayerScrollerItems> _items;
};

}  // namespace bw
