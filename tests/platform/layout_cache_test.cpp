// The canvas layout pass is skipped while nothing it reads has changed. These tests change one
// input at a time, plain fields and hierarchy alike, and check that the frame's own layout
// shows the change and that a full pass afterwards (the draw walk lays everything out again)
// finds nothing left to move.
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

// Builds one screen for the cases to disturb: a stretched backdrop, a column holding A, B and C,
// and a row holding Label and D. The groups let a change to one child show in the place of a
// sibling. The members are public because the case lambdas reach them through a LayoutCacheTest
// reference, which protected access would refuse inside the class that TEST_F derives.
class LayoutCacheTest : public ::testing::Test {
  public:
    void SetUp() override {
        renderer_ = std::make_unique<NullRenderer>(540, 960);
        // Graphics gets a bare pointer while renderer_ keeps ownership, so TearDown has to clear
        // it before another SetUp replaces the renderer.
        Graphics::SetRenderer(renderer_.get());
        harness_ = std::make_unique<test::Harness>();
        canvas = CreateGameObject("Canvas")->AddComponent<Canvas>();
        backdrop = CreateUiObject("Backdrop", canvas->transform());
        backdrop->Stretch({10.0f, 10.0f}, {10.0f, 10.0f});
        column = Box("Column", canvas->transform(), {400.0f, 900.0f});
        layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10.0f;
        layout->childControlHeight = true;  // heights come from the children's preferred sizes
        a = Box("A", column->transform(), {100.0f, 100.0f});
        b = Box("B", column->transform(), {100.0f, 100.0f});
        // Only B carries a LayoutElement, so the cases that set a preferred height or ignoreLayout
        // act on B and are observed on C below it.
        element = b->gameObject()->AddComponent<LayoutElement>();
        c = Box("C", column->transform(), {100.0f, 100.0f});
        row = Box("Row", canvas->transform(), {900.0f, 100.0f}, {0.0f, 600.0f});
        auto* across = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // The row takes widths from its children, so a longer text widens Label and pushes D
        // along; this makes D the witness for a text change.
        across->childControlWidth = true;
        RectTransform* label = Box("Label", row->transform(), {100.0f, 100.0f});
        text = label->gameObject()->AddComponent<Text>("ab", 40.0f);
        d = Box("D", row->transform(), {100.0f, 100.0f});
    }
    void TearDown() override {
        // The harness goes first, while its renderer is still installed and alive; the pointer in
        // Graphics is cleared after that.
        harness_.reset();
        Graphics::SetRenderer(nullptr);
    }

    static RectTransform* Box(const char* name, Transform* parent, Vec2 size, Vec2 pos = {}) {
        RectTransform* rt = CreateUiObject(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // Returns values and not pointers, so a snapshot taken before a change can still be compared
    // with one taken after it.
    std::vector<Placed> Snapshot() const {
        std::vector<Placed> out;
        Collect(canvas->transform(), out);
        return out;
    }
    test::Harness& h() { return *harness_; }

    // SetUp fills these anew, except extra, which is set by the one case that needs it. They
    // belong to the screen built last and must not be kept across a rebuild.
    Canvas* canvas = nullptr;
    RectTransform* backdrop = nullptr;
    RectTransform* column = nullptr;
    LayoutGroup* layout = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *row = nullptr;
    RectTransform* extra = nullptr;
    LayoutElement* element = nullptr;
    Text* text = nullptr;

  private:
    std::unique_ptr<NullRenderer> renderer_;
    std::unique_ptr<test::Harness> harness_;
};

// One way of disturbing the screen. The rectangle to watch is given as a function because the
// screen is rebuilt for each case, after the table has been written. A null watched means that the
// layout must undo the change instead of showing it.
struct Case {
    const char* what;
    std::function<void(LayoutCacheTest&)> setUp;   // before the screen settles (may be empty)
    std::function<void(LayoutCacheTest&)> change;  // between two frames
    std::function<RectTransform*(LayoutCacheTest&)> watched;  // must move or resize
};

TEST_F(LayoutCacheTest, EveryKindOfChangeIsLaidOutInItsFrameAndLeavesNothingStale) {
    // Each watched rectangle is one that the change has to displace or resize. Spacing is checked
    // on C, which has two gaps above it going from 10 to 40, and not on A, which has none; top
    // padding already shows on A.
    const Case cases[] = {
        {"group spacing field",
         {},
         [](LayoutCacheTest& t) { t.layout->spacing = 40.0f; },
         [](LayoutCacheTest& t) { return t.c; }},
        {"group padding field",
         {},
         [](LayoutCacheTest& t) { t.layout->padding.top = 25.0f; },
         [](LayoutCacheTest& t) { return t.a; }},
        {"group alignment field",
         {},
         [](LayoutCacheTest& t) { t.layout->childAlignment = TextAnchor::MiddleCenter; },
         [](LayoutCacheTest& t) { return t.a; }},
        {"group control flag",
         {},
         [](LayoutCacheTest& t) {
             // With both flags set the column may stretch B beyond its own width of 100, so this
             // case can show as a new size with no new place.
             t.layout->childControlWidth = true;
             t.layout->childForceExpandWidth = true;
         },
         [](LayoutCacheTest& t) { return t.b; }},
        {"element preferred height",
         {},
         [](LayoutCacheTest& t) { t.element->preferredHeight = 150.0f; },
         [](LayoutCacheTest& t) { return t.c; }},
        {"element leaves the layout",
         {},
         [](LayoutCacheTest& t) { t.element->ignoreLayout = true; },
         [](LayoutCacheTest& t) { return t.c; }},
        {"child deactivated",
         {},
         [](LayoutCacheTest& t) { t.a->gameObject()->SetActive(false); },
         [](LayoutCacheTest& t) { return t.b; }},
        {"child destroyed",
         {},
         [](LayoutCacheTest& t) { Destroy(t.a->gameObject()); },
         [](LayoutCacheTest& t) { return t.b; }},
        {"child added",
         {},
         [](LayoutCacheTest& t) {
             // The new child is moved to the front so that the existing ones must make room; left
             // at the end it would sit below C and A would have no reason to move.
             RectTransform* e = CreateUiObject("E", t.column->transform());
             e->SetSizeDelta({100.0f, 100.0f});
             e->transform()->SetAsFirstSibling();
         },
         [](LayoutCacheTest& t) { return t.a; }},
        {"child moved to another group",
         {},
         [](LayoutCacheTest& t) { t.a->transform()->SetParent(t.row->transform(), false); },
         [](LayoutCacheTest& t) { return t.b; }},
        {"sibling order",
         {},
         [](LayoutCacheTest& t) { t.c->transform()->SetAsFirstSibling(); },
         [](LayoutCacheTest& t) { return t.c; }},
        {"child moved from outside (a tween) is put back",
         {},
         [](LayoutCacheTest& t) {
             // Writes the position straight to the transform, behind the group's back, so the
             // cache has to notice a moved child although no layout setting changed.
             Transform* bt = t.b->transform();
             bt->SetLocalPosition(bt->localPosition() + Vec3{50.0f, 0.0f, 0.0f});
         },
         nullptr},
        {"label text measured by the row",
         {},
         [](LayoutCacheTest& t) { t.text->SetText("abcdefgh"); },
         [](LayoutCacheTest& t) { return t.d; }},
        {"child whose rectangle is disabled deactivated",
         [](LayoutCacheTest& t) {
             // F is added before the screen settles and placed first, so that its later
             // deactivation closes a gap above A.
             t.extra = Box("F", t.column->transform(), {100.0f, 100.0f});
             t.extra->transform()->SetAsFirstSibling();
             t.extra->SetEnabled(false);  // still laid out, but it hears no activity change
         },
         [](LayoutCacheTest& t) { t.extra->gameObject()->SetActive(false); },
         [](LayoutCacheTest& t) { return t.a; }},
        {"canvas reference resolution field",
         {},
         [](LayoutCacheTest& t) {
             // These are the renderer's own dimensions. The backdrop is stretched to the canvas,
             // so its size follows the canvas size that results.
             t.canvas->referenceResolution = {540.0f, 960.0f};
         },
         [](LayoutCacheTest& t) { return t.backdrop; }},
        {"rectangle size",
         {},
         [](LayoutCacheTest& t) {
             // B is watched because A's own size changes through the call itself; only a layout
             // pass can carry the extra 200 of height on to B.
             t.a->SetSizeDelta({100.0f, 300.0f});
         },
         [](LayoutCacheTest& t) { return t.b; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // googletest has already run SetUp once, so each round first takes that screen down and
        // builds a fresh one. The last screen is left to the framework's own TearDown.
        TearDown();
        SetUp();
        // An empty std::function tests as false; calling one would throw std::bad_function_call.
        if (k.setUp) k.setUp(*this);
        h().Frames(2);
        const std::vector<Placed> settled = Snapshot();
        // Looked up after setUp has run, since setUp may add objects. Where nothing is watched, B
        // merely stands in so that the lines below have a valid pointer.
        RectTransform* watched = k.watched ? k.watched(*this) : b;
        const std::string watchedName = watched->gameObject()->name();
        const Vec3 wasAt = watched->transform()->localPosition();
        const Vec2 wasSize = watched->size();
        k.change(*this);
        // Exactly one frame: a layout that caught up a frame late would fail here.
        h().Frames(1);
        const std::vector<Placed> laidOut = Snapshot();
        if (k.watched) {
            const bool moved =
                !(watched->transform()->localPosition() == wasAt) || !(watched->size() == wasSize);
            EXPECT_TRUE(moved) << watchedName << " kept its place and size";
        } else {
            EXPECT_EQ(laidOut, settled);  // put back where the group lays it
        }
        Graphics::RenderFrame();  // draws through a full walk, which lays out everything again
        // Catches a pass that moved the watched rectangle but left another one stale: the full
        // walk would then shift it and the two snapshots would differ.
        EXPECT_EQ(Snapshot(), laidOut);
    }
}

// Guards the other side of the cache: it must really skip work. The pass counter stands still over
// 30 idle frames, then has to rise when a plain field is written.
TEST_F(LayoutCacheTest, AStillScreenRunsNoLayoutPassUntilSomethingChanges) {
    h().Frames(3);
    const int64_t settled = canvas->layoutPasses();
    h().Frames(30);
    EXPECT_EQ(canvas->layoutPasses(), settled);
    layout->spacing = 20.0f;
    h().Frames(1);
    EXPECT_GT(canvas->layoutPasses(), settled);
    // Compared exactly and without a tolerance, because a screen at rest should not drift even by
    // a rounding error.
    const float cy = c->transform()->localPosition().y;
    h().Frames(30);
    EXPECT_EQ(c->transform()->localPosition().y, cy);
    // With 10 passes at rest, for example, 11 or 12 are accepted after the change and the 30 idle
    // frames, while a pass in each frame would give 41.
    EXPECT_LE(canvas->layoutPasses(), settled + 2);  // the change, and one pass that moves nothing
}

}  // namespace
}  // namespace bw
