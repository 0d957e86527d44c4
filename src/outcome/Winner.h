// The winning side's portrait: grows to one and a half times its size, then cheers.
#pragma once

#include "outcome/AStateOpponentFinish.h"

namespace bw {

class Winner : public AStateOpponentFinish {
  public:
    static constexpr float kScale = 1.5f;
    static constexpr float kDuration = 1.0f;

    void Animate() override;
};

}  // namespace bw
