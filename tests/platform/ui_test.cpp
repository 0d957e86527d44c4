// UI toolkit tests: rectangle layout, canvas scaling and pass order, rich text layout and
// drawing, pointer routing through the event system, slider and scroll view gestures, layout
// groups, masks and groups, button tints, allocation-free drawing, and a headless screenshot of
// a small screen drawn by the SDL backend.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Browser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"
#include "support/Pixels.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Tolerance for layout and text measures that come from short sums of small numbers; the two
// macros below allow 1e-2 instead, since their values also pass through scales and transforms.
constexpr float kEps = 1e-3f;

// The argument is evaluated once, into a local, so an expression with side effects or a costly
// call is fine here. The do/while wrapper makes the macro one statement, and the expression's own
// text goes into the failure message.
#define EXPECT_VEC2(actual, ex, ey)                \
    do {                                           \
        const Vec2 v_ = (actual);                  \
        EXPECT_NEAR(v_.x, (ex), 1e-2f) << #actual; \
        EXPECT_NEAR(v_.y, (ey), 1e-2f) << #actual; \
    } while (0)

// Compares position and size separately, so a failure tells a moved rectangle from a resized one.
// The meaning of x and y is the caller's: parent space with y up for layout, pixels for clips.
#define EXPECT_RECT(actual, ex, ey, ew, eh)        \
    do {                                           \
        const Rect r_ = (actual);                  \
        EXPECT_NEAR(r_.x, (ex), 1e-2f) << #actual; \
        EXPECT_NEAR(r_.y, (ey), 1e-2f) << #actual; \
        EXPECT_NEAR(r_.w, (ew), 1e-2f) << #actual; \
        EXPECT_NEAR(r_.h, (eh), 1e-2f) << #actual; \
    } while (0)

// Remembers what a frame asked for, beyond the null renderer's sprite ring.
class RecordingRenderer : public NullRenderer {
  public:
    // Holds its own copy of the text, because DrawText receives a view and the tests read the
    // record after the frame is over.
    struct TextCall {
        std::string text;
        Vec2 topLeft;
        float size;
        Color color;
        bool bold;
    };
    using NullRenderer::NullRenderer;
    // Clearing here makes the three lists describe the latest frame, so tests can index from 0
    // after each RenderFrame. They stay readable until the next frame begins.
    void BeginFrame(Color clear) override {
        texts.clear();
        sprites.clear();
        clips.clear();
        NullRenderer::BeginFrame(clear);
    }
    // Each override records first and then forwards, so what the base class tracks, such as the
    // HasClip answer used by the mask test, keeps working.
    void DrawSprite(const SpriteDraw& d) override {
        sprites.push_back(d);
        NullRenderer::DrawSprite(d);
    }
    void DrawText(std::string_view utf8, Vec2 topLeft, float size, Color color,
                  bool bold) override {
        texts.push_back({std::string(utf8), topLeft, size, color, bold});
        NullRenderer::DrawText(utf8, topLeft, size, color, bold);
    }
    // Setting a clip is recorded, but lifting it is not, so the list shows entering a mask and
    // returning to an outer one, not the final return to no clip.
    void SetClip(const Rect& r) override {
        clips.push_back(r);
        NullRenderer::SetClip(r);
    }
    std::vector<TextCall> texts;
    std::vector<SpriteDraw> sprites;
    std::vector<Rect> clips;
};

// A rectangle's place in its parent's space: local position plus the local rect.
Rect InParent(const RectTransform* rt) {
    // The local position is where the child's pivot sits and rect() is measured from that pivot,
    // so their sum is the lower-left corner in the parent's space. A 100x40 box with its pivot at
    // the upper left, at local (-190, 90), has the rect (0, -40, 100, 40) and ends up at (-190,
    // 50). Rotation and scale are left out, so this suits unrotated, unscaled children.
    const Vec3 p = rt->transform()->localPosition();
    const Rect r = rt->rect();
    return {p.x + r.x, p.y + r.y, r.w, r.h};
}

// The helpers are public because the click-routing cases receive the fixture as a UiTest& inside
// lambdas. Scene objects made through them belong to the current harness, so pointers to them must
// not be kept across a call to Fresh.
class UiTest : public ::testing::Test {
  public:
    void SetUp() override { Fresh(540, 960); }
    // The harness goes first, while a renderer is still set, and the global renderer pointer is
    // cleared before the renderer itself is freed with the fixture. Time scale and input are
    // global too: the tint test leaves the scale at 0, which would freeze scaled time for the
    // tests after it.
    void TearDown() override {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
        Time::SetTimeScale(1.0f);
        Input::Reset();
    }
    // Starts again with an empty scene and a viewport of w by h pixels, so one test can run many
    // cases. The order is the same as in TearDown: assigning renderer_ frees the old renderer, so
    // by then neither the harness nor the global pointer may refer to it.
    void Fresh(int w, int h) {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
        renderer_ = std::make_unique<RecordingRenderer>(w, h);
        Graphics::SetRenderer(renderer_.get());
        harness_ = std::make_unique<test::Harness>();
    }
    test::Harness& h() { return *harness_; }
    RecordingRenderer& rec() { return *renderer_; }

    Canvas* NewCanvas(const char* name, int order = 0) {
        GameObject* go = CreateGameObject(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // Anchors are fractions of the parent, and size is added to the span between them. With equal
    // anchors it is the plain size; with anchors from 0 to 1 it is the difference from the parent,
    // so -20 in a parent 400 wide gives 380. The position is the pivot's offset from the anchors,
    // which is why anchors and pivot are set first.
    static RectTransform* Box(const char* name, Transform* parent, Vec2 amin, Vec2 amax, Vec2 pivot,
                              Vec2 size, Vec2 pos = {}) {
        RectTransform* rt = CreateUiObject(name, parent);
        rt->SetAnchors(amin, amax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // A box centred in its parent.
    static RectTransform* Centred(const char* name, Transform* parent, Vec2 size, Vec2 pos = {}) {
        return Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    }
    static RectTransform* Fill(const char* name, Transform* parent) {
        RectTransform* rt = CreateUiObject(name, parent);
        rt->Stretch();
        return rt;
    }
    // Returns the image so a caller can go on to change its type or raycastTarget. The colour
    // matters to many tests, which recognise a recorded sprite by it.
    static Image* Paint(RectTransform* rt, Color c) {
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // The image is added before the button, and the tint test relies on the button taking it as
    // its target graphic. The handler keeps the raw clicks pointer, so the counter has to be alive
    // whenever the button can be clicked.
    Button* NewButton(const char* name, Transform* parent, Vec2 size, Vec2 pos, int* clicks) {
        RectTransform* rt = Centred(name, parent, size, pos);
        Paint(rt, Color::White());
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    // Needed by tests that feed pointer input and expect handlers to be called. Tests that just
    // ask EventSystem::Raycast what lies at a point do without it.
    void NewEventSystem() { CreateGameObject("EventSystem")->AddComponent<EventSystem>(); }
    // The tag is set before the camera component is added. The world-space tests count on the
    // camera's default view: orthographic size 5, so 10 units over 960 pixels, or 96 pixels per
    // unit.
    Camera* NewCamera() {
        GameObject* go = CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }

    // Canvas units (root centre origin, y up) to viewport pixels at the 540x960 scale of 0.5.
    static Vec2 Screen(Vec2 canvas) { return {270.0f + canvas.x * 0.5f, 480.0f - canvas.y * 0.5f}; }

    // Feeding an event just queues or stores the input; the frame that follows lets the event
    // system act on it. Running one frame per helper keeps press, move and release in separate
    // frames.
    void Press(Vec2 p) {
        Input::FeedPointerDown(p);
        h().Frames(1);
    }
    void Move(Vec2 p) {
        Input::FeedPointerMove(p);
        h().Frames(1);
    }
    void Release(Vec2 p) {
        Input::FeedPointerUp(p);
        h().Frames(1);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Press at a, move there in steps, release at b.
    void Swipe(Vec2 a, Vec2 b, int steps) {
        Press(a);
        for (int i = 1; i <= steps; ++i)
            Move(Lerp(a, b, static_cast<float>(i) / steps));
        // The last move already reached b, so the release adds a frame at the same place rather
        // than another movement. The gesture takes steps + 2 frames in all.
        Release(b);
    }

  private:
    // Declared before the harness so that it is destroyed after it, which keeps the same order as
    // TearDown even when members are simply destroyed.
    std::unique_ptr<RecordingRenderer> renderer_;
    std::unique_ptr<test::Harness> harness_;
};

// ------------------------------------------------------------------------ RectTransform

TEST_F(UiTest, UiRectTransformLayoutFollowsAnchorsPivotsAndParentSize) {
    struct Case {
        const char* name;
        Vec2 amin, amax, pivot, size, pos;
        // Measured from the parent's centre, because the parent keeps its default pivot there,
        // with y up.
        Rect at400x200, at800x400;  // the child's rectangle in its parent's space
    };
    // Worked example for "middle half, corner pivot": in a parent 400 wide the anchors at 0.25 and
    // 0.75 lie at -100 and 100. The span of 200 plus the size of 10 gives 210, and the pivot at
    // the left end keeps x at -100. For "right edge" the anchor is at 200, the position moves the
    // right side to 195, and a width of 60 puts x at 135.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-50, -25, 100, 50},
         {-50, -25, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-190, -95, 380, 190},
         {-390, -195, 780, 390}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {100, 40},
         {10, -10},
         {-190, 50, 100, 40},
         {-390, 150, 100, 40}},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 5},
         {-200, -95, 400, 30},
         {-400, -195, 800, 30}},
        {"right edge",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {60, 60},
         {-5, 20},
         {135, -10, 60, 60},
         {335, -10, 60, 60}},
        {"middle half, corner pivot",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 0},
         {10, 20},
         {0, 0},
         {-100, 0, 210, 20},
         {-200, 0, 410, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = CreateUiObject("Parent", nullptr);
        parent->SetSizeDelta({400, 200});
        RectTransform* child =
            Box("Child", parent->transform(), c.amin, c.amax, c.pivot, c.size, c.pos);
        EXPECT_RECT(InParent(child), c.at400x200.x, c.at400x200.y, c.at400x200.w, c.at400x200.h);
        EXPECT_VEC2(child->anchoredPosition(), c.pos.x, c.pos.y);
        // Nothing on the child is touched here: its rectangle must follow the parent by itself,
        // while its anchored position, being relative to the anchors, stays what was set.
        parent->SetSizeDelta({800, 400});
        EXPECT_RECT(InParent(child), c.at800x400.x, c.at800x400.y, c.at800x400.w, c.at800x400.h);
        EXPECT_VEC2(child->anchoredPosition(), c.pos.x, c.pos.y);
        // Every case builds its own pair, so the old one is destroyed and a frame is run before
        // the next begins.
        Destroy(parent->gameObject());
        h().Frames(1);
    }
}

TEST_F(UiTest, UiRectTransformOffsetsEdgesAndWorldCorners) {
    RectTransform* parent = CreateUiObject("Parent", nullptr);
    parent->SetSizeDelta({400, 200});
    RectTransform* child = CreateUiObject("Child", parent->transform());
    child->Stretch({10, 5}, {30, 15});  // left, bottom / right, top margins
    EXPECT_RECT(InParent(child), -190, -95, 360, 180);
    EXPECT_VEC2(child->offsetMin(), 10, 5);
    // The upper-right offset is measured from the anchor towards the outside, so a margin of 30
    // reads as -30. The size follows from both: 400 - 10 - 30 = 360 and 200 - 5 - 15 = 180.
    EXPECT_VEC2(child->offsetMax(), -30, -15);

    // The parent's top is at 100, so an inset of 20 puts the child's top at 80 and a height of 50
    // puts its bottom at 30. The horizontal placement from Stretch has to survive.
    child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 20, 50);
    EXPECT_RECT(InParent(child), -190, 30, 360, 50);
    // The left edge goes to -200 with a width of 120, and the vertical placement set by the call
    // before must stay at 30.
    child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 120);
    EXPECT_RECT(InParent(child), -200, 30, 120, 50);

    // World corners go through the whole transform chain.
    parent->transform()->SetLocalPosition({1000, 500, 0});
    // With a scale of 2 the child's x range of -200 to -80 becomes -400 to -160, and its y range
    // of 30 to 80 becomes 60 to 160, all around the parent's position (1000, 500).
    parent->transform()->SetLocalScale({2, 2, 1});
    Vec2 corners[4];
    child->GetWorldCorners(corners);
    EXPECT_VEC2(corners[0], 1000 - 400, 500 + 60);   // lower-left
    EXPECT_VEC2(corners[2], 1000 - 160, 500 + 160);  // upper-right
}

TEST_F(UiTest, UiRectTransformAdoptsOutsideMovesAndReparenting) {
    RectTransform* parent = CreateUiObject("Parent", nullptr);
    parent->SetSizeDelta({400, 200});
    RectTransform* child =
        Box("Child", parent->transform(), {0, 1}, {0, 1}, {0, 1}, {100, 40}, {10, -10});
    // A tween or animation moves the Transform: that is the new anchored position...
    Vec3 p = child->transform()->localPosition();
    // The child starts at (-190, 90): the anchor at (-200, 100) plus (10, -10). Moving the
    // Transform by (7, -3) must come back as the anchored position (17, -13), not be overwritten
    // by the next layout.
    child->transform()->SetLocalPosition({p.x + 7, p.y - 3, p.z});
    EXPECT_VEC2(child->anchoredPosition(), 17, -13);
    // ...and it stays relative to the anchor when the parent resizes.
    parent->SetSizeDelta({800, 400});
    EXPECT_VEC2(child->transform()->localPosition().xy(), -400 + 17, 200 - 13);

    // Re-parenting with the world position kept keeps the object where it is.
    RectTransform* other = CreateUiObject("Other", nullptr);
    other->SetSizeDelta({100, 100});
    other->transform()->SetLocalPosition({50, 50, 0});
    // Read before the move, since it is what both checks afterwards compare with.
    const Vec3 world = child->transform()->position();
    child->transform()->SetParent(other->transform(), true);
    // Brings the rectangle up to date at once, so that a layout which undid the kept world
    // position would show in the next line.
    child->ForceUpdate();
    EXPECT_VEC2(child->transform()->position().xy(), world.x, world.y);
    // The new parent is 100x100 around (50, 50), so its upper-left anchor is at world (0, 100).
    // The new anchored position is the world position minus that point, written out here as centre
    // and half size.
    EXPECT_VEC2(child->anchoredPosition(), world.x - 50 - (-50), world.y - 50 - 50);
}

// ------------------------------------------------------------------------ Canvas

TEST_F(UiTest, UiCanvasScalesTheReferenceResolutionToTheViewport) {
    struct Case {
        int w, h;
        float match;
        // The two candidate scales are w / 1080 and h / 1920. A match of 0 takes the first, 1
        // takes the second, and 0.5 takes their geometric mean: at 600x960 that is sqrt(0.5556 *
        // 0.5), about 0.527.
        float scale;
        // The canvas size in its own units is the viewport divided by the scale, so it equals the
        // reference size just when both ratios agree. At 600x960 with a match of 0.5 it is about
        // 1138 by 1821.
        Vec2 size;
    };
    const float wide = 600.0f / 1080.0f;
    const Case cases[] = {
        {540, 960, 0.5f, 0.5f, {1080, 1920}},
        {1080, 1920, 0.0f, 1.0f, {1080, 1920}},
        {600, 960, 0.0f, wide, {1080, 960 / wide}},  // letterboxed wider: match the width
        {600, 960, 1.0f, 0.5f, {1200, 1920}},        // match the height
        {600,
         960,
         0.5f,
         std::sqrt(wide * 0.5f),
         {600 / std::sqrt(wide * 0.5f), 960 / std::sqrt(wide * 0.5f)}},
        {540,
         1200,
         0.5f,
         std::sqrt(0.5f * 0.625f),
         {540 / std::sqrt(0.3125f), 1200 / std::sqrt(0.3125f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " +
                     std::to_string(c.match));
        // The viewport size comes with the renderer, so each case needs a new one, and the canvas
        // must be made after this call.
        Fresh(c.w, c.h);
        Canvas* canvas = NewCanvas("Canvas");
        canvas->matchWidthOrHeight = c.match;
        RectTransform* bg = Fill("Background", canvas->transform());
        Paint(bg, Color::Black());
        RectTransform* corner =
            Box("Corner", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {100, 100});
        Paint(corner, Color::White());
        // Scale and sizes are read before any frame has run, so the canvas and its stretched child
        // must work them out when asked.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_VEC2(canvas->size(), c.size.x, c.size.y);
        EXPECT_VEC2(bg->size(), c.size.x, c.size.y);

        Graphics::RenderFrame();
        ASSERT_EQ(rec().sprites.size(), 2u);
        // A sprite's own space is centred with y up and the screen has y down, so the corner
        // (-w/2, h/2) is the upper-left one and must land on pixel (0, 0).
        const SpriteDraw& full = rec().sprites[0];
        EXPECT_VEC2(full.toScreen.Apply({-full.size.x / 2, full.size.y / 2}), 0, 0);
        EXPECT_VEC2(full.toScreen.Apply({full.size.x / 2, -full.size.y / 2}), c.w, c.h);
        // The corner box is pinned to the upper right, so its pixel size shows the scale directly:
        // at 0.5 its 100 units cover x 490 to 540 and y 0 to 50.
        const SpriteDraw& box = rec().sprites[1];
        EXPECT_VEC2(box.toScreen.Apply({-box.size.x / 2, box.size.y / 2}), c.w - 100 * c.scale, 0);
        EXPECT_VEC2(box.toScreen.Apply({box.size.x / 2, -box.size.y / 2}), c.w, 100 * c.scale);
        // The driven root reports the same rectangle through its world corners.
        Vec2 corners[4];
        canvas->rectTransform()->GetWorldCorners(corners);
        EXPECT_VEC2(corners[2] - corners[0], c.w, c.h);
    }
}

// Sprites are told apart by colour, as each canvas here paints one panel in a colour of its own.
// The orders are chosen so that a tie, an ignored order and an override all have to be handled for
// the sequence to come out right.
TEST_F(UiTest, UiCanvasPassesDrawInSortingOrderAndNestedOverridesDrawAlone) {
    auto full = [](Canvas* c, Color color) { Paint(Fill("Panel", c->transform()), color); };
    const Color red = Color::Hex(0xff0000), green = Color::Hex(0x00ff00),
                blue = Color::Hex(0x0000ff);
    const Color yellow = Color::Hex(0xffff00), cyan = Color::Hex(0x00ffff);
    Canvas* a = NewCanvas("A", 5);
    full(a, red);
    Canvas* b = NewCanvas("B", 1);
    full(b, green);
    Canvas* c = NewCanvas("C", 5);  // same order as A, made later: above A
    full(c, blue);
    // Inside B: an inline nested canvas (drawn with B) and an override one (drawn on its own).
    RectTransform* inlineChild = Fill("Inline", b->transform());
    inlineChild->gameObject()->AddComponent<Canvas>()->sortingOrder = 100;  // ignored: no override
    Paint(Fill("InlinePanel", inlineChild->transform()), cyan);
    // Sits inside B in the hierarchy, but with an order of 10 of its own it must come after A and
    // C, not with B's order of 1.
    RectTransform* raised = Fill("Raised", b->transform());
    auto* raisedCanvas = raised->gameObject()->AddComponent<Canvas>();
    raisedCanvas->overrideSorting = true;
    raisedCanvas->sortingOrder = 10;
    Paint(Fill("RaisedPanel", raised->transform()), yellow);

    Graphics::RenderFrame();
    std::vector<Color> order;
    for (const SpriteDraw& d : rec().sprites)
        order.push_back(d.color);
    // B with its inline child comes first (order 1), then A and C (both 5, by creation), then the
    // raised canvas (10). An inline canvas that used its own 100 would put cyan last.
    const std::vector<Color> want = {green, cyan, red, blue, yellow};
    EXPECT_EQ(order, want);

    // Hits agree with the drawing: the raised canvas is on top.
    const RaycastResult top = EventSystem::Raycast({270, 480});
    ASSERT_TRUE(top);
    EXPECT_EQ(top.gameObject->name(), "RaisedPanel");
    // With the raised canvas out of the way, C is the topmost. Three panels share the name
    // "Panel", so the name alone would not tell which one was hit; the last check therefore
    // compares the canvas.
    raisedCanvas->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({270, 480}).gameObject->name(), "Panel");
    EXPECT_EQ(EventSystem::Raycast({270, 480}).canvas.Get(), c);
}

// The blue sprite has order 1 and the red canvas first 0, then 2, so the two must swap places in
// the draw list. This shows that world canvases and sprites are sorted together and not in
// separate batches.
TEST_F(UiTest, UiCanvasWorldSpaceDrawsThroughTheCameraAmongSprites) {
    NewCamera();  // orthographic size 5 at the origin: 96 px per unit on 540x960
    GameObject* sprite = CreateGameObject("Sprite");
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->color = Color::Hex(0x0000ff);
    sr->sortingOrder = 1;
    Canvas* world = NewCanvas("Item", 0);
    world->renderMode = RenderMode::WorldSpace;
    // A world canvas keeps the size given to it, in world units, instead of being driven by the
    // viewport.
    world->rectTransform()->SetSizeDelta({4, 2});
    world->transform()->SetLocalPosition({2, 3, 0});
    Paint(Fill("Bubble", world->transform()), Color::Hex(0xff0000));
    Canvas* hud = NewCanvas("Hud", -100);  // overlays draw after the world whatever their order
    Paint(Box("Bar", hud->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}), Color::Hex(0x00ff00));

    Graphics::RenderFrame();
    ASSERT_EQ(rec().sprites.size(), 3u);
    EXPECT_EQ(rec().sprites[0].color, Color::Hex(0xff0000));  // canvas order 0 before sprite 1
    EXPECT_EQ(rec().sprites[1].color, Color::Hex(0x0000ff));
    EXPECT_EQ(rec().sprites[2].color, Color::Hex(0x00ff00));
    // The centre at world (2, 3) is 192 pixels right of and 288 above the screen's centre, which
    // gives (462, 192). The upper-left corner (-2, 1) is world (0, 4), so y is 480 - 384 = 96.
    const SpriteDraw& bubble = rec().sprites[0];
    EXPECT_VEC2(bubble.toScreen.Apply({0, 0}), 270 + 2 * 96, 480 - 3 * 96);
    EXPECT_VEC2(bubble.toScreen.Apply({-2, 1}), 270, 96);
    EXPECT_FLOAT_EQ(world->UnitsPerSvg(), Graphics::kUnitsPerSvg);

    // Changing the order between two renders is enough; no frame or rebuild is asked for.
    world->sortingOrder = 2;
    Graphics::RenderFrame();
    EXPECT_EQ(rec().sprites[0].color, Color::Hex(0x0000ff));
    EXPECT_EQ(rec().sprites[1].color, Color::Hex(0xff0000));

    // The pointer finds world canvas elements through the camera too.
    EXPECT_EQ(EventSystem::Raycast({462, 192}).gameObject->name(), "Bubble");
    // This point is outside the bubble and below the green bar, which covers the top 50 pixels, so
    // the result has to convert to false.
    EXPECT_FALSE(EventSystem::Raycast({100, 700}));
}

// The camera is moved to x = 10 so that a canvas which ignored the camera's position would be laid
// out in the wrong place. The half width follows from the view: 270 pixels / 96 pixels per unit =
// 2.8125.
TEST_F(UiTest, UiCanvasCameraModeLaysOutLikeTheScreenAndSortsWithSprites) {
    Camera* cam = NewCamera();
    cam->transform()->SetLocalPosition({10, 0, 0});  // half width 2.8125, 96 px per unit
    GameObject* sprite = CreateGameObject("Sprite");
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->color = Color::Hex(0x0000ff);
    sr->sortingOrder = 1;
    Canvas* canvas = NewCanvas("Carousel", 0);
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // The canvas is 1080 units wide, so 540 right of its centre is exactly its right edge.
    RectTransform* item = Centred("Item", canvas->transform(), {100, 100}, {540, 0});
    Paint(item, Color::Hex(0xff0000));
    // Lets the canvas take its place in front of the camera before world positions are read.
    h().Frames(1);

    // Screen layout, world units: the item at the right edge of the canvas is at the view's edge.
    EXPECT_VEC2(item->transform()->position().xy(), 10 + 2.8125f, 0);
    Vec2 corners[4];
    item->GetWorldCorners(corners);
    // Canvas units turn into pixels by the scale of 0.5 and into world units by 96 pixels per
    // unit, so 100 units are about 0.52 world units wide.
    EXPECT_NEAR(corners[2].x - corners[0].x, 100 * 0.5f / 96.0f, 1e-4f);
    Graphics::RenderFrame();
    ASSERT_EQ(rec().sprites.size(), 2u);
    EXPECT_EQ(rec().sprites[0].color, Color::Hex(0xff0000));  // order 0, before the sprite
    EXPECT_VEC2(rec().sprites[0].toScreen.Apply({0, 0}), 540, 480);
    // The item covers x 515 to 565, half of it past the screen's edge, so the hit is tested at
    // 520, inside the visible part.
    EXPECT_EQ(EventSystem::Raycast({520, 480}).gameObject->name(), "Item");

    canvas->worldCamera.Reset();  // without a camera it is an overlay: after the world
    Graphics::RenderFrame();
    EXPECT_EQ(rec().sprites[0].color, Color::Hex(0x0000ff));
    EXPECT_EQ(rec().sprites[1].color, Color::Hex(0xff0000));
}

// ------------------------------------------------------------------------ Text

TEST_F(UiTest, UiTextWrapsAndMeasuresWithFixedMetrics) {
    // Size 10: 5 per character, 12 per line; a sprite is one line height (12) wide.
    struct Case {
        const char* text;
        float width;
        bool wrap;
        float spacing;
        int lines;
        // The widest line without wrapping, which is why "hello world" reports 55 even in a width
        // of 40. The bounds width below is taken after wrapping and is 25 there, the width of one
        // word.
        float preferredWidth;
        // One line height plus the spaced line height for each further line: two lines at spacing
        // 1.5 give 12 + 18 = 30, not 36. An empty text has no lines and no height.
        float preferredHeight;
        float boundsWidth;
    };
    // In "smile <sprite=2> here" the first word and its space take 30, and the sprite's 12 would
    // make 42, past the width of 40. The sprite therefore starts the second line, which is 12 + 25
    // = 37 wide. The last row shows that width counts characters and not bytes: its 19 bytes
    // measure 50, not 95.
    const Case cases[] = {
        {"hello world", 1000, true, 1, 1, 55, 12, 55},
        {"hello world", 40, true, 1, 2, 55, 24, 25},
        {"one two three four", 45, true, 1, 3, 90, 36, 35},
        {"a\nbb\n\nccc", 1000, true, 1, 4, 15, 48, 15},
        {"a\nb", 1000, true, 1.5f, 2, 5, 30, 5},
        {"hello world", 20, false, 1, 1, 55, 12, 55},
        {"abcdefghij", 20, true, 1, 1, 50, 12, 50},  // a long word overflows its line
        {"<color=#ff0000>red</color> text", 1000, true, 1, 1, 40, 12, 40},
        {"<b>bold</b> and <color=#00ff0080>half</color>", 1000, true, 1, 1, 65, 12, 65},
        {"a <sprite=3> b", 1000, true, 1, 1, 32, 12, 32},
        {"<sprite=0><sprite=1>", 1000, true, 1, 1, 24, 12, 24},
        {"smile <sprite=2> here", 40, true, 1, 2, 67, 24, 37},
        {"x<y>z <color=red>", 1000, true, 1, 1, 85, 12, 85},  // unknown tags are text
        {"", 1000, true, 1, 0, 0, 0, 0},
        {"\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xbc\xd0\xb8\xd1\x80", 1000, true, 1,
         1, 50, 12, 50},
    };
    // Text can be measured with or without a renderer, and the fixed metrics must agree in both,
    // so the same table runs twice.
    for (bool withRenderer : {true, false}) {
        Graphics::SetRenderer(withRenderer ? &rec() : nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) +
                         (withRenderer ? " (null renderer)" : " (no renderer)"));
            RectTransform* rt = CreateUiObject("Label", nullptr);
            rt->SetSizeDelta({c.width, 100});
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->SetFontSize(10);
            t->SetWrap(c.wrap);
            t->SetLineSpacing(c.spacing);
            t->SetText(c.text);
            // The first getter after the setters has to bring the layout up to date by itself,
            // since no frame runs between them.
            EXPECT_EQ(t->lineCount(), c.lines);
            EXPECT_NEAR(t->preferredWidth(), c.preferredWidth, kEps);
            EXPECT_NEAR(t->preferredHeight(), c.preferredHeight, kEps);
            EXPECT_NEAR(t->textBounds().w, c.boundsWidth, kEps);
            EXPECT_NEAR(t->textBounds().h, c.preferredHeight, kEps);
            Destroy(rt->gameObject());
        }
        h().Frames(1);
    }
    // The second pass leaves no renderer set, so the fixture's own is put back before the test
    // ends.
    Graphics::SetRenderer(&rec());
}

TEST_F(UiTest, UiTextDrawsColouredRunsAndSpritesLeftToRight) {
    rec().Sprites().AddSolid("smile_a", {10, 10});
    // The index is kept to prove that the tag's number picks from the sheet, where 1 is the second
    // name, and that the draw call carries the catalogue's index and not the sheet's.
    const int smileB = rec().Sprites().AddSolid("smile_b", {10, 10});
    auto sheet = std::make_shared<TextSpriteSheet>(TextSpriteSheet{{"smile_a", "smile_b"}});
    Canvas* canvas = NewCanvas("Canvas");
    // The label gets a parent of its own so that the parent can be turned around and faded below
    // without touching the label.
    RectTransform* holder = Centred("Holder", canvas->transform(), {400, 100});
    RectTransform* rt = Fill("Label", holder->transform());
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(40);  // 20 per character, 48 per line, in canvas units
    t->SetSpriteSheet(sheet);
    t->SetText("<color=#ff0000>red</color> plain <sprite=1>");

    struct Case {
        const char* name;
        HorizontalAlignment align;
        bool mirrored;
        float x;  // screen x of the line's start; the label's top is at y 455
    };
    // At the canvas scale of 0.5 a character is 10 pixels wide and the sprite 24. The line has ten
    // visible characters, spaces included, and one sprite: 100 + 24 = 124 pixels. The label spans
    // x 170 to 370, so a right-aligned line starts at 370 - 124 = 246 and a centred one at 270 -
    // 62 = 208.
    const Case cases[] = {
        {"left", HorizontalAlignment::Left, false, 170},
        {"right", HorizontalAlignment::Right, false, 270 + 100 - 124},
        {"centre", HorizontalAlignment::Center, false, 270 - 62},
        // Mirrored about y, a left-aligned line sits at the right but still reads left to right.
        {"mirrored", HorizontalAlignment::Left, true, 270 + 100 - 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetAlignment(c.align, VerticalAlignment::Top);
        holder->transform()->SetLocalEulerAngles({0, c.mirrored ? 180.0f : 0.0f, 0});
        Graphics::RenderFrame();
        ASSERT_EQ(rec().texts.size(), 2u);
        // The space after the closing tag is drawn with the run before it. The second run
        // therefore starts four characters, or 40 pixels, further on.
        EXPECT_EQ(rec().texts[0].text, "red ");
        EXPECT_EQ(rec().texts[0].color, Color::Hex(0xff0000));
        EXPECT_VEC2(rec().texts[0].topLeft, c.x, 455);
        EXPECT_NEAR(rec().texts[0].size, 20, kEps);
        EXPECT_EQ(rec().texts[1].text, "plain ");
        EXPECT_EQ(rec().texts[1].color, Color::White());
        EXPECT_VEC2(rec().texts[1].topLeft, c.x + 40, 455);
        ASSERT_EQ(rec().sprites.size(), 1u);
        const SpriteDraw& smile = rec().sprites[0];
        EXPECT_EQ(smile.sprite, smileB);
        // Sizes are in canvas units, so 48 here is the line height that becomes 24 pixels on
        // screen. The sprite's centre is thus 12 pixels in from its left side and from the line's
        // top.
        EXPECT_VEC2(smile.size, 48, 48);
        EXPECT_VEC2(smile.toScreen.Apply({0, 0}), c.x + 100 + 12, 455 + 12);
        EXPECT_GT(smile.toScreen.a, 0.0f);  // never drawn mirrored
    }

    // Canvas groups fade every run; a tag's alpha multiplies the label's.
    t->SetText("<color=#00ff0080>half</color> full");
    // Added after several frames have been drawn, so the label has to notice a group that appears
    // above it later.
    auto* group = holder->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Graphics::RenderFrame();
    ASSERT_EQ(rec().texts.size(), 2u);
    // The tag's alpha byte 0x80 is 128 / 255, about 0.502, and the group halves it to 0.251. The
    // untagged run has the group's 0.5 alone.
    EXPECT_NEAR(rec().texts[0].color.a, 0.25f * 128.0f / 127.5f, 1e-3f);
    EXPECT_NEAR(rec().texts[1].color.a, 0.5f, 1e-6f);
}

TEST_F(UiTest, UiTextLayoutRunsOnlyWhenTextOrWidthChanges) {
    Canvas* canvas = NewCanvas("Canvas");
    RectTransform* rt = Centred("Label", canvas->transform(), {400, 100});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetText("a line long enough to wrap twice in four hundred units");
    // Asking for the height causes the first layout, so the counter is already 1 before anything
    // is drawn.
    const float height = t->preferredHeight();
    const int64_t first = t->layoutCount();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 10; ++i) {
        h().Frames(1);
        Graphics::RenderFrame();
    }
    EXPECT_EQ(t->layoutCount(), first);

    t->SetText("a line long enough to wrap twice in four hundred units");  // same text
    // Alignment and line spacing change where finished lines go, not where they break, so they
    // must not cost a new layout.
    t->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Bottom);
    t->SetLineSpacing(2.0f);
    Graphics::RenderFrame();
    EXPECT_EQ(t->layoutCount(), first);
    EXPECT_GT(t->preferredHeight(), height);  // spacing applies without a new layout

    // The width changed, so the line breaks must be found again, but one time: two renders follow
    // to show that the second reuses the result.
    rt->SetSizeDelta({800, 100});
    Graphics::RenderFrame();
    Graphics::RenderFrame();
    EXPECT_EQ(t->layoutCount(), first + 1);
    t->SetText("changed");
    // The question brings the new text's layout about, and the render after it must not repeat the
    // work.
    EXPECT_EQ(t->lineCount(), 1);
    Graphics::RenderFrame();
    EXPECT_EQ(t->layoutCount(), first + 2);

    t->SetWrap(false);
    // Called for its effect and not its result: it makes the layout after SetWrap happen now, so
    // that the resize in the next line is the one thing left that could add to the count.
    t->lineCount();
    rt->SetSizeDelta({100, 100});  // without wrapping the width does not matter
    Graphics::RenderFrame();
    EXPECT_EQ(t->layoutCount(), first + 3);
}

// ------------------------------------------------------------------------ Events

struct Clicks {
    int a = 0;
    int b = 0;
};

TEST_F(UiTest, UiEventsRouteClicksToTheTopmostTarget) {
    // PressAReleaseB ends on another widget than it began on, while OffAndBack leaves the button
    // during the press and returns before the release.
    enum class Gesture { Tap, PressAReleaseB, OffAndBack };
    // Filled in as each case is set up; b stays null in cases that add no second button.
    struct Widgets {
        Button* a = nullptr;
        Button* b = nullptr;
    };
    using Setup = std::function<void(UiTest&, Widgets&, Clicks&)>;
    // A sits in the middle of canvas "Low" (order 0); each case adds to it.
    struct Case {
        const char* name;
        Setup setup;
        Gesture gesture;
        int clicksA;
        int clicksB;
    };
    // A full-screen image with a clear colour: nothing is seen, yet it takes hits. This keeps what
    // is drawn apart from what blocks the pointer. The canvas order decides whether it lies above
    // or below A.
    auto cover = [](UiTest& t, int order) {
        Canvas* high = t.NewCanvas("High", order);
        return Paint(Fill("Cover", high->transform()), Color::Clear());
    };
    const Case cases[] = {
        {"a plain button", [](UiTest&, Widgets&, Clicks&) {}, Gesture::Tap, 1, 0},
        {"under another canvas's image", [&](UiTest& t, Widgets&, Clicks&) { cover(t, 1); },
         Gesture::Tap, 0, 0},
        {"under an image that is no raycast target",
         [&](UiTest& t, Widgets&, Clicks&) { cover(t, 1)->raycastTarget = false; }, Gesture::Tap, 1,
         0},
        {"under a lower canvas's image", [&](UiTest& t, Widgets&, Clicks&) { cover(t, -1); },
         Gesture::Tap, 1, 0},
        {"under a group that lets raycasts through",
         [&](UiTest& t, Widgets&, Clicks&) {
             cover(t, 1)->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         Gesture::Tap, 1, 0},
        {"disabled", [](UiTest&, Widgets& s, Clicks&) { s.a->SetInteractable(false); },
         Gesture::Tap, 0, 0},
        {"in a group that is not interactable",
         [](UiTest&, Widgets& s, Clicks&) {
             // The group goes on the holder, the button's parent, so the button must look up the
             // hierarchy and not just at itself.
             s.a->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
                 false;
         },
         Gesture::Tap, 0, 0},
        {"below a locked button on a higher canvas",
         [](UiTest& t, Widgets& s, Clicks& c) {
             // B fills the whole canvas and cannot be used, but it still takes the hit. The click
             // must be lost there and not fall through to A, so both counts stay 0.
             Canvas* high = t.NewCanvas("High", 1);
             high->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
             s.b = t.NewButton("B", high->transform(), {1080, 1920}, {}, &c.b);
         },
         Gesture::Tap, 0, 0},
        {"below a later sibling",
         [](UiTest& t, Widgets& s, Clicks& c) {
             // A and B have the same parent, place and canvas, so the later sibling alone decides:
             // it is drawn on top and gets the click.
             s.b = t.NewButton("B", s.a->transform()->parent(), {200, 200}, {}, &c.b);
         },
         Gesture::Tap, 0, 1},
        {"pressed on A, released on B",
         [](UiTest& t, Widgets& s, Clicks& c) {
             // On screen A covers x 220 to 320 and B 420 to 520, so the swipe really leaves one
             // and ends on the other. A click needs press and release on the same target, so
             // neither counts.
             s.b = t.NewButton("B", s.a->transform()->parent(), {200, 200}, {400, 0}, &c.b);
         },
         Gesture::PressAReleaseB, 0, 0},
        {"pressed, moved off and back, released on A", [](UiTest&, Widgets&, Clicks&) {},
         Gesture::OffAndBack, 1, 0},
        {"pressed on its label, which takes hits",
         [](UiTest&, Widgets& s, Clicks&) {
             // The hit lands on the label, which has no click handler, so the click has to find
             // its way up to the button that holds it.
             RectTransform* label = Fill("Label", s.a->transform());
             auto* text = label->gameObject()->AddComponent<Text>("OK");
             text->raycastTarget = true;
         },
         Gesture::Tap, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftover canvases or a held pointer from one case would change the next, so each starts
        // with an empty scene.
        Fresh(540, 960);
        NewEventSystem();
        Clicks clicks;
        Widgets s;
        Canvas* low = NewCanvas("Low", 0);
        RectTransform* holder = Fill("Holder", low->transform());
        // The button's screen rectangle is x 220 to 320 and y 430 to 530, with Screen({0, 0}) in
        // its middle.
        s.a = NewButton("A", holder->transform(), {200, 200}, {}, &clicks.a);
        c.setup(*this, s, clicks);
        h().Frames(1);
        const Vec2 a = Screen({0, 0}), b = Screen({400, 0});
        switch (c.gesture) {
            case Gesture::Tap:
                Tap(a);
                break;
            case Gesture::PressAReleaseB:
                Swipe(a, b, 3);
                break;
            case Gesture::OffAndBack:
                Press(a);
                // This is pixel (420, 330), outside A on both axes. The press must be remembered
                // while the pointer is away, so that releasing back on A still clicks.
                Move(Screen({300, 300}));
                Move(a);
                Release(a);
                break;
        }
        EXPECT_EQ(clicks.a, c.clicksA);
        EXPECT_EQ(clicks.b, c.clicksB);
    }
}

TEST_F(UiTest, UiEventsReportPointerOverUiAndBack) {
    NewEventSystem();
    Canvas* canvas = NewCanvas("Canvas");
    // The bar is 200 units high at the top edge, which is the first 100 pixels, so y 40 is on it
    // and y 600 is not.
    Paint(Box("TopBar", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}), Color::White());
    int backs = 0;
    // The signal is static and outlives the test, and the handler refers to a local counter, so
    // the token is kept to unsubscribe at the end.
    const ListenerToken token = EventSystem::onBack.Subscribe([&backs] { ++backs; });

    Move({270, 40});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Move({270, 600});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // A press that began on the bar counts as UI until it ends, wherever it goes.
    Move({270, 40});
    Press({270, 40});
    Move({270, 600});
    EXPECT_TRUE(EventSystem::PressStartedOverUI());
    // The two questions must differ here: one asks where the press began, the other where the
    // pointer is now.
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Release({270, 600});
    EXPECT_FALSE(EventSystem::PressStartedOverUI());
    // The opposite case: a press that begins off the UI must not count as a UI press.
    Press({270, 600});
    EXPECT_FALSE(EventSystem::PressStartedOverUI());
    Release({270, 600});

    Input::FeedKey(Key::Escape, true);
    h().Frames(3);  // held: one press
    Input::FeedKey(Key::Escape, false);
    h().Frames(1);
    EXPECT_EQ(backs, 1);
    EventSystem::onBack.Unsubscribe(token);
}

// The button lies inside the scroll view, so the same press may become a click or a drag. The tap
// first shows that the button works, so the missing click after the swipe can be put down to the
// drag.
TEST_F(UiTest, UiEventsDragInAScrollListCancelsTheButtonPress) {
    NewEventSystem();
    Canvas* canvas = NewCanvas("Canvas");
    RectTransform* view = Centred("View", canvas->transform(), {600, 800});
    Paint(view, Color::Black());
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content =
        Box("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 2000});
    scroll->SetContent(content);
    int clicks = 0;
    RectTransform* itemRt = Box("Item", content->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                {500, 200}, {0, -400});
    Paint(itemRt, Color::White());
    auto* item = itemRt->gameObject()->AddComponent<Button>();
    item->onClick.Subscribe([&clicks] { ++clicks; });
    int ups = 0;
    // Counts the end of presses separately from clicks, since a cancelled press should give the
    // first without the second. It sits on the same object as the button, so both handlers get the
    // same event.
    struct UpCounter : UiBehaviour, IPointerUpHandler {
        int* ups = nullptr;
        void OnPointerUp(PointerEventData&) override { ++*ups; }
    };
    item->gameObject()->AddComponent<UpCounter>()->ups = &ups;
    h().Frames(1);

    const Vec2 onItem = Screen({0, 0});  // content top is at canvas y 400: item centre at 0
    Tap(onItem);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);

    // Six steps of 10 pixels each. Once the scroll view takes the gesture over, the release is no
    // longer a click, although the content moved along and the item may still be under the
    // pointer.
    Swipe(onItem, onItem + Vec2{0, -60}, 6);  // up 60 px: content rises 120 units
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 2);                                // the cancelled press still ends
    EXPECT_GT(content->anchoredPosition().y, 95.0f);  // 50 px after the drag began, then a glide
}

// ------------------------------------------------------------------------ Slider

TEST_F(UiTest, UiSliderFollowsPressAndDrag) {
    NewEventSystem();
    Canvas* canvas = NewCanvas("Canvas");
    // On screen the bar is 200 pixels wide, so a value is (x - 170) / 200: pressing at 220 gives
    // 0.25 and 320 gives 0.75.
    RectTransform* bar = Centred("Bar", canvas->transform(), {400, 40});  // x 170..370 on screen
    Paint(bar, Color::Black());
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    Image* fill = Paint(Fill("Fill", bar->transform()), Color::White());
    // Set before the slider gets the image. In this mode the slider writes fillAmount and can
    // leave the image's rectangle alone.
    fill->type = ImageMode::Filled;
    slider->SetFillImage(fill);
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&heard](float v) { heard.push_back(v); });
    h().Frames(1);

    Press({220, 480});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-4f);
    Move({270, 485});
    Move({320, 490});  // the drag follows x only
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Past the bar's right end at 370, so the value must stop at 1 instead of going on to 1.65.
    Move({500, 480});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Release({500, 480});
    // One call for the press and one for each of the three moves: 0.25, 0.5, 0.75 and 1. The
    // release changes no value and so adds none.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(heard.back(), 1.0f);

    // Whole numbers over a range; a value set without notification stays quiet.
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Drops the calls from the first part, and any that the two setters above might have made,
    // before counting again.
    heard.clear();
    // (224 - 170) / 200 is 0.27, or 2.7 in a range of 0 to 10, which rounds to 3.
    Press({224, 480});  // 27 %
    Release({224, 480});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValueWithoutNotify(8);
    // The single call is the press's; the quiet setter added none, yet the fill must still show 8
    // of 10, as the next line checks.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_NEAR(fill->fillAmount, 0.8f, 1e-5f);

    // A plain fill image is stretched by its anchors instead.
    fill->type = ImageMode::Simple;
    slider->SetValue(4);
    // The value 4 of 10 puts the right anchor at 0.4 of the bar, and 0.4 * 400 gives a width of
    // 160.
    EXPECT_NEAR(fill->rectTransform()->anchorMax().x, 0.4f, 1e-5f);
    EXPECT_NEAR(fill->rectTransform()->size().x, 160.0f, 1e-3f);

    // Not interactable: presses do nothing.
    slider->SetInteractable(false);
    // On an enabled slider this point, at 95 % of the bar, would move the value well away from 4.
    Press({360, 480});
    Release({360, 480});
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
}

// ------------------------------------------------------------------------ ScrollRect

class UiScrollTest : public UiTest {
  protected:
    // Expects an empty scene, so a test that builds more than once calls Fresh in between. The
    // content hangs from the view's top edge and is 2000 high in a view of 800, which leaves 1200
    // units to scroll.
    void Build(MovementType movement) {
        NewEventSystem();
        Canvas* canvas = NewCanvas("Canvas");
        view_ = Centred("View", canvas->transform(), {600, 800});  // screen y 280..680
        Paint(view_, Color::Black());
        view_->gameObject()->AddComponent<RectMask>();
        scroll_ = view_->gameObject()->AddComponent<ScrollRect>();
        scroll_->horizontal = false;
        scroll_->movementType = movement;
        content_ = Box("Content", view_->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 2000});
        Paint(content_, Color::White());
        scroll_->SetContent(content_);
        h().Frames(1);
    }
    // It is 0 when the top of the content is in view and grows as the content moves up; 1200 shows
    // its end, and a negative value means it was pulled below the top.
    float y() const { return content_->anchoredPosition().y; }
    RectTransform* view_ = nullptr;
    RectTransform* content_ = nullptr;
    ScrollRect* scroll_ = nullptr;
};

// The bounds at the end allow the glide to stop anywhere in the scroll range, so the test does not
// depend on the exact rate of slowing down.
TEST_F(UiScrollTest, UiScrollRectInertiaCarriesOnAndSettles) {
    Build(MovementType::Elastic);
    Press({270, 600});
    for (int i = 1; i <= 6; ++i)
        Move({270, 600.0f - 25.0f * i});  // 50 units a frame upwards
    // The pointer comes up while still moving at full pace, with no resting frame before it, so
    // the scroll view has a speed to carry on with.
    Input::FeedPointerUp({270, 450});
    h().Frames(1);
    const float released = y();
    EXPECT_GT(scroll_->velocity().y, 1000.0f);
    h().Frames(10);
    EXPECT_GT(y(), released + 100.0f);  // still gliding
    h().Seconds(4.0);
    // Compared exactly: the speed must end at zero and not just become very small, so that the
    // content truly stands still in the frames after it.
    EXPECT_EQ(scroll_->velocity().y, 0.0f);
    const float rest = y();
    h().Frames(30);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_GE(rest, 0.0f);
    EXPECT_LE(rest, 1200.0f + 0.5f);  // content 2000 in a view of 800
}

// The same pull past the top runs in both modes. Afterwards both must be back at the top with no
// speed left, whether they had gone beyond it or not.
TEST_F(UiScrollTest, UiScrollRectElasticityPullsBackAndClampedNeverLeaves) {
    struct Case {
        MovementType movement;
        bool overshoots;
    };
    for (const Case c : {Case{MovementType::Elastic, true}, Case{MovementType::Clamped, false}}) {
        SCOPED_TRACE(c.overshoots ? "elastic" : "clamped");
        Fresh(540, 960);
        Build(c.movement);
        Press({270, 400});
        for (int i = 1; i <= 10; ++i)
            Move({270, 400.0f + 15.0f * i});  // down 150 px = 300 units
        // The pointer travels 300 units. An elastic view follows by less than that, so its
        // position lies between -300 and 0, while a clamped one stays at 0 in every frame checked
        // here.
        if (c.overshoots) {
            EXPECT_LT(y(), -20.0f);   // pulled past the top...
            EXPECT_GT(y(), -300.0f);  // ...against a rubber band
        } else {
            EXPECT_FLOAT_EQ(y(), 0.0f);
        }
        Release({270, 550});
        // Gives the elastic view time to come back after the release.
        h().Seconds(1.0);
        EXPECT_NEAR(y(), 0.0f, 0.5f);
        EXPECT_EQ(scroll_->velocity().y, 0.0f);
        EXPECT_NEAR(scroll_->normalizedPosition().y, 1.0f, 1e-3f);  // at the top end
    }
}

// ------------------------------------------------------------------------ Layout groups

TEST_F(UiTest, UiLayoutGroupsPlaceChildrenInRowsAndColumns) {
    struct Child {
        float x, y, w, h;  // from the group's upper-left corner, y downwards
    };
    struct Case {
        const char* name;
        bool vertical;
        Vec2 groupSize;
        // Given as left, right, top, bottom: in the rows 10 is the left padding and 5 the top one.
        RectOffset padding;
        float spacing;
        TextAnchor align;
        bool controlWidth, expandWidth, fit;
        std::vector<Child> want;
        // Stays at the original size except where fitToContent is set. There the column shrinks to
        // its padding, children and gaps: 20 + 20 + 10 + 30 + 10 + 40 = 130.
        float wantGroupMain;  // the group's size along the row afterwards
    };
    // Three different widths and heights, so that a mix-up of children or of axes shows in the
    // results.
    const Vec2 sizes[3] = {{50, 20}, {60, 30}, {70, 40}};
    // In "row, middle centre" the children and gaps take 190 of the 390 left by the padding, so
    // half of the free 200 is put before them: 10 + 100 = 110. Across the row, 95 is left under
    // the top padding, and a child 20 high starts at 5 + 37.5 = 42.5. In "row sharing free space"
    // the 220 left over is split in three.
    const Case cases[] = {
        {"row, upper left",
         false,
         {400, 100},
         {10, 0, 5, 0},
         5,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         {{10, 5, 50, 20}, {65, 5, 60, 30}, {130, 5, 70, 40}},
         400},
        {"row, middle centre",
         false,
         {400, 100},
         {10, 0, 5, 0},
         5,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         {{110, 42.5f, 50, 20}, {165, 37.5f, 60, 30}, {230, 32.5f, 70, 40}},
         400},
        {"row, lower right",
         false,
         {400, 100},
         {},
         0,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         {{220, 80, 50, 20}, {270, 70, 60, 30}, {330, 60, 70, 40}},
         400},
        {"row sharing free space",
         false,
         {400, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         {{0, 0, 50 + 220 / 3.0f, 20},
          {50 + 220 / 3.0f, 0, 60 + 220 / 3.0f, 30},
          {110 + 440 / 3.0f, 0, 70 + 220 / 3.0f, 40}},
         400},
        {"column filling the width",
         true,
         {200, 400},
         {10, 10, 20, 0},
         10,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         {{10, 20, 180, 20}, {10, 50, 180, 30}, {10, 90, 180, 40}},
         400},
        {"column fitted to its content",
         true,
         {200, 400},
         {10, 10, 20, 0},
         10,
         TextAnchor::UpperCenter,
         false,
         false,
         true,
         {{75, 20, 50, 20}, {70, 50, 60, 30}, {65, 90, 70, 40}},
         130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = CreateUiObject("Group", nullptr);
        group->SetSizeDelta(c.groupSize);
        // The cast gives both branches of the conditional a common type; pointers to two sibling
        // classes have none by themselves.
        LayoutGroup* layout = c.vertical
                                  ? static_cast<LayoutGroup*>(
                                        group->gameObject()->AddComponent<VerticalLayoutGroup>())
                                  : group->gameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->padding = c.padding;
        layout->spacing = c.spacing;
        layout->childAlignment = c.align;
        layout->childControlWidth = c.controlWidth;
        layout->childForceExpandWidth = c.expandWidth;
        layout->fitToContent = c.fit;
        std::vector<RectTransform*> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(Centred("Child", group->transform(), sizes[i]));
            // They are put in after the first child, so if either took a place the second and
            // third would be pushed 500 units away.
            if (i == 0) {  // an inactive child and one that opts out take no place
                Centred("Hidden", group->transform(), {500, 500})->gameObject()->SetActive(false);
                RectTransform* free = Centred("Free", group->transform(), {500, 500});
                free->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
            }
        }
        // Lays the group out at once, so the results can be read without running a frame.
        layout->Rebuild();
        const Rect g = group->rect();
        EXPECT_NEAR(c.vertical ? g.h : g.w, c.wantGroupMain, kEps);
        for (size_t i = 0; i < children.size(); ++i) {
            const Rect r = InParent(children[i]);
            EXPECT_NEAR(r.x - g.x, c.want[i].x, kEps) << i;
            // Turns parent space with y up into a distance downwards from the group's top edge.
            // With a group from -50 to 50 and a child 20 high at y 25, that is 50 - 45 = 5.
            EXPECT_NEAR(g.y + g.h - (r.y + r.h), c.want[i].y, kEps) << i;
            EXPECT_NEAR(r.w, c.want[i].w, kEps) << i;
            EXPECT_NEAR(r.h, c.want[i].h, kEps) << i;
        }
        Destroy(group->gameObject());
        h().Frames(1);
    }
}

// No call to Rebuild here: a changed field and a child going inactive must both be noticed by the
// group within one frame.
TEST_F(UiTest, UiLayoutGroupRearrangesOnTheNextFrame) {
    Canvas* canvas = NewCanvas("Canvas");
    RectTransform* row = Centred("Row", canvas->transform(), {600, 100});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = Centred("A", row->transform(), {100, 100});
    RectTransform* b = Centred("B", row->transform(), {100, 100});
    h().Frames(1);
    // The row spans -300 to 300 and starts at its left, so A fills the first 100 units and B
    // begins at -200.
    EXPECT_NEAR(InParent(b).x, -200, kEps);
    layout->spacing = 50;  // the circles-spacing rule sets it from code
    h().Frames(1);
    EXPECT_NEAR(InParent(b).x, -150, kEps);
    a->gameObject()->SetActive(false);
    h().Frames(1);
    // Without A, B moves to the very start. The spacing of 50 applies between children and must
    // not stay behind as a gap in front of B.
    EXPECT_NEAR(InParent(b).x, -300, kEps);
}

// ------------------------------------------------------------------------ Masks and groups

TEST_F(UiTest, UiMaskClipsDescendantsDrawingAndHits) {
    // The picture and the strip are both made far larger than their masks, so anything not clipped
    // would show at once in the clips and in the hits.
    Canvas* canvas = NewCanvas("Canvas");
    Paint(Fill("Below", canvas->transform()), Color::Black());
    RectTransform* window =
        Centred("Window", canvas->transform(), {200, 200});  // 220..320 x 430..530
    auto* mask = window->gameObject()->AddComponent<Mask>();
    Paint(window, Color::White());
    Paint(Centred("Picture", window->transform(), {600, 600}), Color::Hex(0xff0000));
    // On screen this is 500 by 50 pixels with its middle at y 505, so it covers y 480 to 530. Cut
    // by the window it keeps that height but just the window's 100 pixels of width.
    RectTransform* inner = Centred("Inner", window->transform(), {1000, 100}, {0, -50});
    inner->gameObject()->AddComponent<RectMask>();
    Paint(Centred("Strip", inner->transform(), {1000, 1000}), Color::Hex(0x00ff00));

    Graphics::RenderFrame();
    ASSERT_EQ(rec().clips.size(), 3u);  // window, nested (intersected), back to window
    EXPECT_RECT(rec().clips[0], 220, 430, 100, 100);
    EXPECT_RECT(rec().clips[1], 220, 480, 100, 50);
    EXPECT_RECT(rec().clips[2], 220, 430, 100, 100);
    // After the last masked child the clip has to be lifted, or whatever is drawn next would be
    // cut to the window.
    EXPECT_FALSE(rec().HasClip());
    // The background, the window's own image, the picture and the strip.
    EXPECT_EQ(rec().sprites.size(), 4u);

    // The strip's full rectangle reaches this point and it is drawn later than the picture, so the
    // picture is found here just because the inner mask cuts the strip off above y 480.
    EXPECT_EQ(EventSystem::Raycast({250, 450}).gameObject->name(), "Picture");
    EXPECT_EQ(EventSystem::Raycast({250, 490}).gameObject->name(), "Strip");
    EXPECT_EQ(EventSystem::Raycast({350, 450}).gameObject->name(), "Below");  // picture clipped

    mask->showMaskGraphic = false;  // the window's own image is hidden but still hit
    Graphics::RenderFrame();
    EXPECT_EQ(rec().sprites.size(), 3u);
}

// The image is opaque white, so the alpha of the recorded sprite is the product of the groups
// above it and nothing else.
TEST_F(UiTest, UiCanvasGroupAlphaMultipliesDownTheTree) {
    struct Case {
        float outer, inner;
        bool ignoreParents;
        float drawn;
    };
    // With 0.5 and 0.8 the inner group ignores its parents, so 0.8 is drawn and not 0.4. A product
    // of zero is expected to skip the draw call altogether.
    const Case cases[] = {
        {1, 1, false, 1}, {0.5f, 0.5f, false, 0.25f}, {0.5f, 0.8f, true, 0.8f}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        Fresh(540, 960);
        Canvas* canvas = NewCanvas("Canvas");
        RectTransform* outer = Fill("Outer", canvas->transform());
        outer->gameObject()->AddComponent<CanvasGroup>()->alpha = c.outer;
        RectTransform* innerRt = Fill("Inner", outer->transform());
        auto* inner = innerRt->gameObject()->AddComponent<CanvasGroup>();
        inner->alpha = c.inner;
        inner->ignoreParentGroups = c.ignoreParents;
        Paint(Fill("Image", innerRt->transform()), Color::Hex(0xffffff, 1.0f));
        Graphics::RenderFrame();
        if (c.drawn == 0) {
            EXPECT_TRUE(rec().sprites.empty());
            // Transparent but still blocking: hits land on it.
            EXPECT_TRUE(EventSystem::Raycast({270, 480}));
        } else {
            ASSERT_EQ(rec().sprites.size(), 1u);
            EXPECT_NEAR(rec().sprites[0].color.a, c.drawn, 1e-6f);
        }
    }
}

TEST_F(UiTest, UiButtonTintsItsGraphicByState) {
    NewEventSystem();
    Canvas* canvas = NewCanvas("Canvas");
    int clicks = 0;
    Button* button = NewButton("Button", canvas->transform(), {400, 200}, {}, &clicks);
    // Relies on NewButton having put an Image on the button's object, which makes the static cast
    // valid.
    Image* image = static_cast<Image*>(button->targetGraphic());
    image->color = Color::Hex(0x336699);
    // Without a fade the tint jumps to its goal within a frame, so each step can compare it
    // exactly.
    button->colors.fadeDuration = 0.0f;
    const ColorBlock& cb = button->colors;
    // The second point is pixel (270, 180), well above the button, which covers y 430 to 530.
    const Vec2 on = Screen({0, 0}), off = Screen({0, 600});

    struct Step {
        const char* name;
        std::function<void()> act;
        SelectionState state;
        Color tint;
    };
    // The steps continue from each other: the press of "held" is still down in "held but off", and
    // "released" ends it away from the button. That press must therefore not count as a click,
    // which the single click at the end confirms.
    const Step steps[] = {
        {"normal", [&] { Move(off); }, SelectionState::Normal, cb.normalColor},
        {"hovered", [&] { Move(on); }, SelectionState::Highlighted, cb.highlightedColor},
        {"held", [&] { Press(on); }, SelectionState::Pressed, cb.pressedColor},
        {"held but off", [&] { Move(off); }, SelectionState::Normal, cb.normalColor},
        {"released", [&] { Release(off); }, SelectionState::Normal, cb.normalColor},
        {"disabled",
         [&] {
             button->SetInteractable(false);
             // The other steps run a frame through the pointer helpers; this one has no pointer
             // event and needs its own.
             h().Frames(1);
         },
         SelectionState::Disabled, cb.disabledColor},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(button->currentState(), s.state);
        EXPECT_EQ(image->tint(), s.tint);
        EXPECT_EQ(image->color, Color::Hex(0x336699));  // the game's colour is never touched
    }

    // With a fade, the tint travels there over fadeDuration of unscaled time.
    button->SetInteractable(true);
    button->colors.fadeDuration = 0.1f;
    // With scaled time stopped, a fade that used it would never move, so the checks below prove
    // that unscaled time is used.
    Time::SetTimeScale(0.0f);
    // Lets the tint come back from the disabled colour to the normal one, with the pointer still
    // off the button.
    h().Frames(10);
    EXPECT_EQ(image->tint(), cb.normalColor);
    Move(on);
    Press(on);
    // Few enough frames to catch the tint on its way: it must lie strictly between the highlighted
    // and the pressed colour. The six frames after the check are enough to finish the fade.
    h().Frames(2);
    const Color mid = image->tint();
    EXPECT_LT(mid.r, cb.highlightedColor.r);
    EXPECT_GT(mid.r, cb.pressedColor.r);
    h().Frames(6);
    EXPECT_EQ(image->tint(), cb.pressedColor);
    Release(on);
    EXPECT_EQ(clicks, 1);
}

// ------------------------------------------------------------------------ Allocation

TEST_F(UiTest, UiDrawingAndRoutingAllocateNothingOnceWarm) {
    // A negative count means that allocations are not being counted in this build, so a difference
    // of zero would prove nothing.
    if (test::MallocCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    // The plain null renderer is used because the recording one copies texts into strings and
    // grows its lists, which would be counted as allocations of the UI.
    NullRenderer quiet(540, 960);
    Graphics::SetRenderer(&quiet);
    // The fixture's renderer has its own catalogue, so the sprite has to be added to this one as
    // well.
    quiet.Sprites().AddSolid("smile", {10, 10});
    auto sheet = std::make_shared<TextSpriteSheet>(TextSpriteSheet{{"smile"}});
    NewCamera();
    NewEventSystem();
    Canvas* canvas = NewCanvas("Canvas");
    RectTransform* panel = Centred("Panel", canvas->transform(), {900, 1400});
    Paint(panel, Color::White())->type = ImageMode::Sliced;
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.9f;
    auto* title = Box("Title", panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 120})
                      ->gameObject()
                      ->AddComponent<Text>();
    title->SetSpriteSheet(sheet);
    title->SetText("<color=#ff8800>Score</color> <sprite=0> 12");
    int clicks = 0;
    NewButton("Play", panel->transform(), {300, 120}, {0, -500}, &clicks);
    RectTransform* view = Centred("List", panel->transform(), {800, 800});
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 100});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->fitToContent = true;
    column->spacing = 10;
    scroll->SetContent(content);
    // Twenty rows of 90 with gaps of 10 make 1990 units in a view of 800, so there is much to clip
    // and room to scroll.
    for (int i = 0; i < 20; ++i) {
        RectTransform* row = Centred("Row", content->transform(), {780, 90});
        Paint(row, Color::Black())->type = ImageMode::Filled;
        auto* label = Fill("Label", row->transform())->gameObject()->AddComponent<Text>();
        label->SetText("row " + std::to_string(i) + " <sprite=0>");
        label->SetSpriteSheet(sheet);
    }
    Canvas* world = NewCanvas("Bubble");
    world->renderMode = RenderMode::WorldSpace;
    world->rectTransform()->SetSizeDelta({4, 1});
    Fill("Text", world->transform())->gameObject()->AddComponent<Text>("chat <sprite=0>", 0.3f);

    // The pointer repeats its path every 20 frames and the button every 30: down at 0, up at 15.
    // Presses, drags over the list and releases thus all happen, and the whole pattern repeats
    // after 60 frames.
    auto frame = [&](int i) {
        const Vec2 p{270.0f, 300.0f + static_cast<float>(i % 20) * 10.0f};
        if (i % 30 == 0) Input::FeedPointerDown(p);
        Input::FeedPointerMove(p);
        if (i % 30 == 15) Input::FeedPointerUp(p);
        h().Frames(1);
        Graphics::RenderFrame();
    };
    // Ninety frames cover the 60-frame pattern completely, so buffers have been grown for each
    // pointer position and press state before counting starts.
    for (int i = 0; i < 90; ++i)
        frame(i);
    // Read after the warm-up and before the measured loop, with no strings or other work of the
    // test's own in between.
    const long long before = test::MallocCount();
    for (int i = 90; i < 180; ++i)
        frame(i);
    EXPECT_EQ(test::MallocCount() - before, 0);
    // Guards against a zero that comes from an empty screen: a good number of draw calls must
    // really have been made.
    EXPECT_GT(quiet.DrawCallCount(), 40);
    // The local renderer dies at the end of this test, before TearDown runs, so the global pointer
    // has to leave it now.
    Graphics::SetRenderer(&rec());
}

// ------------------------------------------------------------------------ SDL screenshot

fs::path ScreenshotDir() {
    // Creating a directory that already exists is no error, so repeated runs share it and
    // overwrite the files of the run before.
    const fs::path dir = fs::temp_directory_path() / "bw_ui_test";
    fs::create_directories(dir);
    return dir;
}

using test::At;
using test::Near;
using test::Pixel;

// The real backend on the offscreen driver, with the game's sprite catalogue.
using test::OffscreenRenderer;

// Compares a few chosen pixels with a tolerance instead of a whole reference image, so small
// differences in filtering or glyph shapes do not matter. On a 540x960 screen a canvas point (x,
// y) is at pixel (270 + x / 2, 480 - y / 2).
TEST(UiScreenshot, DrawsASmallScreenWithTheSdlBackend) {
    std::string error;
    auto sdl = OffscreenRenderer(&error);
    ASSERT_NE(sdl, nullptr) << error;
    Graphics::SetRenderer(sdl.get());
    {
        // Lives in an inner block so that the scene is gone before the renderer is unset and, at
        // the end of the test, freed.
        test::Harness h;
        GameObject* camGo = CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1d2330);
        // This default is global and is taken back at the end of the block, so later tests do not
        // see these sprites.
        Text::SetDefaultSpriteSheet(std::make_shared<TextSpriteSheet>(
            TextSpriteSheet{{"smile_00", "smile_01", "smile_02", "smile_03"}}));

        auto* canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
        // Sets no anchors or pivot: positions are offsets from the parent's centre, which the
        // pixel positions checked below depend on.
        auto box = [](const char* name, Transform* parent, Vec2 size, Vec2 pos) {
            RectTransform* rt = CreateUiObject(name, parent);
            rt->SetSizeDelta(size);
            rt->SetAnchoredPosition(pos);
            return rt;
        };
        // Returns the text so that single labels can be made bold afterwards.
        auto label = [](RectTransform* rt, const char* text, float size, Color color) {
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->SetFontSize(size);
            t->color = color;
            t->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
            t->SetText(text);
            return t;
        };
        RectTransform* panel = box("Panel", canvas->transform(), {900, 1000}, {0, 150});
        auto* bubble = panel->gameObject()->AddComponent<Image>("bubble_good");
        bubble->type = ImageMode::Sliced;
        RectTransform* title = box("Title", panel->transform(), {800, 140}, {0, 380});
        label(title, "Brindlewick", 96, Color::Hex(0x1d2330))->SetBold(true);
        RectTransform* body = box("Body", panel->transform(), {760, 520}, {0, 20});
        label(body,
              "Bounce on the <color=#2a9d3f>good</color> messages <sprite=0> and dodge the "
              "<color=#d1343b>bad</color> ones <sprite=2>. First to the target wins!",
              56, Color::Hex(0x333a4d));

        RectTransform* buttonRt = box("Play", canvas->transform(), {520, 170}, {0, -560});
        auto* buttonImage = buttonRt->gameObject()->AddComponent<Image>("bubble_bad");
        buttonImage->type = ImageMode::Sliced;
        auto* button = buttonRt->gameObject()->AddComponent<Button>();
        button->SetInteractable(true);
        RectTransform* buttonLabel = CreateUiObject("Label", buttonRt->transform());
        buttonLabel->Stretch();
        label(buttonLabel, "PLAY", 72, Color::Hex(0xb3263a))->SetBold(true);

        RectTransform* barRt = box("Progress", canvas->transform(), {800, 40}, {0, -780});
        barRt->gameObject()->AddComponent<Image>()->color = Color::Hex(0x0b0e14);
        auto* slider = barRt->gameObject()->AddComponent<Slider>();
        RectTransform* fillRt = CreateUiObject("Fill", barRt->transform());
        fillRt->Stretch();
        auto* fill = fillRt->gameObject()->AddComponent<Image>();
        fill->color = Color::Hex(0xf4b400);
        fill->type = ImageMode::Filled;
        slider->SetFillImage(fill);
        slider->SetValue(0.6f);

        // Lets layout, button state and slider fill settle before the picture is taken.
        h.Frames(2);
        Graphics::RenderFrame();
        const fs::path file = ScreenshotDir() / "ui_screen.png";
        ASSERT_TRUE(sdl->SaveScreenshot(file.string()));

        SDL_Surface* img = IMG_Load(file.string().c_str());
        ASSERT_NE(img, nullptr) << IMG_GetError();
        // The title is written in this same colour. Dark pixels in its row count as ink just
        // because the panel behind it is light, which is why the panel is checked first.
        const Pixel background{0x1d, 0x23, 0x30};
        EXPECT_TRUE(Near(At(img, 10, 10), background, 4));  // outside every widget
        // The panel covers its middle; the bar is filled to 60 % from the left.
        EXPECT_FALSE(Near(At(img, 270, 400), background, 10));
        // The bar covers x 70 to 470 at y 870, and 60 % of 400 pixels puts the end of the fill at
        // 310. This sample is 10 pixels inside the left end, the next one 10 inside the right end.
        EXPECT_TRUE(Near(At(img, 270 - 200 + 10, 870), {0xf4, 0xb4, 0x00}, 12));
        EXPECT_TRUE(Near(At(img, 270 + 200 - 10, 870), {0x0b, 0x0e, 0x14}, 12));
        // Text was drawn: the title's row has dark ink on the light panel.
        int ink = 0;
        for (int x = 100; x < 440; ++x)
            if (Near(At(img, x, 480 - 75 - 190), {0x1d, 0x23, 0x30}, 40)) ++ink;
        EXPECT_GT(ink, 10);
        // The surface was created by IMG_Load and belongs to the caller.
        SDL_FreeSurface(img);
        Text::SetDefaultSpriteSheet(nullptr);
    }
    Graphics::SetRenderer(nullptr);
}

// Here everything is in world units seen through the camera, at 96 pixels per unit from the
// screen's centre. The mirrored bubble is the main point: its shape must be flipped while its text
// stays readable.
TEST(UiScreenshot, DrawsWorldCanvasChatItemsThroughTheCamera) {
    std::string error;
    auto sdl = OffscreenRenderer(&error);
    ASSERT_NE(sdl, nullptr) << error;
    Graphics::SetRenderer(sdl.get());
    {
        test::Harness h;
        GameObject* camGo = CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1d2330);  // 96 px per unit
        auto sheet = std::make_shared<TextSpriteSheet>(TextSpriteSheet{{"smile_00", "smile_05"}});

        // A chat item: a world canvas with a sliced bubble and a label inset by 0.3 units.
        auto item = [&](const char* sprite, Vec2 at, bool mirrored, const char* text) {
            auto* canvas = CreateGameObject("Message")->AddComponent<Canvas>();
            canvas->renderMode = RenderMode::WorldSpace;
            // With margins of 0.3 on both sides the label below is 3 units wide, and 0.35 and 0.25
            // leave it 1 unit high.
            canvas->rectTransform()->SetSizeDelta({3.6f, 1.6f});
            canvas->transform()->SetLocalPosition({at.x, at.y, 0});
            // Half a turn about y mirrors the bubble. The label gets the same turn again further
            // down, so the two add up to a full one and the text reads normally.
            canvas->transform()->SetLocalEulerAngles({0, mirrored ? 180.0f : 0.0f, 0});
            auto* bubble = CreateUiObject("Bubble", canvas->transform());
            bubble->Stretch();
            bubble->gameObject()->AddComponent<Image>(sprite)->type = ImageMode::Sliced;
            auto* label = CreateUiObject("Text", bubble->transform());
            label->Stretch({0.3f, 0.35f}, {0.3f, 0.25f});
            label->transform()->SetLocalEulerAngles({0, mirrored ? 180.0f : 0.0f, 0});
            auto* t = label->gameObject()->AddComponent<Text>();
            t->SetFontSize(0.36f);
            t->color = Color::Hex(0x333a4d);
            t->SetSpriteSheet(sheet);
            t->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
            t->SetText(text);
            return t;
        };
        Text* right = item("bubble_bad", {0.9f, 2.0f}, false, "Is that all <sprite=1> you've got?");
        Text* left = item("bubble_good", {-0.9f, -0.5f}, true,
                          "Watch me <color=#2a9d3f>jump</color> <sprite=0>");
        auto* sticker = CreateGameObject("Sticker")->AddComponent<Canvas>();
        sticker->renderMode = RenderMode::WorldSpace;
        sticker->rectTransform()->SetSizeDelta({2.2f, 2.2f});
        sticker->transform()->SetLocalPosition({0.9f, -3.2f, 0});
        auto* picture = CreateUiObject("Picture", sticker->transform());
        picture->Stretch();
        picture->gameObject()->AddComponent<Image>("sticker_default_good_00")->preserveAspect =
            true;

        h.Frames(2);
        Graphics::RenderFrame();
        const fs::path file = ScreenshotDir() / "ui_world.png";
        ASSERT_TRUE(sdl->SaveScreenshot(file.string()));
        // Line counts are given as bounds, since the real font's character widths decide where the
        // lines break.
        EXPECT_LE(left->lineCount(), 2);
        EXPECT_GE(right->lineCount(), 2);  // wraps inside 3 units

        SDL_Surface* img = IMG_Load(file.string().c_str());
        ASSERT_NE(img, nullptr) << IMG_GetError();
        const Pixel background{0x1d, 0x23, 0x30};
        // The tail of a bubble is at its lower right; the mirrored bubble has it at its lower left.
        EXPECT_FALSE(Near(At(img, 270 + 96 * 2.62f, 480 - 96 * 1.24f), background, 10));
        // The mirrored canvas has its lower-left corner at (-2.7, -1.3), so this sample is just
        // inside it, in the tail.
        EXPECT_FALSE(Near(At(img, 270 - 96 * 2.62f, 480 + 96 * 1.26f), background, 10));
        // The corner on the other side is at (0.9, -1.3). This sample is inside the canvas but
        // must show the background, which proves that the bubble was flipped and not merely drawn.
        EXPECT_TRUE(Near(At(img, 270 + 96 * 0.86f, 480 + 96 * 1.27f), background, 10));
        // Dark ink across the middle of the mirrored message: its text was drawn.
        int ink = 0;
        for (int x = 20; x < 340; ++x)
            for (int y = 520; y < 560; ++y)
                if (Near(At(img, x, y), {0x33, 0x3a, 0x4d}, 40)) ++ink;
        EXPECT_GT(ink, 40);
        SDL_FreeSurface(img);
    }
    Graphics::SetRenderer(nullptr);
}

// ------------------------------------------------------------------------ Browser

TEST(BrowserService, OpensOnlyWebAddresses) {
    // Collects what gets through to the backend, so a refused address can be told from one that
    // was passed on but failed.
    std::vector<std::string> opened;
    // Replaces the real browser for the whole test. It is global and refers to a local list, so it
    // is taken away again at the end.
    Browser::SetBackend([&opened](const std::string& url) {
        opened.push_back(url);
        // The backend reports success every time, which leaves the address check as the one thing
        // that can make OpenUrl return false.
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    };
    // The accepted rows show that plain http will do and that the scheme may be in capitals. The
    // refused ones cover other schemes, a missing scheme, an empty host (with and without a path),
    // a space in the host, a line break at the end and an empty string.
    const Case cases[] = {
        {"https://brindlewick.example/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Terms?lang=en", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"http://exa mple.org", false},
        {"https://example.org/\n", false},
        {"", false},
        {"example.org", false},
    };
    for (const Case& c : cases) {
        // Made anew for each address, so a message about an earlier one cannot satisfy the check.
        LogCapture log;
        opened.clear();
        EXPECT_EQ(Browser::OpenUrl(c.url), c.ok) << c.url;
        EXPECT_EQ(opened.size(), c.ok ? 1u : 0u) << c.url;
        // The log must speak of a refusal exactly when there was one: silence for accepted
        // addresses is checked as well.
        EXPECT_EQ(log.Contains("refused"), !c.ok) << c.url;
    }
    Browser::SetBackend(nullptr);
}

}  // namespace
}  // namespace bw
