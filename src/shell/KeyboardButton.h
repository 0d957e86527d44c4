// Enter presses the screen's primary button, so every screen works without a pointer.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class KeyboardButton : public Component {
  protected:
    void Update() override;
};

}  // namespace bw
