// A button that opens only once a given character (the league's first) has been beaten.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Button;
class PersonSO;

class ButtonFirstPerson : public Component {
  public:
    std::shared_ptr<PersonSO> _firstPerson;
    Ref<Button> _button;

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace bw
