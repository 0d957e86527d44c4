// Base of the UI components. It remembers whether the component is live (enabled on an active
// object) so the canvas walk can read that without climbing the hierarchy, and it names the
// role the walk gives the component.
#pragma once

#include "platform/core/Component.h"

namespace bw {

enum class UiRole { Other, RectTransform, Graphic, CanvasGroup, Mask, LayoutGroup };

class UiBehaviour;
// Tells the canvases above a graphic that it went live or stopped (Canvas.cpp).
void GraphicLiveChanged(const UiBehaviour* graphic);

class UiBehaviour : public Component {
  public:
    UiBehaviour() { family_ = Family::Ui; }
    // True between OnEnable and OnDisable.
    bool IsLive() const { return live_; }
    virtual UiRole role() const { return UiRole::Other; }
    // Changes whenever any UI component goes live or stops.
    static uint64_t liveVersion() { return liveVersion_; }

  protected:
    // Overrides must call these.
    void OnEnable() override {
        live_ = true;
        ++liveVersion_;
        UiChangedAt(transform());
        if (role() == UiRole::Graphic) GraphicLiveChanged(this);
    }
    void OnDisable() override {
        live_ = false;
        ++liveVersion_;
        UiChangedAt(transform());
        if (role() == UiRole::Graphic) GraphicLiveChanged(this);
    }

  private:
    bool live_ = false;
    static inline uint64_t liveVersion_ = 0;
};

}  // namespace bw
