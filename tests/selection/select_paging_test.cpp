// Paging a horizontal panel by whole square pages.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/HorizontalSnap.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// The side of one square page. The view is one page in size and the panel five pages wide and one
// high, so the step taken from the panel's height comes to 200.
constexpr float kStep = 200.0f;

// A scroll view with a five-page panel and a HorizontalSnap wired to both. The tests either place
// the panel through ChangeScrollPosX or imitate a drag, then compare PanelX with the expected
// page.
struct Pages {
    ScrollRect* view = nullptr;
    RectTransform* panel = nullptr;
    HorizontalSnap* snap = nullptr;

    explicit Pages(Harness& h) {
        GameObject* root = h.scene().CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        RectTransform* viewRect =
            shell_ui::Place(root->transform(), "View", {0.5f, 0.5f}, {}, {kStep, kStep});
        view = viewRect->gameObject()->AddComponent<ScrollRect>();
        view->vertical = false;
        view->movementType = MovementType::Unrestricted;
        panel = shell_ui::Place(viewRect->transform(), "Panel", {0.5f, 0.5f}, {},
                                {kStep * 5.0f, kStep});
        view->SetContent(panel);
        snap = viewRect->gameObject()->AddComponent<HorizontalSnap>();
        snap->_scrollPanel = panel;
        snap->_rectPanel = view;
        // The frame comes after the wiring, so the snap has its panel and view before a test asks
        // it anything.
        h.Frames(1);
    }
};

TEST(SelectPaging, AStepIsThePanelsHeight) {
    Harness h;
    Pages p(h);
    EXPECT_FLOAT_EQ(p.snap->step(), kStep);
}

TEST(SelectPaging, ChangingThePositionTurnsTowardsItsPage) {
    // The panel moves against posX. 300 is one and a half steps: without the even flag it lands on
    // two whole steps, -400, and with it the panel stays on the half step, -300.
    const struct {
        float posX;
        bool even;
        int direction;
        float at;
    } cases[] = {{300.0f, false, -1, -400.0f},
                 {300.0f, true, -1, -300.0f},
                 {-300.0f, false, 1, 400.0f},
                 {0.0f, true, 0, 0.0f}};
    for (const auto& c : cases) {
        Harness h;
        Pages p(h);
        p.snap->ChangeScrollPosX(c.posX, c.even);
        EXPECT_EQ(p.snap->direction(), c.direction) << c.posX;
        // No frame has run since the call, so the panel must already be at its destination rather
        // than gliding there.
        EXPECT_NEAR(p.snap->PanelX(), c.at, 0.01f) << c.posX << (c.even ? " even" : "");
        EXPECT_NEAR(p.snap->destinationX(), c.at, 0.01f);
    }
}

TEST(SelectPaging, ADragOverHalfAPageTurnsItAShorterOneGlidesBack) {
    // Half a page is 100 units: a drag of 130 goes on to 200, while one of 70 returns to 0, and
    // the same holds to the left.
    const struct {
        float drag;
        float endsAt;
    } cases[] = {{130.0f, kStep}, {70.0f, 0.0f}, {-130.0f, -kStep}, {-60.0f, 0.0f}};
    for (const auto& c : cases) {
        Harness h;
        Pages p(h);
        // The order imitates a real drag: it begins, one frame sees the velocity, the panel moves,
        // and only then is it released.
        p.snap->Draggin(true);
        p.view->SetVelocity({c.drag > 0.0f ? 5.0f : -5.0f, 0.0f});  // the drag's direction
        h.Frames(1);
        p.panel->SetAnchoredPosition({c.drag, 0.0f});
        h.Frames(1);
        p.snap->Draggin(false);
        // With the view's own velocity gone, what moves the panel in the following frames is the
        // snap's glide.
        p.view->StopMovement();
        h.Frames(60);
        EXPECT_NEAR(p.snap->PanelX(), c.endsAt, 0.5f) << "drag " << c.drag;
    }
}

}  // namespace
}  // namespace bw::test
