/*
 * Looks for a direct touch screen among SDL's touch devices, unless a test has forced the answer.
 */
#include "platform/core/Device.h"

#include <SDL.h>

namespace bw::Device {

namespace {
// 0 or 1 is a forced answer that skips SDL.
int g_forced = -1;  // -1: ask SDL
}

bool HasTouchScreen() {
    if (g_forced >= 0) return g_forced == 1;
    const int count = SDL_GetNumTouchDevices();
    for (int i = 0; i < count; ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

void SetTouchScreenForTests(bool touch) {
    g_forced = touch ? 1 : 0;
}

void ClearTouchScreenForTests() {
    g_forced = -1;
}

}  // namespace bw::Device
