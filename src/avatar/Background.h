// The round's backdrop: the current opponent's league picture, or the authored one.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class Background : public Component {
  protected:
    void Start() override;
};

}  // namespace bw
