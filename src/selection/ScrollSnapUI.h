// Pulls the carousel item nearest the centre into the centre once the row has slowed down,
// and cancels the scroll view's inertia while it pulls. Sits on a rectangle centred on the
// carousel: items within half its width are pulled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class IScalable;
class RectTransform;
class ScrollRect;

class ScrollSnapUI : public Component {
  public:
    Ref<ScrollRect> _scrollView;
    Ref<RectTransform> _content;
    float _snapForce = 0.2f;      // share of the remaining distance covered per frame
    float _maxVelocity = 400.0f;  // canvas units per second: faster rows glide on

    // Bound to the scroll view's begin-drag (true) and end-drag (false).
    void Drag(bool value) { _isDrag = value; }
    bool isDrag() const { return _isDrag; }
    // Carousel units; measured on the first frame.
    float snapDistance() const { return _snapDistance; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float _snapDistance = 0.0f;
    bool _isDrag = false;
    std::vector<IScalable*> _components;  // found afresh each frame; capacity kept
    ListenerToken beginToken_ = 0;
    ListenerToken endToken_ = 0;
};

}  // namespace bw
