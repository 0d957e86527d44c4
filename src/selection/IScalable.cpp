/*
 * Converts a component's world position into the root canvas's space, so that nested canvases and
 * canvas scale do not affect the result; 260 canvas units to the right give 2.
 */
#include "selection/IScalable.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

float CarouselX(const Component& component) {
    const RectTransform* rect = RectTransform::Of(component.gameObject());
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas) return 0.0f;
    const Vec2 world = component.transform()->position().xy();
    return canvas->transform()->InverseTransformPoint(world).x / kCarouselUnit;
}

}  // namespace bw
