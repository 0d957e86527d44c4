// Dresses the bottom zone with the current opponent's league decoration on the first frame.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class DeathBottomController : public Component {
  protected:
    void Start() override;
};

}  // namespace bw
