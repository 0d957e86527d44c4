// Screen canvases in overlay passes of their own order: another overlay (an advert banner)
// draws between them, and pointer hits agree with what is on top.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw {
namespace {

class ColourRecorder : public NullRenderer {
  public:
    using NullRenderer::NullRenderer;
    void BeginFrame(Color clear) override {
        colours.clear();
        NullRenderer::BeginFrame(clear);
    }
    void DrawSprite(const SpriteDraw& d) override {
        colours.push_back(d.color);
        NullRenderer::DrawSprite(d);
    }
    std::vector<Color> colours;
};

// A full-screen canvas holding one plain picture of `colour`.
Canvas* Screen(const char* name, Color colour, int sortingOrder) {
    GameObject* go = CreateGameObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    RectTransform* picture = CreateUiObject(std::string(name) + "Picture", go->transform());
    picture->Stretch();
    picture->gameObject()->AddComponent<Image>("", colour);
    return canvas;
}

TEST(CanvasOverlayTest, ACanvasOfAHigherOverlayOrderDrawsAboveOverlaysInBetween) {
    ColourRecorder recorder;
    Graphics::SetRenderer(&recorder);
    {
        test::Harness h;
        const Color game = Color::Hex(0xff0000), banner = Color::Hex(0x00ff00),
                    cover = Color::Hex(0x0000ff);
        Screen("Game", game, 100);
        // Drawn later, though its sorting order is lower: its pass comes after the banner's.
        Canvas* top = Screen("Cover", cover, 0);
        top->SetOverlayOrder(600);
        const int bannerPass = Graphics::AddOverlay(500, [&](Renderer& r) {
            SpriteDraw d;
            d.color = banner;
            r.DrawSprite(d);
        });
        h.Frames(1);
        Graphics::RenderFrame();
        EXPECT_EQ(recorder.colours, (std::vector<Color>{game, banner, cover}));

        const RaycastResult hit = EventSystem::Raycast({270.0f, 480.0f});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject->name(), "CoverPicture") << "hits agree with the drawing";

        // Back in the first pass, the higher sorting order is on top again.
        top->SetOverlayOrder(Canvas::kOverlayOrder);
        Graphics::RenderFrame();
        EXPECT_EQ(recorder.colours, (std::vector<Color>{cover, game, banner}));
        EXPECT_EQ(EventSystem::Raycast({270.0f, 480.0f}).gameObject->name(), "GamePicture");
        Graphics::RemoveOverlay(bannerPass);
    }
    Graphics::SetRenderer(nullptr);
}

}  // namespace
}  // namespace bw
