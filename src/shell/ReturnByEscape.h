// The back button: Esc on a desktop, the system back button on a phone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class ReturnByEscape : public Component {
  public:
    Event<> OnEscape;

  protected:
    void Update() override;
    void OnDestroy() override { OnEscape.Clear(); }
};

}  // namespace bw
