// Base of the UI components. It remembers whether the component is live (enabled on an active
// object) so the canvas walk can read that without climbing the hierarchy, and it names the
// role the walk gives the component.
#pragma once

#include "platform/core/Component.h"

namespace bw {

enum class UiRole { Other, RectTransform, Graphic, CanvasGroup, Mask, LayoutGroup };

class UiBehaviour : public Component {
  public:
    // True between OnEnable and OnDisable.
    bool IsLive() const { return live_; }
    virtual UiRole role() const { return UiRole::Other; }

  protected:
    // Overrides must call these.
    void OnEnable() override { live_ = true; }
    void OnDisable() override { live_ = false; }

  private:
    bool live_ = false;
};

}  // namespace bw
