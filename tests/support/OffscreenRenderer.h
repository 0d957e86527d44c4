// The real SDL renderer on the offscreen driver with the game's sprites, for tests that draw
// a screen and read its pixels back.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"

namespace bw::test {

inline std::unique_ptr<SdlRenderer> OffscreenRenderer(std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlRendererOptions o;
    o.headless = true;
    o.spriteCatalog = SpriteCatalog::DefaultFile();
    return SdlRenderer::Create(o, error);
}

}  // namespace bw::test
