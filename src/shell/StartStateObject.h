// Hides or removes its object as soon as the scene starts, so authored helpers stay out of
// sight until other code shows them.
#pragma once

#include "platform/core/Component.h"

namespace bw {

enum class EStartState : int { Destroy = 0, Disable = 1 };

class StartStateObject : public Component {
  public:
    explicit StartStateObject(EStartState state = EStartState::Disable) : _state(state) {}
    EStartState _state;

  protected:
    void Awake() override;
};

}  // namespace bw
