// The event system keeps what a still pointer is over without hit-testing again, yet hovers,
// clicks and leaves exactly as the pointer and the screen say; and canvas passes keep their
// order through the changes that move canvases between passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Records what the pointer does to its object.
struct Target : UiBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override {
        log->push_back(gameObject()->name() + " in");
    }
    void OnPointerExit(PointerEventData&) override {
        log->push_back(gameObject()->name() + " out");
    }
    void OnPointerClick(PointerEventData&) override {
        log->push_back(gameObject()->name() + " click");
    }
};

class StillPointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Graphics::SetRenderer(&renderer_);
        harness_ = std::make_unique<test::Harness>();
        CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        canvas_ = CreateGameObject("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
        Input::Reset();
    }
    // A 200x200 box (canvas units) centred at `pos`; the canvas maps 1080x1920 onto 540x960.
    GameObject* Box(const char* name, Vec2 pos) {
        RectTransform* rt = CreateUiObject(name, canvas_->transform());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition(pos);
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Target>()->log = &log_;
        return rt->gameObject();
    }
    void Frame() { harness_->Frames(1); }

    NullRenderer renderer_{540, 960};
    std::unique_ptr<test::Harness> harness_;
    Canvas* canvas_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(StillPointerTest, HoverAndClicksFollowThePointerAndWhatItIsOver) {
    GameObject* a = Box("A", {0, 0});
    Frame();
    const Vec2 centre{270, 480}, aside{270, 880};
    Input::FeedPointerMove(centre);
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"A in"}));

    // Still pointer, frames go by: nothing new.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(log_.size(), 1u);

    // A tap where it rests clicks.
    Input::FeedPointerDown(centre);
    Frame();
    Input::FeedPointerUp(centre);
    Frame();
    EXPECT_EQ(log_.back(), "A click");

    // The object under a still pointer goes and comes back: the pointer is over it again.
    log_.clear();
    a->SetActive(false);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    a->SetActive(true);
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"A in"}));

    // Moving away and back hovers again.
    log_.clear();
    Input::FeedPointerMove(aside);
    Frame();
    Input::FeedPointerMove(centre);
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"A out", "A in"}));
}

TEST_F(StillPointerTest, ACanvasAppearingUnderAStillPointerTakesTheHover) {
    Box("Below", {0, 0});
    Input::FeedPointerMove({270, 480});
    Frame();
    Canvas* top = CreateGameObject("Top")->AddComponent<Canvas>();
    top->sortingOrder = 1;
    RectTransform* rt = CreateUiObject("Cover", top->transform());
    rt->Stretch();
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Target>()->log = &log_;
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"Below in", "Below out", "Cover in"}));
}

TEST_F(StillPointerTest, IsPointerOverUiAnswersForTheCurrentScreen) {
    GameObject* a = Box("A", {0, 0});
    Input::FeedPointerMove({270, 480});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Destroy(a);
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "a destroyed object takes no hits";
}

// Passes bottom first by the same rules as before any caching: world and camera canvases,
// then overlays, by sorting layer, order and creation.
TEST_F(StillPointerTest, CanvasPassesKeepTheirOrderWhenCanvasesMoveBetweenPasses) {
    auto pass = [](const char* name, int layer, int order, Transform* parent = nullptr) {
        GameObject* go = CreateGameObject(name, parent);
        auto* c = go->AddComponent<Canvas>();
        c->sortingLayer = layer;
        c->sortingOrder = order;
        return c;
    };
    Canvas* high = pass("High", 0, 5);
    Canvas* low = pass("Low", 0, -1);
    pass("Layered", 1, -10);
    Canvas* world = pass("World", 0, 100);
    world->renderMode = RenderMode::WorldSpace;
    Canvas* nested = pass("Nested", 0, 50, high->transform());
    Canvas* raised = pass("Raised", 0, 2, low->transform());
    raised->overrideSorting = true;
    auto names = [] {
        std::vector<Canvas*> out;
        Canvas::CollectPasses(out);
        std::vector<std::string> n;
        for (Canvas* c : out)
            n.push_back(c->gameObject()->name());
        return n;
    };
    using Names = std::vector<std::string>;
    // "Canvas" from the fixture: overlay, order 0, made first.
    EXPECT_EQ(names(), (Names{"World", "Low", "Canvas", "Raised", "High", "Layered"}));
    nested->transform()->SetParent(nullptr);
    EXPECT_EQ(names(), (Names{"World", "Low", "Canvas", "Raised", "High", "Nested", "Layered"}))
        << "a canvas moved out of another draws its own pass";
    raised->transform()->SetParent(high->transform());
    EXPECT_EQ(nested->rootCanvas(), nested);
    EXPECT_EQ(raised->rootCanvas(), high);
    EXPECT_EQ(names(), (Names{"World", "Low", "Canvas", "Raised", "High", "Nested", "Layered"}));
    high->SetEnabled(false);
    EXPECT_EQ(raised->parentCanvas(), nullptr) << "a disabled canvas is no parent";
    EXPECT_EQ(names(), (Names{"World", "Low", "Canvas", "Raised", "Nested", "Layered"}));
    nested->transform()->SetParent(world->transform());
    EXPECT_EQ(nested->effectiveMode(), RenderMode::WorldSpace) << "it takes its new root's mode";
    EXPECT_EQ(names(), (Names{"World", "Low", "Canvas", "Raised", "Layered"}));
}

}  // namespace
}  // namespace bw
