// Moves its object steadily along its own up axis, in world units per scaled second.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class SimpleMoveUp : public Component {
  public:
    explicit SimpleMoveUp(int speed = 1) : _speed(speed) {}
    int _speed;

  protected:
    void Update() override;
};

}  // namespace bw
