// Settles a vertical list once the finger lets go: the content's local height glides to that
// of the button it overlaps (the last one, when several do). Sits on the list's content.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bw {

class RectTransform;

class ScrollSnapping : public Component {
  public:
    float _snapSpeed = 0.2f;  // share of the way covered per frame

    // Bound to the list's begin-drag (true) and end-drag (false).
    void Scrolling(bool scrollValue) { _isScrolling = scrollValue; }
    void Scrolling();
    int elementId() const { return _elementId; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Routine Settle();

    std::vector<Ref<RectTransform>> _elementsOfContent;
    Ref<RectTransform> _contentRect;
    bool _isScrolling = false;
    int _elementId = 0;
    Vec2 _desiredVector;
};

}  // namespace bw
