// The hit test passes over canvases that hold no raycast target, and its answer stays the one a
// walk of every canvas gives, through the changes that decide which canvas can take the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWalk.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Every canvas pass walked from the top, none passed over: what the hit test must agree with.
struct AllGraphicsVisitor {
    Vec2 point;
    Graphic* hit = nullptr;
    void OnGraphic(Graphic& g, const UiNodeState& s, bool) {
        if (!g.raycastTarget || !s.blocksRaycasts) return;
        if (s.clipped && !s.clip.Contains(point)) return;
        if (g.RaycastHit(s.toScreen.Inverse().Apply(point), s.rect)) hit = &g;
    }
    void EnterClip(const UiNodeState&) {}
    void LeaveClip(const UiNodeState&) {}
};

Graphic* WalkEveryCanvas(Vec2 point) {
    std::vector<Canvas*> passes;
    Canvas::CollectPasses(passes);
    for (size_t i = passes.size(); i-- > 0;) {
        Canvas* c = passes[i];
        c->rootCanvas()->UpdateRoot();
        const UiNodeState s = c->PassState({});
        AllGraphicsVisitor visitor{point};
        const RectTransform* parent = c->passParentRect();
        UiWalk::Node(c->transform(), s, parent, parent ? parent->size() : Vec2{}, visitor, true);
        if (visitor.hit) return visitor.hit;
    }
    return nullptr;
}

struct Hover : UiBehaviour, IPointerEnterHandler, IPointerDownHandler, IDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back(gameObject()->name()); }
    void OnPointerDown(PointerEventData&) override {
        log->push_back("down " + gameObject()->name());
    }
    void OnDrag(PointerEventData&) override { log->push_back("drag " + gameObject()->name()); }
};

class PointerHitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Graphics::SetRenderer(&renderer_);
        harness_ = std::make_unique<test::Harness>();
        CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        below_ = CreateGameObject("Below")->AddComponent<Canvas>();
        above_ = CreateGameObject("Above")->AddComponent<Canvas>();
        above_->sortingOrder = 1;
        // The canvas above starts with graphics that take no hits: a label and a veil.
        veil_ = Box("Veil", above_->transform(), {0, 0}, {1080, 1920});
        veil_->GetComponent<Image>()->raycastTarget = false;
        RectTransform* label = CreateUiObject("Label", above_->transform());
        label->SetSizeDelta({400, 100});
        label->gameObject()->AddComponent<Text>();
        left_ = Box("Left", below_->transform(), {-270, 0}, {400, 400});
        right_ = Box("Right", below_->transform(), {270, 0}, {400, 400});
        spare_ = Box("Spare", below_->transform(), {0, 600}, {200, 200});
        harness_->Frames(1);
    }
    void TearDown() override {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
        Input::Reset();
    }
    // A box of `size` canvas units centred at `pos`; 1080x1920 units fill the 540x960 viewport.
    GameObject* Box(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
        RectTransform* rt = CreateUiObject(name, parent);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Hover>()->log = &log_;
        return rt->gameObject();
    }
    static std::string NameOf(const Graphic* g) { return g ? g->gameObject()->name() : "-"; }

    NullRenderer renderer_{540, 960};
    std::unique_ptr<test::Harness> harness_;
    Canvas* below_ = nullptr;
    Canvas* above_ = nullptr;
    GameObject* veil_ = nullptr;
    GameObject* left_ = nullptr;
    GameObject* right_ = nullptr;
    GameObject* spare_ = nullptr;  // centred at (270, 180) in viewport pixels
    std::vector<std::string> log_;
};

// Left's centre is (135, 480) in viewport pixels, Right's (405, 480); (270, 100) is on neither.
TEST_F(PointerHitTest, AgreesWithAWalkOfEveryCanvasThroughEachChange) {
    struct Step {
        const char* what;
        Vec2 pointer;
        std::function<void()> change;
        const char* expected;
    };
    GameObject* spare = spare_;
    const std::vector<Step> steps = {
        {"over Left", {135, 480}, [] {}, "Left"},
        {"within Left", {150, 500}, [] {}, "Left"},
        {"onto Right", {405, 480}, [] {}, "Right"},
        {"onto nothing", {270, 100}, [] {}, "-"},
        {"the veil takes hits",
         {405, 480},
         [&] { veil_->GetComponent<Image>()->raycastTarget = true; },
         "Veil"},
        {"the veil's object goes inactive", {405, 480}, [&] { veil_->SetActive(false); }, "Right"},
        {"the veil comes back", {405, 470}, [&] { veil_->SetActive(true); }, "Veil"},
        {"the veil stops taking hits",
         {405, 480},
         [&] { veil_->GetComponent<Image>()->raycastTarget = false; },
         "Right"},
        {"over Spare", {270, 180}, [] {}, "Spare"},
        {"Spare moves into the canvas above",
         {270, 180},
         [&] { spare->transform()->SetParent(above_->transform(), false); },
         "Spare"},
        {"the veil takes hits again",
         {270, 180},
         [&] { veil_->GetComponent<Image>()->raycastTarget = true; },
         "Spare"},
        {"beside Spare the veil", {135, 480}, [] {}, "Veil"},
        {"the veil leaves off",
         {135, 480},
         [&] { veil_->GetComponent<Image>()->raycastTarget = false; },
         "Left"},
        {"the canvas above is disabled", {270, 180}, [&] { above_->SetEnabled(false); }, "-"},
        {"the canvas above is enabled", {270, 180}, [&] { above_->SetEnabled(true); }, "Spare"},
        {"Spare's image is disabled",
         {270, 180},
         [&] { spare->GetComponent<Image>()->SetEnabled(false); },
         "-"},
        {"an image is added to the label",
         {270, 480},
         [&] {
             GameObject* label = above_->transform()->GetChild(1)->gameObject();
             label->AddComponent<Image>();
         },
         "Label"},
        {"Spare goes back below, its image on",
         {270, 180},
         [&] {
             spare->GetComponent<Image>()->SetEnabled(true);
             spare->transform()->SetParent(below_->transform(), false);
         },
         "Spare"},
        {"Left is destroyed",
         {120, 480},
         [&] {
             Destroy(left_);
             spare->SetActive(false);
         },
         "-"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        harness_->Frames(1);
        const RaycastResult hit = EventSystem::Raycast(step.pointer);
        EXPECT_EQ(NameOf(hit.graphic.Get()), step.expected);
        EXPECT_EQ(NameOf(hit.graphic.Get()), NameOf(WalkEveryCanvas(step.pointer)));
    }
}

// A canvas whose only graphic is not live takes no hits; the graphic going live there, with
// nothing else changing, makes the canvas take them at once, and stopping gives them back.
TEST_F(PointerHitTest, AGraphicGoingLiveOnAnEmptyCanvasTakesTheNextHit) {
    auto* top = CreateGameObject("Top")->AddComponent<Canvas>();
    top->sortingOrder = 2;
    GameObject* badge = Box("Badge", top->transform(), {-270, 0}, {400, 400});
    auto* image = badge->GetComponent<Image>();
    image->SetEnabled(false);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const Step steps[] = {
        {"the badge's image is off", [] {}, "Left"},
        {"the badge's image is switched on", [&] { image->SetEnabled(true); }, "Badge"},
        {"the badge's object goes inactive", [&] { badge->SetActive(false); }, "Left"},
        {"the badge's object comes back", [&] { badge->SetActive(true); }, "Badge"},
        {"the image is removed", [&] { Destroy(image); }, "Left"},
        {"a new image is added", [&] { badge->AddComponent<Image>(); }, "Badge"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        harness_->Frames(1);
        const RaycastResult hit = EventSystem::Raycast({135, 480});
        EXPECT_EQ(NameOf(hit.graphic.Get()), step.expected);
        EXPECT_EQ(NameOf(hit.graphic.Get()), NameOf(WalkEveryCanvas({135, 480})));
    }
}

// A finger pressed on one box and dragged across both canvases: hover, press and drag land as
// what is under the finger says, and a canvas that cannot take hits never shields anything.
TEST_F(PointerHitTest, ADragAcrossCanvasesEntersWhatIsUnderTheFinger) {
    Input::FeedPointerDown({135, 480});
    harness_->Frames(1);
    for (float x = 140.0f; x <= 420.0f; x += 20.0f) {
        Input::FeedPointerMove({x, 480});
        harness_->Frames(1);
        EXPECT_EQ(NameOf(EventSystem::current()->pointer().pointerCurrentRaycast.graphic.Get()),
                  NameOf(WalkEveryCanvas({x, 480})))
            << x;
    }
    veil_->GetComponent<Image>()->raycastTarget = true;
    Input::FeedPointerMove({400, 480});
    harness_->Frames(1);
    Input::FeedPointerUp({400, 480});
    harness_->Frames(1);
    // Left's press starts the drag; Right is entered on the way; the veil once it takes hits.
    ASSERT_GE(log_.size(), 4u);
    EXPECT_EQ(log_[0], "Left");
    EXPECT_EQ(log_[1], "down Left");
    EXPECT_NE(std::find(log_.begin(), log_.end(), "Right"), log_.end());
    EXPECT_NE(std::find(log_.begin(), log_.end(), "drag Left"), log_.end());
    EXPECT_EQ(log_.back(), "drag Left");
    EXPECT_NE(std::find(log_.begin(), log_.end(), "Veil"), log_.end());
}

}  // namespace
}  // namespace bw
