// Mirrors an element on the left half of the screen so left-side parts face inward.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class Weight : public Component {
  protected:
    void Start() override;
};

}  // namespace bw
