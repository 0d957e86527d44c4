// A control that raises onClick when the pointer is pressed and released on it, while it is
// interactable (its own flag and every canvas group above it).
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace bw {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    // Clicks as the pointer would (keyboard, automation); false when not live or interactable.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

  protected:
    void OnDestroy() override;  // the button owns onClick and clears it
};

}  // namespace bw
