// The losing side's portrait: grows a little, to 1.2 times its size, then sulks.
#pragma once

#include "outcome/AStateOpponentFinish.h"

namespace bw {

class Loser : public AStateOpponentFinish {
  public:
    static constexpr float kScale = 1.2f;
    static constexpr float kDuration = 1.0f;

    void Animate() override;
};

}  // namespace bw
