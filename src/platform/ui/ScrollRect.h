// A scroll view: the content rectangle (a child of the viewport) follows the finger, keeps
// gliding after release with inertia, and with Elastic movement is pulled back when dragged past
// its edges (with rubber-band resistance while dragging). Clamped stops at the edges; Unrestricted
// never pulls back. Content smaller than the viewport rests where its pivot puts it. Motion runs
// in LateUpdate on unscaled time, so lists scroll while the game is paused. Add a RectMask to the
// viewport to clip the content.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBehaviour.h"

namespace bw {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the pull back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Content units one wheel notch moves over the viewport; 0 leaves the wheel alone. A view
    // that scrolls one way only takes either wheel axis as its own.
    float scrollSensitivity = 0.0f;

    Event<Vec2> onValueChanged;  // normalised position, when the content moved
    Event<> onBeginDrag;
    Event<> onEndDrag;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The clipping rectangle the content moves in; by default the scroll view's own.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 at the left/bottom end, 1 at the right/top end, per axis.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // The resistance while dragging `overStretching` past an edge of a view `viewSize` long.
    static float RubberDelta(float overStretching, float viewSize);
    // A critically damped approach to `target` (velocity carried in `velocity`).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float dt);

  protected:
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void ApplyWheel();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStart_;
    bool hasPrevious_ = false;
    Vec2 prevPosition_;
    Bounds prevView_;
    Bounds prevContent_;
};

}  // namespace bw
