#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cstdint>

namespace bw {

WindowSize FitWindow(WindowSize usable, WindowSize remembered, WindowSize viewport) {
    if (viewport.w <= 0 || viewport.h <= 0) viewport = {9, 16};
    const bool known = usable.w > 0 && usable.h > 0;
    const bool rememberedOk = remembered.w > 0 && remembered.h > 0;
    if (!known) return rememberedOk ? remembered : viewport;
    // A screen smaller than the frame still gets a window: the smallest legible one, or less.
    const WindowSize room{std::max(1, usable.w - kWindowFrameWidth),
                          std::max(1, usable.h - kWindowFrameHeight)};
    const WindowSize floor{std::min(kMinWindow.w, room.w), std::min(kMinWindow.h, room.h)};
    if (rememberedOk)
        return {std::clamp(remembered.w, floor.w, room.w),
                std::clamp(remembered.h, floor.h, room.h)};
    // 64-bit products: a display size times a viewport size may pass an int.
    int64_t h = room.h;
    if (h * viewport.w > int64_t{room.w} * viewport.h)
        h = int64_t{room.w} * viewport.h / viewport.w;
    const int64_t w = h * viewport.w / viewport.h;
    return {static_cast<int>(std::max<int64_t>(1, w)), static_cast<int>(std::max<int64_t>(1, h))};
}

}  // namespace bw
