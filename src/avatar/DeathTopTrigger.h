// The top zone's check: a body still pressed against it once flattened below 0.3 dies.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class DeathTopTrigger : public Component {
  public:
    // Fixed, whatever the avatar's own threshold says.
    static constexpr float kFlattenedScale = 0.3f;

  protected:
    void OnCollisionStay2D(const Collision2D& collision) override;
};

}  // namespace bw
