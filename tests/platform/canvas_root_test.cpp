// A screen canvas leaves its root alone while nothing it places it from changed, and any change
// of those inputs still moves the root, and what it holds on the screen, in the same frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw {
namespace {

class CanvasRootTest : public ::testing::Test {
  public:
    void SetUp() override {
        Graphics::SetRenderer(&portrait_);
        harness_ = std::make_unique<test::Harness>();
        canvas_ = CreateGameObject("Canvas")->AddComponent<Canvas>();
        box_ = CreateUiObject("Box", canvas_->transform());
        box_->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});  // bottom left corner
        box_->SetSizeDelta({200, 200});
        box_->SetAnchoredPosition({100, 100});
        box_->gameObject()->AddComponent<Image>();
        harness_->Frames(3);
    }
    void TearDown() override {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
    }
    // The box's centre in viewport pixels.
    Vec2 BoxCentre() const { return Canvas::TransformToScreen(box_->transform()).Apply({0, 0}); }

    NullRenderer portrait_{540, 960};
    NullRenderer wide_{960, 540};
    std::unique_ptr<test::Harness> harness_;
    Canvas* canvas_ = nullptr;
    RectTransform* box_ = nullptr;
};

TEST_F(CanvasRootTest, EveryInputOfTheRootReachesTheScreenInItsFrame) {
    struct Case {
        const char* what;
        std::function<void(CanvasRootTest&)> change;
        Vec2 viewport;
        float scale;  // viewport pixels per canvas unit after the change
    };
    const Case cases[] = {
        {"nothing", [](CanvasRootTest&) {}, {540, 960}, 0.5f},
        {"the viewport",
         [](CanvasRootTest& t) { Graphics::SetRenderer(&t.wide_); },
         {960, 540},
         0.5f},
        {"the reference resolution",
         [](CanvasRootTest& t) {
             t.canvas_->referenceResolution = {540, 960};
         },
         {540, 960},
         1.0f},
        {"constant pixel size",
         [](CanvasRootTest& t) {
             t.canvas_->scaleMode = CanvasScaleMode::ConstantPixelSize;
             t.canvas_->constantScaleFactor = 2.0f;
         },
         {540, 960},
         2.0f},
        {"the root moved from outside",
         [](CanvasRootTest& t) {
             t.canvas_->transform()->SetLocalPosition({10, 20, 0});
             t.canvas_->transform()->SetLocalScale({3, 3, 1});
         },
         {540, 960},
         0.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        k.change(*this);
        harness_->Frames(1);
        const Transform* root = canvas_->transform();
        // The root's pivot (the middle) sits at the viewport's middle, y up; the box's centre
        // is 100 units from the bottom left corner, y down on the screen.
        EXPECT_EQ(root->localPosition(), (Vec3{k.viewport.x * 0.5f, k.viewport.y * 0.5f, 0}));
        EXPECT_EQ(root->localScale(), (Vec3{k.scale, k.scale, 1}));
        EXPECT_EQ(canvas_->size(), k.viewport / k.scale);
        const Vec2 centre = BoxCentre();
        EXPECT_FLOAT_EQ(centre.x, 100.0f * k.scale);
        EXPECT_FLOAT_EQ(centre.y, k.viewport.y - 100.0f * k.scale);
    }
}

// The scaler's own fields are read again every frame, also those that change the scale only
// when the viewport's shape differs from the reference's.
TEST_F(CanvasRootTest, AScalerFieldChangedAloneRescalesTheRootInItsFrame) {
    Graphics::SetRenderer(&wide_);
    harness_->Frames(2);
    const float before = canvas_->transform()->localScale().x;
    struct Case {
        const char* what;
        std::function<void(Canvas&)> change;
    };
    const Case cases[] = {
        {"the match", [](Canvas& c) { c.matchWidthOrHeight = 0.0f; }},
        {"the match back", [](Canvas& c) { c.matchWidthOrHeight = 0.5f; }},
        {"the reference width", [](Canvas& c) { c.referenceResolution.x = 2160.0f; }},
        {"the constant factor of a constant size",
         [](Canvas& c) {
             c.scaleMode = CanvasScaleMode::ConstantPixelSize;
             c.constantScaleFactor = 3.0f;
         }},
        {"the constant factor alone", [](Canvas& c) { c.constantScaleFactor = 1.5f; }},
    };
    float last = before;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change(*canvas_);
        harness_->Frames(1);
        const float now = canvas_->transform()->localScale().x;
        EXPECT_NE(now, last);
        EXPECT_EQ(now, canvas_->scaleFactor());
        EXPECT_EQ(canvas_->size(), Vec2(960, 540) / now);
        last = now;
    }
}

// A still canvas answers from what its last check read; each input that check reads outside
// the stamp must still lay it out (or place its root) again in the frame it changes.
TEST_F(CanvasRootTest, AStillCanvasFollowsEveryInputOfItsCheckInItsFrame) {
    NullRenderer sameSize{540, 960};
    struct Case {
        const char* what;
        bool world;  // the canvas is a world canvas of its own, else a screen overlay
        std::function<void(CanvasRootTest&)> change;
        // Checked after the frame; the canvas must also have run a pass.
        std::function<void(CanvasRootTest&)> check;
    };
    const auto nothingElse = [](CanvasRootTest&) {};
    const Case cases[] = {
        {"a renderer of the same size (labels measure through it)", false,
         [&](CanvasRootTest&) { Graphics::SetRenderer(&sameSize); }, nothingElse},
        {"a world canvas's renderer", true,
         [&](CanvasRootTest&) { Graphics::SetRenderer(&sameSize); }, nothingElse},
        {"override sorting on a screen root", false,
         [](CanvasRootTest& t) { t.canvas_->overrideSorting = true; }, nothingElse},
        {"override sorting on a world root", true,
         [](CanvasRootTest& t) { t.canvas_->overrideSorting = true; }, nothingElse},
        {"a world canvas turned overlay is placed on the screen", true,
         [](CanvasRootTest& t) { t.canvas_->renderMode = RenderMode::ScreenSpaceOverlay; },
         [](CanvasRootTest& t) {
             EXPECT_EQ(t.canvas_->transform()->localPosition(), (Vec3{270, 480, 0}));
             EXPECT_EQ(t.canvas_->transform()->localScale(), (Vec3{0.5f, 0.5f, 1}));
         }},
        {"an overlay turned world gives its Transform back", false,
         [](CanvasRootTest& t) { t.canvas_->renderMode = RenderMode::WorldSpace; },
         [](CanvasRootTest& t) {
             EXPECT_EQ(t.canvas_->transform()->localPosition(), (Vec3{}));
             EXPECT_EQ(t.canvas_->transform()->localScale(), (Vec3{1, 1, 1}));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        if (k.world) canvas_->renderMode = RenderMode::WorldSpace;
        harness_->Frames(3);
        const int64_t settled = canvas_->layoutPasses();
        harness_->Frames(3);
        ASSERT_EQ(canvas_->layoutPasses(), settled) << "the canvas never stood still";
        k.change(*this);
        harness_->Frames(1);
        EXPECT_GT(canvas_->layoutPasses(), settled);
        k.check(*this);
    }
}

// Without a renderer the viewport is the camera's: a new one reaches a still root in its frame.
TEST_F(CanvasRootTest, AStillRootFollowsTheCameraViewportWithoutARenderer) {
    Graphics::SetRenderer(nullptr);
    Camera::SetViewportSize(540, 960);
    harness_->Frames(3);
    ASSERT_EQ(canvas_->transform()->localPosition(), (Vec3{270, 480, 0}));
    Camera::SetViewportSize(960, 540);
    harness_->Frames(1);
    EXPECT_EQ(canvas_->transform()->localPosition(), (Vec3{480, 270, 0}));
    EXPECT_EQ(canvas_->size(), Vec2(960, 540) / 0.5f);
    Camera::SetViewportSize(540, 960);
}

}  // namespace
}  // namespace bw
