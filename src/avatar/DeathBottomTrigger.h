// The bottom zone: the avatar falling into it dies; anything else passes.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class DeathBottomTrigger : public Component {
  protected:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace bw
