// Reading pixels of a rendered frame in tests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

namespace bw::test {

struct Pixel {
    int r, g, b;
};

// Reads a whole Uint32 at the byte offset, so the surface needs 32-bit pixels and x and y must lie
// inside it; alpha is dropped.
inline Pixel At(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * s->format->BytesPerPixel), s->format, &r,
                &g, &b, &a);
    return {r, g, b};
}

// Each channel is judged alone, bounds included: with tolerance 2, 10 matches 12 but not 13.
inline bool Near(Pixel p, Pixel q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

}  // namespace bw::test
