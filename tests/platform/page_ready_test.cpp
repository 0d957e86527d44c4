// The sign that a button takes a tap: given once, and only when a tap at the button's centre
// would reach it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/services/PageReady.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Builds a small scene with one button at the bottom centre and checks when a TapReady component
// on it calls back. Each case arranges the scene first, then adds TapReady and runs frames through
// the harness, since the sign is looked for only after frames have run. Where something blocks the
// tap, the count must stay at 0 until the block is lifted, then reach 1 within one frame. SetUp
// and TearDown also serve as the reset between cases, so pointers into the scene must be read
// again after each SetUp.
class TapReadyTest : public ::testing::Test {
  public:
    void SetUp() override {
        Graphics::SetRenderer(&renderer_);
        harness_ = std::make_unique<test::Harness>();
        CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        screen_ = CreateGameObject("Screen")->AddComponent<Canvas>();
        // PLAY's place on the start screen: bottom centre, 330 up.
        RectTransform* rt = CreateUiObject("PlayBtn", screen_->transform());
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt->SetSizeDelta({760, 230});
        rt->SetAnchoredPosition({0, 330});
        rt->gameObject()->AddComponent<Image>();
        button_ = rt->gameObject()->AddComponent<Button>();
    }
    // Undoes SetUp in reverse, so the harness goes while the renderer is still set.
    void TearDown() override {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
    }
    // A full-screen picture on a canvas above the screen.
    Image* Cover(bool takesHits) {
        auto* canvas = CreateGameObject("Cover")->AddComponent<Canvas>();
        // The screen's canvas keeps its default order, so 10 is what puts this picture in front of
        // the button.
        canvas->sortingOrder = 10;
        RectTransform* rt = CreateUiObject("CoverPicture", canvas->transform());
        rt->Stretch();
        auto* picture = rt->gameObject()->AddComponent<Image>();
        picture->raycastTarget = takesHits;
        return picture;
    }

    // Declared before harness_, so it is destroyed after it.
    NullRenderer renderer_{540, 960};
    std::unique_ptr<test::Harness> harness_;
    // Not owned here: SetUp points both at the new scene's objects every time.
    Canvas* screen_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(TapReadyTest, SignsOnceWhenATapAtTheCentreWouldReachTheButton) {
    struct Case {
        // An empty function means the sign is due within the first three frames; any other is run
        // later to lift the block.
        const char* what;
        // Sets the scene up; answers what makes the button tappable, or null when it is already.
        std::function<std::function<void()>(TapReadyTest&)> arrange;
    };
    const Case cases[] = {
        {"nothing over it", [](TapReadyTest&) { return std::function<void()>(); }},
        {"a picture over it that takes no hits",
         [](TapReadyTest& t) {
             t.Cover(false);
             return std::function<void()>();
         }},
        {"its own label over the centre",
         [](TapReadyTest& t) {
             // A child drawn over the button's centre takes the hit itself, so a hit on a
             // descendant has to count as the button's.
             RectTransform* label = CreateUiObject("Label", t.button_->transform());
             label->SetSizeDelta({400, 100});
             label->gameObject()->AddComponent<Image>();
             return std::function<void()>();
         }},
        {"a panel over it until the panel closes",
         [](TapReadyTest& t) {
             GameObject* panel = t.Cover(true)->gameObject();
             // The pointer is captured by value because the function outlives this lambda's
             // locals.
             return std::function<void()>([panel] { panel->SetActive(false); });
         }},
        {"not interactable until switched on",
         [](TapReadyTest& t) {
             t.button_->SetInteractable(false);
             Button* b = t.button_;
             return std::function<void()>([b] { b->SetInteractable(true); });
         }},
        {"under a group that allows no interaction",
         [](TapReadyTest& t) {
             // The group sits on the canvas, so the button is blocked through an ancestor while
             // its own setting stays on.
             auto* group = t.screen_->gameObject()->AddComponent<CanvasGroup>();
             group->interactable = false;
             return std::function<void()>([group] { group->interactable = true; });
         }},
        {"off the screen until it moves in",
         [](TapReadyTest& t) {
             RectTransform* rt = RectTransform::Of(t.button_->gameObject());
             // At 230 high, a button placed at -1000 lies wholly below the bottom edge.
             rt->SetAnchoredPosition({0, -1000});
             return std::function<void()>([rt] { rt->SetAnchoredPosition({0, 330}); });
         }},
    };
    for (const Case& c : cases) {
        // Google Test has already called SetUp for the first case, and calls TearDown after the
        // last.
        if (&c != cases) {  // a fresh scene for each case
            TearDown();
            SetUp();
        }
        const std::function<void()> clear = c.arrange(*this);
        int signs = 0;
        auto* ready = button_->gameObject()->AddComponent<TapReady>([&signs] { ++signs; });
        harness_->Frames(3);
        if (clear) {
            EXPECT_EQ(signs, 0) << c.what << ": signed while a tap could not reach it";
            // A tap at the centre then would indeed have missed the button.
            const RaycastResult hit = EventSystem::Raycast({270.0f, 960.0f - 165.0f});
            // The ray alone does not settle it: a switched-off button may still be hit, so
            // IsInteractable is asked too.
            EXPECT_FALSE(hit && hit.gameObject->transform()->IsChildOf(button_->transform()) &&
                         button_->IsInteractable())
                << c.what;
            clear();
            harness_->Frames(1);
        }
        EXPECT_EQ(signs, 1) << c.what;
        EXPECT_TRUE(ready->fired()) << c.what;
        // The button stays tappable through these frames, so a sign repeated per frame would show
        // here.
        harness_->Frames(5);
        EXPECT_EQ(signs, 1) << c.what << ": signed again";
    }
}

TEST_F(TapReadyTest, AnInactiveButtonNeverSigns) {
    int signs = 0;
    button_->gameObject()->AddComponent<TapReady>([&signs] { ++signs; });
    // Switched off before any frame runs, so TapReady has had no chance to sign.
    button_->gameObject()->SetActive(false);
    harness_->Frames(3);
    EXPECT_EQ(signs, 0);
    button_->gameObject()->SetActive(true);
    // Being inactive only delays the sign: the first frame after reactivation must give it.
    harness_->Frames(1);
    EXPECT_EQ(signs, 1);
}

}  // namespace
}  // namespace bw
