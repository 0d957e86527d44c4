// Enter presses the screen's primary button, so every screen works without a pointer. Only a
// button a press could reach answers: one under an open panel is shielded by the panel, so
// Enter presses the topmost panel's button alone. While the keyboard focus shows its ring,
// Enter belongs to the focused control instead. The button is also where the focus starts.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class KeyboardButton : public Component {
  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace bw
