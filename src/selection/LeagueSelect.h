// A league item of a carousel row: clicking one that is not centred nudges the row by a step
// towards it.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class LeagueSelect : public Component {
  public:
    float _step = 2.0f;  // world units per click

    void Click();
};

}  // namespace bw
