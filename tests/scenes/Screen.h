// Rounds drawn by the real backend on the software renderer, for tests that look at pixels.
// The pictures are kept in the temp folder (bw_scenes_test/) for a look.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "support/Pixels.h"

namespace bw::test {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlRendererOptions o;
        o.headless = true;
        o.spriteCatalog = SpriteCatalog::DefaultFile();
        std::string error;
        sdl = SdlRenderer::Create(o, &error);
        ASSERT_NE(sdl, nullptr) << error;
        Graphics::SetRenderer(sdl.get());
        dir = std::filesystem::temp_directory_path() / "bw_scenes_test";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { Graphics::SetRenderer(nullptr); }

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

    // Draws the scene as it stands and reads the picture back.
    Surface Shot(const std::string& name) {
        Graphics::RenderFrame();
        const std::filesystem::path file = dir / name;
        EXPECT_TRUE(sdl->SaveScreenshot(file.string()));
        Surface img(IMG_Load(file.string().c_str()));
        EXPECT_NE(img, nullptr) << IMG_GetError();
        return img;
    }

    // How many pixels differ by more than `tolerance` in some channel.
    static int CountDifferent(SDL_Surface* a, SDL_Surface* b, int tolerance = 0) {
        int n = 0;
        for (int y = 0; y < a->h && y < b->h; ++y)
            for (int x = 0; x < a->w && x < b->w; ++x)
                if (!Near(At(a, x, y), At(b, x, y), tolerance)) ++n;
        return n;
    }

    std::unique_ptr<SdlRenderer> sdl;
    std::filesystem::path dir;
};

}  // namespace bw::test
