// A value between minValue and maxValue shown by a fill image and an optional handle, set by
// code or by pressing and dragging along the bar. A fill image of type Filled shows the value
// as its fill amount; any other fill image is stretched by its anchors inside its parent (the
// fill area). onValueChanged fires when the value changes, except through
// SetValueWithoutNotify. The slider takes the drag itself, so one inside a scroll list moves
// the slider, not the list.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace bw {

class Image;
class RectTransform;

class Slider : public Selectable, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    Image* fillImage() const { return fill_.Get(); }
    void SetFillImage(Image* image);
    RectTransform* handle() const { return handle_.Get(); }
    void SetHandle(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    RectTransform* DragArea() const;
    int axis() const;
    bool reversed() const;

    Direction direction_ = Direction::LeftToRight;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<Image> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace bw
