// Pages a horizontal panel by whole steps: a drag of more than half a page turns the page in
// the drag's direction, a shorter one glides back. Pages are square: a step is the panel's
// height. Positions are canvas units from the screen's centre.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class RectTransform;
class ScrollRect;

class HorizontalSnap : public Component {
  public:
    Ref<RectTransform> _scrollPanel;
    Ref<ScrollRect> _rectPanel;
    float _sensitivity = 50.0f;  // the panel waits while faster than this
    float _snapSpeed = 2000.0f;  // canvas units per second

    void Initialization();
    // Bound to the scroll view's begin-drag (true) and end-drag (false).
    void Draggin(bool value) { _draggin = value; }
    // Puts the panel at -posX at once and makes it the current page.
    void ChangeScrollPosX(float posX);
    // The same, turned towards the page posX points at: unless `even`, half a step further.
    void ChangeScrollPosX(float posX, bool even);

    int direction() const { return _direction; }
    float step() const { return _step; }
    float destinationX() const { return _destinationX; }
    // The panel's x.
    float PanelX() const;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Check();
    void Rolling();
    void SetPanelX(float x);

    bool _draggin = false;
    int _direction = 0;
    float _step = 0.0f;
    float _prevPosX = 0.0f;
    float _destinationX = 0.0f;
    float _snappingDistance = 0.0f;
};

}  // namespace bw
