// Holds a horizontal panel's page position: it moves the panel only when told to, and notes
// in the log when the panel has moved on by a whole page.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class RectTransform;
class ScrollRect;

class SnapUI : public Component {
  public:
    Ref<RectTransform> _scrollPanel;
    Ref<ScrollRect> _rectPanel;
    float _sensitivity = 50.0f;
    float _snapSpeed = 2000.0f;

    void ChangeScrollPos(float currentPos);
    void Draggin(bool value);
    float step() const { return _step; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    bool _draggin = false;
    int _direction = 0;
    float _step = 0.0f;
    float _prevPos = 0.0f;
    float _destination = 0.0f;
    float _snappingDistance = 0.0f;
};

}  // namespace bw
