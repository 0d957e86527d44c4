// The floating backgrounds: the start screen's pictures rising along alternate sides, slower
// each time up to the limit, and the result screen's drifting ones with the veil over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "effects/AnimationBackground.h"
#include "effects/MotionPreference.h"
#include "outcome/SessionResult.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// Runs the floating backgrounds on the headless clock and checks where their pictures travel, how
// long they fly and when they set off. The fixture puts a canvas in the harness scene and
// registers one picture template per element type; each test then adds a background under the
// canvas, sets its fields and advances frames or seconds. Settings go in after the component is
// added but before time moves or StartAnimation is called, so they must not be consumed any
// earlier. The last tests cover the controller that picks a side by session result and the
// reduced-motion setting.
constexpr Vec2 kElementSize{100.0f, 80.0f};
constexpr const char* kStartTemplate = "TestStartPicture";
constexpr const char* kFinishTemplate = "TestFinishPicture";

template <class Element>
void RegisterPicture(const char* name) {
    // SetUp runs before each test while the template registry is reached statically, so a name
    // that is already there is left as it is.
    if (Templates::Has(name)) return;
    Templates::Register(name, [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject("Picture", parent);
        // The size is fixed here because the tests work out start and end points from it, for
        // instance a start one picture height (80) below the screen.
        o->AddComponent<RectTransform>()->SetSizeDelta(kElementSize);
        o->AddComponent<Image>("decor_star");
        o->AddComponent<Element>();
        return o;
    });
}

class BackgroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterPicture<StartAnimationBackgroundElement>(kStartTemplate);
        RegisterPicture<FinishAnimationBackgroundElement>(kFinishTemplate);
        GameObject* root = h.scene().CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
    }
    template <class T>
    T* AddBackground(const char* templateName) {
        GameObject* o = h.scene().CreateObject("Background", canvas->transform());
        // Stretched over the canvas, so the background's area matches the canvas size that the
        // expected positions are computed from.
        o->AddComponent<RectTransform>()->Stretch();
        auto* b = o->AddComponent<T>();
        b->_elementTemplate = templateName;
        return b;
    }
    // Every picture the background made, in the order it made them.
    template <class T>
    std::vector<T*> Pictures(AAnimationBackground* b) {
        std::vector<T*> out;
        // Looks at direct children only and skips those without a T. Asking for the base element
        // type therefore works for either kind of background.
        for (Transform* child : b->transform()->children())
            if (auto* e = child->gameObject()->GetComponent<T>()) out.push_back(e);
        return out;
    }
    Vec2 At(Component* c) { return RectTransform::Of(c->gameObject())->anchoredPosition(); }
    Harness h;
    Canvas* canvas = nullptr;
};

TEST_F(BackgroundTest, StartPicturesTakeLongerEachTimeUpToTheLimit) {
    auto* b = AddBackground<StartAnimationBackground>(kStartTemplate);
    b->_startDelay = 5.0f;
    b->_addDelay = 0.5f;
    b->_delay = 6.0f;
    // Each picture's run, timed from the frames it moves in, in the order they set off.
    std::map<AAnimationBackgroundElement*, float> started;
    std::vector<std::pair<float, float>> runs;  // set off at, took
    float now = 0.0f;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        h.Frames(1);
        now += Time::kHeadlessFrame;
        // Compares each picture's isPlay with what was seen the frame before: a rise records the
        // set-off, a fall closes the run. A run still in the air when the loop ends is not
        // recorded.
        for (AAnimationBackgroundElement* e : Pictures<AAnimationBackgroundElement>(b)) {
            const bool known = started.count(e) > 0;
            if (e->isPlay && !known) started[e] = now;
            if (!e->isPlay && known) {
                runs.push_back({started[e], now - started[e]});
                // Pictures are used again, so the entry has to go; otherwise the same picture's
                // next flight would count as already known and its start time would be the old
                // one.
                started.erase(e);
            }
        }
        // Between two set-offs the pause is 3 % to 20 % of the coming run.
        if (b->pause() > 0.0f) {
            EXPECT_LE(b->pause(), 0.2f * b->_curDuration + 1e-4f);
        }
    }
    // Runs were added as they ended. Pairs compare by their first member, so this puts them in
    // set-off order, which the expected durations below rely on.
    std::sort(runs.begin(), runs.end());
    ASSERT_GE(runs.size(), 5u);
    // Starts at 5.0 and gains 0.5 per run until the limit of 6.0: 5.0, 5.5, 6.0, and then no
    // further growth.
    const float expected[] = {5.0f, 5.5f, 6.0f, 6.0f, 6.0f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(runs[i].second, expected[i], 0.05f) << "run " << i;
    // The gap before run i depends on the duration of run i, not of the one before it. For i = 1
    // that is 5.5 s, so the gap must lie between 0.165 - 0.02 and 1.1 + 0.05 s. From index 4 on
    // the duration stays at the limit, hence the clamp.
    for (size_t i = 1; i < runs.size(); ++i) {
        const float gap = runs[i].first - runs[i - 1].first;
        EXPECT_GE(gap, 0.03f * expected[std::min<size_t>(i, 4)] - 0.02f) << i;
        EXPECT_LE(gap, 0.2f * expected[std::min<size_t>(i, 4)] + 0.05f) << i;
    }
}

TEST_F(BackgroundTest, StartPicturesAlternateSidesBeginningRightAndRiseFromBelowToAbove) {
    auto* b = AddBackground<StartAnimationBackground>(kStartTemplate);
    // With no increment and the limit equal to the start, every run lasts one second, which bounds
    // the pauses at 0.2 s.
    b->_startDelay = 1.0f;
    b->_addDelay = 0.0f;
    b->_delay = 1.0f;
    h.Seconds(0.6);  // two have set off (pauses are at most 0.2 s), none is back yet
    const std::vector<StartAnimationBackgroundElement*> all =
        Pictures<StartAnimationBackgroundElement>(b);
    // Has to be an ASSERT: the checks below index the first two pictures.
    ASSERT_GE(all.size(), 2u);
    const Vec2 screen = canvas->size();
    // Positions are measured from the screen centre: half the width, less half the picture (50),
    // less a margin of 20, so 70 units in from the edge.
    const float x = screen.x * 0.5f - kElementSize.x * 0.5f - 20.0f;
    // The first moves up the right side; the next up the left, mirrored.
    EXPECT_EQ(all[0]->direction, EDirection::Right);
    EXPECT_NEAR(all[0]->startPosition().x, x, 0.01f);
    EXPECT_NEAR(all[0]->startPosition().y, -screen.y * 0.5f - kElementSize.y, 0.01f);
    EXPECT_NEAR(all[0]->endPosition().y, screen.y * 0.5f + kElementSize.y, 0.01f);
    EXPECT_FLOAT_EQ(all[0]->transform()->localEulerAngles().y, 0.0f);
    EXPECT_EQ(all[1]->direction, EDirection::Left);
    EXPECT_NEAR(all[1]->startPosition().x, -x, 0.01f);
    // The mirroring is a half turn about the vertical axis, not a negative scale.
    EXPECT_FLOAT_EQ(all[1]->transform()->localEulerAngles().y, 180.0f);
}

TEST_F(BackgroundTest, AnIdlePictureIsTakenAgainBeforeANewOneIsMade) {
    auto* b = AddBackground<StartAnimationBackground>(kStartTemplate);
    b->_startDelay = 0.5f;
    b->_addDelay = 0.0f;
    b->_delay = 0.5f;
    // At least 0.015 s between set-offs and 0.5 s of flight: never more than 34 in the air at
    // once, while twenty seconds send well over a hundred.
    h.Seconds(20.0);
    // The pause is at least 3 % of 0.5 s, that is 0.015 s, and 0.5 / 0.015 is 33.3, which rounds
    // up to 34.
    EXPECT_LE(b->elementCount(), 34);
    // The background's own count must agree with the children really in the scene.
    EXPECT_EQ(static_cast<int>(Pictures<StartAnimationBackgroundElement>(b).size()),
              b->elementCount());
}

TEST_F(BackgroundTest, FinishPicturesCrossTheScreenUpOrDownAtTheirOwnSize) {
    struct Case {
        bool upwards;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        auto* b = AddBackground<FinishAnimationBackground>(kFinishTemplate);
        b->_upwards = c.upwards;
        b->_delay = 0.5f;
        // A spread of 0.5 around the normal size gives the bounds checked below, 0.5 to 1.5.
        b->_changeScale = 0.5f;
        // This kind is started by an explicit call, unlike the start screen's background, which
        // the tests above only give frames.
        b->StartAnimation();
        h.Seconds(3.0);
        const std::vector<FinishAnimationBackgroundElement*> all =
            Pictures<FinishAnimationBackgroundElement>(b);
        ASSERT_GE(all.size(), 5u);
        const Vec2 screen = canvas->size();
        for (auto* e : all) {
            EXPECT_EQ(e->upwards, c.upwards);
            const float from = e->startPosition().y, to = e->endPosition().y;
            // Upwards goes from -(half height + 80) to the same distance above the centre,
            // downwards the reverse, so the whole path is the screen height plus 160 either way.
            EXPECT_NEAR(from, (c.upwards ? -1.0f : 1.0f) * (screen.y * 0.5f + kElementSize.y),
                        0.01f);
            EXPECT_NEAR(to - from, (c.upwards ? 1.0f : -1.0f) * (screen.y + 2 * kElementSize.y),
                        0.01f);
            // Half the width is the edge, so a picture may start up to a tenth of the width beyond
            // it.
            EXPECT_LE(std::fabs(e->startPosition().x), 0.6f * screen.x);
            const Vec3 s = e->transform()->localScale();
            EXPECT_FLOAT_EQ(s.x, s.y);
            EXPECT_GE(s.x, 0.5f);
            EXPECT_LE(s.x, 1.5f);
        }
        b->gameObject()->SetActive(false);
    }
}

TEST_F(BackgroundTest, ARandomStartFillsTheScreenAtOnce) {
    auto* b = AddBackground<FinishAnimationBackground>(kFinishTemplate);
    b->_randomStart = true;
    b->_countStartElement = 6;
    b->StartAnimation();
    h.Frames(2);
    const std::vector<FinishAnimationBackgroundElement*> all =
        Pictures<FinishAnimationBackgroundElement>(b);
    // The six scattered ones plus the first regular one.
    ASSERT_EQ(all.size(), 7u);
    const Vec2 screen = canvas->size();
    int inside = 0;
    for (auto* e : all)
        if (std::fabs(e->startPosition().y) <= 0.6f * screen.y) ++inside;
    // The regular picture starts 80 past the edge, which also falls within 0.6 of the height once
    // the screen is 800 or taller, so the count may be seven.
    EXPECT_GE(inside, 6);
}

TEST_F(BackgroundTest, TheControllerStartsTheWinnersOrTheLosersAndLiftsTheVeil) {
    struct Case {
        ESessionResult result;
        bool win;
    };
    for (const Case& c : {Case{ESessionResult::Win, true}, Case{ESessionResult::WinLeague, true},
                          Case{ESessionResult::Lose, false}}) {
        // The result has to be in place before the first frames, in which the controller chooses
        // the background to start.
        SessionResult::SetResult(c.result);
        auto* win = AddBackground<FinishAnimationBackground>(kFinishTemplate);
        auto* lose = AddBackground<FinishAnimationBackground>(kFinishTemplate);
        GameObject* veil = h.scene().CreateObject("Veil", canvas->transform());
        veil->AddComponent<RectTransform>();
        auto* image = veil->AddComponent<Image>("", Color{1, 1, 1, 0.2f});
        auto* controller = veil->AddComponent<AnimationBackgroundController>();
        controller->_win = win;
        controller->_lose = lose;
        controller->_panelImg = image;
        controller->_duration = 1.0f;
        h.Frames(2);
        EXPECT_EQ(win->elementCount() > 0, c.win);
        EXPECT_EQ(lose->elementCount() > 0, !c.win);
        // The veil was made with an alpha of 0.2; the controller has made it opaque before Show is
        // called.
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
        controller->Show();
        h.Seconds(0.5);
        EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
        h.Seconds(0.6);
        // 1.1 s have passed since Show, more than the duration of 1 s, so the fade must have ended
        // at exactly zero.
        EXPECT_FLOAT_EQ(image->color.a, 0.0f);
        for (GameObject* o : {win->gameObject(), lose->gameObject(), veil})
            o->SetActive(false);
    }
    // The result is static and would carry over into later tests. The loop holds only EXPECT
    // checks, which don't return early, so this line is reached.
    SessionResult::ResetResult();
}

TEST_F(BackgroundTest, WithLessMotionPicturesStandStillAndResumeAfter) {
    MotionPreference::SetReduced(true);
    auto* b = AddBackground<StartAnimationBackground>(kStartTemplate);
    h.Frames(2);
    // A still layout up both sides.
    std::vector<StartAnimationBackgroundElement*> all =
        Pictures<StartAnimationBackgroundElement>(b);
    ASSERT_EQ(static_cast<int>(all.size()), StartAnimationBackground::kStillCount);
    std::vector<Vec2> before;
    for (auto* e : all) {
        EXPECT_FALSE(e->isPlay);
        before.push_back(At(e));
        // Still pictures rest strictly between their start and end heights, so they are not parked
        // out of sight.
        EXPECT_GT(At(e).y, e->startPosition().y);
        EXPECT_LT(At(e).y, e->endPosition().y);
    }
    EXPECT_NE(all[0]->direction, all[1]->direction);
    h.Seconds(10.0);
    all = Pictures<StartAnimationBackgroundElement>(b);
    ASSERT_EQ(all.size(), before.size());
    // Compared by index, which needs the children to keep their order, and exactly, since even a
    // small drift would be motion.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(At(all[i]).x, before[i].x);
        EXPECT_EQ(At(all[i]).y, before[i].y);
    }
    // Motion again: the pictures set off once more.
    MotionPreference::SetReduced(false);
    h.Seconds(1.0);
    bool moving = false;
    for (auto* e : Pictures<StartAnimationBackgroundElement>(b))
        moving = moving || e->isPlay;
    EXPECT_TRUE(moving);
    // And a picture in flight stops where it is when less motion is asked again.
    MotionPreference::SetReduced(true);
    // One frame lets the background take up the changed setting before the positions are recorded.
    h.Frames(1);
    std::vector<Vec2> frozen;
    for (auto* e : Pictures<StartAnimationBackgroundElement>(b))
        frozen.push_back(At(e));
    h.Seconds(2.0);
    all = Pictures<StartAnimationBackgroundElement>(b);
    // An unchanged count also shows that no new picture is made while motion is reduced.
    ASSERT_EQ(all.size(), frozen.size());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(At(all[i]).y, frozen[i].y);
}

}  // namespace
}  // namespace bw::test
