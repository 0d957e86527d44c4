// Snap scrolling of a carousel: the item nearest the centre is pulled in once the row is let go
// and slow enough, from either side and at both ends of the row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/IScalable.h"
#include "selection/ScrollSnapUI.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

constexpr float kWidth = 340.0f;
constexpr float kSpacing = 60.0f;
constexpr float kPitch = kWidth + kSpacing;
constexpr int kItems = 5;

struct Dot : Component, IScalable {
    void Scaling() override {}
};

// A screen-wide scroll view over a row of five items, padded so either end item can stand at
// the centre, with the snap zone one pitch wide.
struct Row {
    ScrollRect* view = nullptr;
    RectTransform* row = nullptr;
    ScrollSnapUI* snap = nullptr;
    std::vector<Dot*> items;

    explicit Row(Harness& h) {
        GameObject* root = h.scene().CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        RectTransform* viewRect =
            shell_ui::Place(root->transform(), "View", {0.5f, 0.5f}, {}, {1080.0f, 400.0f});
        view = viewRect->gameObject()->AddComponent<ScrollRect>();
        view->vertical = false;
        row = shell_ui::Place(viewRect->transform(), "Row", {0.5f, 0.5f}, {}, {1080.0f, 400.0f});
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        const float pad = (1080.0f - kWidth) * 0.5f;
        group->padding = {pad, pad, 0.0f, 0.0f};
        group->spacing = kSpacing;
        group->childAlignment = TextAnchor::MiddleLeft;
        group->fitToContent = true;
        view->SetContent(row);
        for (int i = 0; i < kItems; ++i) {
            RectTransform* item =
                shell_ui::Place(row->transform(), "Item", {0.5f, 0.5f}, {}, {kWidth, 300.0f});
            items.push_back(item->gameObject()->AddComponent<Dot>());
        }
        RectTransform* zone =
            shell_ui::Place(viewRect->transform(), "Zone", {0.5f, 0.5f}, {}, {kPitch, 400.0f});
        snap = zone->gameObject()->AddComponent<ScrollSnapUI>();
        snap->_scrollView = view;
        snap->_content = row;
        snap->_snapForce = 0.25f;
        group->Rebuild();
        h.Frames(1);
    }

    // The row placed so that item `i` stands `offset` canvas units right of the centre.
    void Put(int i, float offset) {
        const float x = items[static_cast<size_t>(i)]->transform()->localPosition().x;
        row->SetAnchoredPosition({-x + offset, 0.0f});
    }
    float X(int i) const { return CarouselX(*items[static_cast<size_t>(i)]) * kCarouselUnit; }
};

TEST(SelectSnap, SettlesOnTheNearestItemFromBothSidesAndAtBothEnds) {
    const struct {
        int item;
        float offset;
    } cases[] = {
        {2, 150.0f},  {2, -150.0f},  // the middle, from the right and from the left
        {0, 120.0f},  {0, -170.0f},  // the first, dragged past the end and from inside
        {4, -120.0f}, {4, 170.0f},   // the last, the same from the other side
        {1, 60.0f},   {3, -30.0f},
    };
    for (const auto& c : cases) {
        Harness h;
        Row r(h);
        r.Put(c.item, c.offset);
        h.Frames(90);
        EXPECT_NEAR(r.X(c.item), 0.0f, 1.0f) << "item " << c.item << " from " << c.offset;
        EXPECT_EQ(r.view->velocity().x, 0.0f);
    }
}

TEST(SelectSnap, WaitsWhileTheFingerIsDownOrTheRowIsFast) {
    Harness h;
    Row r(h);
    EXPECT_NEAR(r.snap->snapDistance() * kCarouselUnit, kPitch * 0.5f, 0.5f);
    r.view->inertia = false;  // the row stays where it is put unless the snap pulls it
    r.Put(2, 100.0f);
    r.snap->Drag(true);
    h.Frames(30);
    EXPECT_NEAR(r.X(2), 100.0f, 0.5f) << "no pull under the finger";
    r.snap->Drag(false);

    r.view->inertia = true;
    r.view->SetVelocity({r.snap->_maxVelocity + 50.0f, 0.0f});
    h.Frames(1);
    EXPECT_GT(r.X(2), 100.5f) << "a fast row glides on by its own inertia";
    EXPECT_GT(r.view->velocity().x, 0.0f);

    r.Put(2, 100.0f);
    r.view->SetVelocity({r.snap->_maxVelocity - 50.0f, 0.0f});
    h.Frames(1);
    EXPECT_NEAR(r.X(2), 75.0f, 0.5f) << "a quarter of the way in one frame";
    EXPECT_EQ(r.view->velocity().x, 0.0f) << "the inertia is cancelled";
}

TEST(SelectSnap, ADragCutShortByDisablingTheViewStillEnds) {
    Harness h;
    Row r(h);
    PointerEventData press;
    press.position = {static_cast<float>(Camera::ViewportWidth()) * 0.5f,
                      static_cast<float>(Camera::ViewportHeight()) * 0.5f};
    r.view->OnBeginDrag(press);
    ASSERT_TRUE(r.view->dragging());
    EXPECT_TRUE(r.snap->isDrag());
    r.view->SetEnabled(false);  // a league change stops the character row this way
    EXPECT_FALSE(r.snap->isDrag()) << "the snap may pull again";
    r.view->SetEnabled(true);
    r.Put(2, 90.0f);
    h.Frames(90);
    EXPECT_NEAR(r.X(2), 0.0f, 1.0f);
}

TEST(SelectSnap, TheWheelScrollsTheRowAndTheSnapSettlesIt) {
    Harness h;
    Row r(h);
    r.view->scrollSensitivity = kPitch;
    r.Put(1, 0.0f);
    h.Frames(1);
    // Over the view, which sits at the screen's middle.
    Input::FeedPointerMove({static_cast<float>(Camera::ViewportWidth()) * 0.5f,
                            static_cast<float>(Camera::ViewportHeight()) * 0.5f});
    Input::FeedWheel({0.0f, -1.0f});  // one notch towards the player: on to the right
    h.Frames(60);
    EXPECT_NEAR(r.X(2), 0.0f, 1.0f);
}

}  // namespace
}  // namespace bw::test
