// A change marks only the canvases above it: their passes run in its frame, and a canvas
// elsewhere runs none. The changes here show only through a layout group's arrangement, so a
// pass that did not run leaves them visibly stale; a full draw walk afterwards (which lays
// everything out again) must find nothing left to move.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "support/PlacedRects.h"

namespace bw {
namespace {

using test::Collect;
using test::Placed;

// The parent may be null, which puts the rectangle outside every canvas; the card tests rely on
// that.
RectTransform* Box(const std::string& name, Transform* parent, Vec2 size) {
    RectTransform* rt = CreateUiObject(name, parent);
    rt->SetSizeDelta(size);
    return rt;
}

// A screen canvas with a column whose heights come from its children.
struct Screen {
    // Plain pointers into the scene: the objects belong to the engine, so a Screen must not be
    // used once the harness is gone.
    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    LayoutGroup* layout = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr, *extra = nullptr;
    LayoutElement* element = nullptr;
    Text* text = nullptr;

    explicit Screen(const std::string& name) {
        canvas = CreateGameObject(name)->AddComponent<Canvas>();
        column = Box(name + "Column", canvas->transform(), {400.0f, 900.0f});
        layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10.0f;
        // Lets the column take its children's heights from what they ask for, so a change in a
        // label or a layout element moves the children after it.
        layout->childControlHeight = true;
        // Disabled rectangle: laid out, but it hears no activity change of its object.
        extra = Box(name + "Extra", column->transform(), {100.0f, 100.0f});
        // The children are created in the order extra, a, b, c, which is also their order in the
        // column, so a change to one shows in those after it.
        extra->SetEnabled(false);
        a = Box(name + "A", column->transform(), {100.0f, 100.0f});
        b = Box(name + "B", column->transform(), {100.0f, 100.0f});
        // Sits on b, so changing its preferred height is seen in where c lies.
        element = b->gameObject()->AddComponent<LayoutElement>();
        c = Box(name + "C", column->transform(), {100.0f, 100.0f});
        text = c->gameObject()->AddComponent<Text>("ab", 40.0f);
        // With wrapping on, a longer text needs more lines in the same width, so c asks for more
        // height.
        text->SetWrap(true);
    }
};

// A row that stretches over its parent and shares the width between two children: their widths
// follow the parent's only through the row's arrangement.
struct Row {
    RectTransform* row = nullptr;
    RectTransform *left = nullptr, *right = nullptr;
    Row(const std::string& name, Transform* parent) {
        row = CreateUiObject(name, parent);
        // Stretching passes the parent's width on to the row; the group then has to run for the
        // children to get their share of it.
        row->Stretch();
        auto* across = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        across->childControlWidth = true;
        across->childForceExpandWidth = true;
        // The 10-unit width is just a start value, which the group replaces with the child's
        // share.
        left = Box(name + "Left", row->transform(), {10.0f, 10.0f});
        right = Box(name + "Right", row->transform(), {10.0f, 10.0f});
    }
};

// Builds three like screens: "one" is changed, "two" receives what is moved, and "still" is never
// touched, so its pass count shows whether a change reached too far. The members are public
// because the case functions get the fixture from outside.
class CanvasMarksTest : public ::testing::Test {
  public:
    void SetUp() override {
        renderer_ = std::make_unique<NullRenderer>(540, 960);
        // The renderer is set before the engine and the canvases exist, and is taken away after
        // them in TearDown, so no canvas outlives it while it is in use.
        Graphics::SetRenderer(renderer_.get());
        harness_ = std::make_unique<test::Harness>();
        one = std::make_unique<Screen>("One");
        two = std::make_unique<Screen>("Two");
        still = std::make_unique<Screen>("Still");
    }
    void TearDown() override {
        one.reset();
        two.reset();
        still.reset();
        harness_.reset();
        // Must come before the renderer itself is replaced or destroyed, because Graphics holds
        // only a plain pointer to it.
        Graphics::SetRenderer(nullptr);
    }
    // Collects the placed rectangles of all three screens, so comparing two snapshots also finds a
    // stale one on a canvas that was not being watched.
    std::vector<Placed> Snapshot() const {
        std::vector<Placed> out;
        for (const Screen* s : {one.get(), two.get(), still.get()})
            Collect(s->canvas->transform(), out);
        return out;
    }
    test::Harness& h() { return *harness_; }

    std::unique_ptr<Screen> one, two, still;

  private:
    std::unique_ptr<NullRenderer> renderer_;
    std::unique_ptr<test::Harness> harness_;
};

struct Case {
    const char* what;
    std::function<void(CanvasMarksTest&)> change;
    // Looked up through a function, because the screens are rebuilt for each case and a pointer
    // stored in the table would be stale.
    std::function<RectTransform*(CanvasMarksTest&)> watched;  // must move or resize
};

TEST_F(CanvasMarksTest, AChangeLaysOutItsOwnCanvasInItsFrameAndLeavesTheOthersStill) {
    const Case cases[] = {
        {"rectangle size",
         [](CanvasMarksTest& t) {
             // a stands above b in the column, so b has to shift when a grows.
             t.one->a->SetSizeDelta({100.0f, 300.0f});
         },
         [](CanvasMarksTest& t) { return t.one->b; }},
        {"label text measured by the column",
         [](CanvasMarksTest& t) { t.one->text->SetText("ab ab ab ab ab ab ab ab ab ab ab ab"); },
         [](CanvasMarksTest& t) { return t.one->c; }},
        {"layout element field",
         [](CanvasMarksTest& t) { t.one->element->preferredHeight = 250.0f; },
         [](CanvasMarksTest& t) { return t.one->c; }},
        {"group field", [](CanvasMarksTest& t) { t.one->layout->spacing = 40.0f; },
         [](CanvasMarksTest& t) { return t.one->c; }},
        {"sibling order", [](CanvasMarksTest& t) { t.one->c->transform()->SetAsFirstSibling(); },
         [](CanvasMarksTest& t) { return t.one->c; }},
        {"child destroyed", [](CanvasMarksTest& t) { Destroy(t.one->a->gameObject()); },
         [](CanvasMarksTest& t) { return t.one->b; }},
        {"child whose rectangle is disabled deactivated, no callback firing",
         [](CanvasMarksTest& t) { t.one->extra->gameObject()->SetActive(false); },
         [](CanvasMarksTest& t) { return t.one->a; }},
        {"child moved to another canvas",
         [](CanvasMarksTest& t) {
             // Checks the canvas that is left: with a gone, b closes the gap.
             t.one->a->transform()->SetParent(t.two->column->transform(), false);
         },
         [](CanvasMarksTest& t) { return t.one->b; }},
        {"the canvas it was moved to places it",
         [](CanvasMarksTest& t) {
             // The same move seen from the other side: a itself must be placed by its new column
             // within the same frame.
             t.one->a->transform()->SetParent(t.two->column->transform(), false);
         },
         [](CanvasMarksTest& t) { return t.one->a; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Rebuilds everything, since cases destroy, deactivate or move objects that later ones
        // need.
        TearDown();
        SetUp();
        // Lets the first layout settle, so that a pass counted after this point comes from the
        // change.
        h().Frames(3);
        // Fetched before the change, because some changes move the object elsewhere. In the case
        // that destroys a, the watched rectangle is b, so the pointer stays valid.
        RectTransform* watched = k.watched(*this);
        const Vec3 wasAt = watched->transform()->localPosition();
        const Vec2 wasSize = watched->size();
        const int64_t stillPasses = still->canvas->layoutPasses();
        k.change(*this);
        // Exactly one frame: a change laid out a frame late must fail.
        h().Frames(1);
        // Either a new place or a new size will do, since a child may move, grow, or do both.
        const bool moved =
            !(watched->transform()->localPosition() == wasAt) || !(watched->size() == wasSize);
        EXPECT_TRUE(moved) << watched->gameObject()->name() << " kept its place and size";
        EXPECT_EQ(still->canvas->layoutPasses(), stillPasses) << "an untouched canvas laid out";
        const std::vector<Placed> laidOut = Snapshot();
        Graphics::RenderFrame();
        // The draw lays out everything again, so any rectangle that the marked passes had left
        // stale would differ here.
        EXPECT_EQ(Snapshot(), laidOut);
    }
}

// The resized holder belongs to the outer canvas, but what depends on it lies in a nested one. The
// new width passes from the holder through two stretched rectangles to the row, so the inner
// canvas needs its own pass in the same frame.
TEST_F(CanvasMarksTest, ANestedCanvasOfItsOwnFollowsAResizeAboveIt) {
    auto* holder = Box("Holder", one->canvas->transform(), {400.0f, 200.0f});
    RectTransform* innerRect = CreateUiObject("Inner", holder->transform());
    innerRect->Stretch();
    auto* inner = innerRect->gameObject()->AddComponent<Canvas>();
    // Gives the nested canvas a sorting of its own; the test needs it to be laid out as a canvas
    // apart from the one above.
    inner->overrideSorting = true;
    const Row row("Cells", inner->transform());
    h().Frames(3);
    const float width = row.left->size().x;
    holder->SetSizeDelta({600.0f, 200.0f});
    h().Frames(1);
    EXPECT_GT(row.left->size().x, width);
    // Computed in a function called on the spot, so the rectangles kept for the comparison can be
    // const.
    const std::vector<Placed> laidOut = [&] {
        std::vector<Placed> out;
        Collect(holder->transform(), out);
        return out;
    }();
    Graphics::RenderFrame();
    std::vector<Placed> drawn;
    Collect(holder->transform(), drawn);
    EXPECT_EQ(drawn, laidOut);
}

TEST_F(CanvasMarksTest, ARowMovedToAnotherCanvasIsLaidOutThereInItsFrame) {
    // No layout group sees the move: the row's children and settings stay as they were.
    auto* narrow = Box("Narrow", one->canvas->transform(), {300.0f, 100.0f});
    auto* wide = Box("Wide", two->canvas->transform(), {700.0f, 100.0f});
    const Row row("Cells", narrow->transform());
    h().Frames(3);
    const float width = row.left->size().x;
    const int64_t stillPasses = still->canvas->layoutPasses();
    // The false keeps the row's local settings, so it stretches over its new parent: the width
    // goes from 300 to 700 and each child's share grows with it.
    row.row->transform()->SetParent(wide->transform(), false);
    h().Frames(1);
    EXPECT_GT(row.left->size().x, width);
    EXPECT_EQ(still->canvas->layoutPasses(), stillPasses);
    std::vector<Placed> laidOut;
    Collect(wide->transform(), laidOut);
    Graphics::RenderFrame();
    std::vector<Placed> drawn;
    Collect(wide->transform(), drawn);
    EXPECT_EQ(drawn, laidOut);
}

TEST_F(CanvasMarksTest, AWorldCanvasBelowAPlainRectangleFollowsItsResize) {
    // The card lies outside every canvas: its change marks none of them.
    RectTransform* card = Box("Card", nullptr, {40.0f, 2.0f});
    RectTransform* labelRect = CreateUiObject("Label", card->transform());
    labelRect->Stretch();
    auto* label = labelRect->gameObject()->AddComponent<Canvas>();
    // A world canvas takes its place from the rectangles above it, here a card with no canvas of
    // its own.
    label->renderMode = RenderMode::WorldSpace;
    const Row row("Words", label->transform());
    h().Frames(3);
    const float width = row.left->size().x;
    const int64_t stillPasses = still->canvas->layoutPasses();
    card->SetSizeDelta({80.0f, 2.0f});
    h().Frames(1);
    // The card has doubled in width, and the children can only show it if the label's canvas ran
    // its pass.
    EXPECT_GT(row.left->size().x, width);
    EXPECT_EQ(still->canvas->layoutPasses(), stillPasses);
}

// Two cards outside every canvas, each with a world label below a plain holder: a change
// outside every canvas reaches the labels below it, through any depth, and no other.
struct Card {
    RectTransform* card = nullptr;
    RectTransform* holder = nullptr;
    Canvas* label = nullptr;
    // Held by pointer because a Row has no default constructor and can be built only once the
    // label exists.
    std::unique_ptr<Row> row;
    Card(const std::string& name, Transform* parent, float width) {
        card = Box(name, parent, {width, 2.0f});
        holder = CreateUiObject(name + "Holder", card->transform());
        // Holder and label both stretch, so the card's width arrives at the row unchanged through
        // two levels.
        holder->Stretch();
        RectTransform* labelRect = CreateUiObject(name + "Label", holder->transform());
        labelRect->Stretch();
        label = labelRect->gameObject()->AddComponent<Canvas>();
        label->renderMode = RenderMode::WorldSpace;
        row = std::make_unique<Row>(name + "Words", label->transform());
    }
};

// Checks both sides of a change outside every canvas: labels below it are laid out in the same
// frame, and a label beside it runs no pass at all.
TEST_F(CanvasMarksTest, AChangeOutsideEveryCanvasLaysOutOnlyTheLabelsBelowIt) {
    struct Outside {
        const char* what;
        std::function<void(Card& near, Card& far, RectTransform* feed)> change;
        bool farMoves;  // the other card's label is below the change too
    };
    const Outside cases[] = {
        {"card resized",
         [](Card& near, Card&, RectTransform*) {
             near.card->SetSizeDelta({80.0f, 2.0f});
         },
         false},

        {"holder moved to the wider card",
         [](Card& near, Card& far, RectTransform*) {
             // Only near's holder moves. Its row widens under the larger card, while far's label,
             // now next to it under that card, has nothing changed above it and must stay still.
             near.holder->transform()->SetParent(far.card->transform(), false);
         },
         false},
        {"feed above both resized",
         [](Card&, Card&, RectTransform* feed) {
             // Both cards are below the feed, so this one change has to reach both labels.
             feed->SetSizeDelta({200.0f, 2.0f});
         },
         true},
    };
    for (const Outside& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        RectTransform* feed = Box("Feed", nullptr, {100.0f, 2.0f});
        feed->gameObject()->AddComponent<Canvas>()->SetEnabled(false);  // off: outside still
        Card near("Near", feed->transform(), 40.0f);
        Card far("Far", feed->transform(), 120.0f);
        // The anchors tie each card's width to the feed's; with fixed widths, resizing the feed
        // would change nothing in the rows.
        near.card->SetAnchors({0.0f, 0.0f}, {0.2f, 1.0f});
        far.card->SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
        h().Frames(3);
        const float nearWidth = near.row->left->size().x;
        const float farWidth = far.row->left->size().x;
        // Taken after the layout has settled, so that one extra pass of far's label is enough to
        // show.
        const int64_t farPasses = far.label->layoutPasses();
        const int64_t stillPasses = still->canvas->layoutPasses();
        k.change(near, far, feed);
        h().Frames(1);
        EXPECT_NE(near.row->left->size().x, nearWidth);
        EXPECT_EQ(still->canvas->layoutPasses(), stillPasses);
        // When the change is above the far card too, its row must have a new width; otherwise its
        // pass count must not have moved.
        if (k.farMoves)
            EXPECT_NE(far.row->left->size().x, farWidth);
        else
            EXPECT_EQ(far.label->layoutPasses(), farPasses) << "a label above no change laid out";
        // Collected from the feed down, because the fixture's snapshot covers the three screens
        // and these cards lie outside them.
        std::vector<Placed> laidOut;
        Collect(feed->transform(), laidOut);
        Graphics::RenderFrame();
        std::vector<Placed> drawn;
        Collect(feed->transform(), drawn);
        EXPECT_EQ(drawn, laidOut);
    }
}

}  // namespace
}  // namespace bw
