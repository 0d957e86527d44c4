// Rounds drawn by the real backend on the software renderer, for tests that look at pixels.
// The pictures are kept in the temp folder (bw_scenes_test/) for a look.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/ui/RectTransform.h"
#include "support/OffscreenRenderer.h"
#include "support/Pixels.h"

namespace bw::test {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        sdl = OffscreenRenderer(&error);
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

    // Where `rect` lands in a picture of `shot`'s size: left, top, right, bottom in pixels,
    // for a rectangle under the screen canvas `canvas`.
    struct PixelBox {
        float left, top, right, bottom;
    };
    static PixelBox PixelsOf(RectTransform* canvas, RectTransform* rect, SDL_Surface* shot) {
        canvas->ForceUpdate();
        Vec2 c[4], r[4];
        canvas->GetWorldCorners(c);
        rect->GetWorldCorners(r);
        const float sx = static_cast<float>(shot->w) / (c[2].x - c[0].x);
        const float sy = static_cast<float>(shot->h) / (c[2].y - c[0].y);
        PixelBox box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vec2& p : r) {
            box.left = std::min(box.left, (p.x - c[0].x) * sx);
            box.right = std::max(box.right, (p.x - c[0].x) * sx);
            box.top = std::min(box.top, (c[2].y - p.y) * sy);
            box.bottom = std::max(box.bottom, (c[2].y - p.y) * sy);
        }
        return box;
    }

    std::unique_ptr<SdlRenderer> sdl;
    std::filesystem::path dir;
};

}  // namespace bw::test
