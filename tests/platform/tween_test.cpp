// Tween library tests: the eases against their formulas, each kind of tween at fixed times,
// sequence placement and callback order, loops, scaled and unscaled time, reusable sequences,
// kill and complete, targets destroyed mid-tween, tweens started and stopped from callbacks, and
// an update that allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"

namespace bw {
namespace {

constexpr float kFrame = Time::kHeadlessFrame;

// Holds one engine with the tween library installed. Tests that loop over cases call Fresh for
// each one, so tweens, objects and the frame count of one case do not reach the next.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        // The time scale is static state outside the harness, so a test that froze time has to
        // give it back for those that follow.
        Time::SetTimeScale(1.0f);
        harness_.reset();
    }
    void Fresh() {
        // The old harness is destroyed before the new one is built. Assigning directly would
        // construct the second while the first is still alive.
        harness_.reset();
        harness_ = std::make_unique<test::Harness>();
        InstallTweens(harness_->engine());
    }
    test::Harness& h() { return *harness_; }
    // The returned pointer belongs to the scene and is good until the object is destroyed or Fresh
    // replaces the harness.
    GameObject* Make(const char* name) { return harness_->scene().CreateObject(name); }
    Transform* T(const char* name) { return Make(name)->transform(); }

  private:
    std::unique_ptr<test::Harness> harness_;
};

// ---------------------------------------------------------------------------------------------

TEST(EaseTest, MatchesThePennerFormulas) {
    const double pi = 3.14159265358979323846;
    // The Back eases use c1 as their overshoot and c3 as the factor of the cubic term; c2 is the
    // enlarged overshoot of the in-out form.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0;
    // The Elastic eases swing with these angular factors, c4 for the one-sided forms and c5 for
    // the in-out form.
    const double c4 = 2.0 * pi / 3.0, c5 = 2.0 * pi / 4.5;
    struct Row {
        Ease ease;
        double at25;
        double at50;
    };
    // Simple rows are worked out in full. InOutQuad at a quarter is 2 * 0.25 * 0.25 = 0.125, and
    // OutBounce there is 7.5625 * 0.0625 = 0.47265625. The in-out forms pass through 0.5 at the
    // middle.
    const Row rows[] = {
        {Ease::Linear, 0.25, 0.5},
        {Ease::InSine, 1.0 - std::cos(pi / 8.0), 1.0 - std::cos(pi / 4.0)},
        {Ease::OutSine, std::sin(pi / 8.0), std::sin(pi / 4.0)},
        {Ease::InOutSine, (1.0 - std::cos(pi / 4.0)) / 2.0, 0.5},
        {Ease::InQuad, 0.0625, 0.25},
        {Ease::OutQuad, 0.4375, 0.75},
        {Ease::InOutQuad, 0.125, 0.5},
        {Ease::InCubic, 0.015625, 0.125},
        {Ease::OutCubic, 0.578125, 0.875},
        {Ease::InOutCubic, 0.0625, 0.5},
        {Ease::InQuart, 0.00390625, 0.0625},
        {Ease::OutQuart, 0.68359375, 0.9375},
        {Ease::InOutQuart, 0.03125, 0.5},
        {Ease::InQuint, 0.0009765625, 0.03125},
        {Ease::OutQuint, 0.7626953125, 0.96875},
        {Ease::InOutQuint, 0.015625, 0.5},
        {Ease::InExpo, std::pow(2.0, -7.5), 0.03125},
        {Ease::OutExpo, 1.0 - std::pow(2.0, -2.5), 0.96875},
        {Ease::InOutExpo, 0.015625, 0.5},
        {Ease::InCirc, 1.0 - std::sqrt(15.0 / 16.0), 1.0 - std::sqrt(0.75)},
        {Ease::OutCirc, std::sqrt(7.0 / 16.0), std::sqrt(0.75)},
        {Ease::InOutCirc, (1.0 - std::sqrt(0.75)) / 2.0, 0.5},
        {Ease::InBack, c3 / 64.0 - c1 / 16.0, c3 / 8.0 - c1 / 4.0},
        {Ease::OutBack, 1.0 - c3 * 27.0 / 64.0 + c1 * 9.0 / 16.0, 1.0 - c3 / 8.0 + c1 / 4.0},
        {Ease::InOutBack, 0.25 * ((c2 + 1.0) * 0.5 - c2) / 2.0, 0.5},
        {Ease::InElastic, -std::pow(2.0, -7.5) * std::sin((2.5 - 10.75) * c4),
         -std::pow(2.0, -5.0) * std::sin((5.0 - 10.75) * c4)},
        {Ease::OutElastic, std::pow(2.0, -2.5) * std::sin((2.5 - 0.75) * c4) + 1.0,
         std::pow(2.0, -5.0) * std::sin((5.0 - 0.75) * c4) + 1.0},
        {Ease::InOutElastic, -(std::pow(2.0, -5.0) * std::sin((5.0 - 11.125) * c5)) / 2.0, 0.5},
        {Ease::InBounce, 0.02734375, 0.234375},
        {Ease::OutBounce, 0.47265625, 0.765625},
        {Ease::InOutBounce, 0.1171875, 0.5},
    };
    // This relies on InOutBounce being the last ease and on values that count up from zero. An
    // ease added before it without a row here fails the count.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(Ease::InOutBounce) + 1)
        << "every ease has a row";
    for (const Row& r : rows) {
        SCOPED_TRACE(EaseName(r.ease));
        // The ends are held to a tighter tolerance than the middle, because a finished tween has
        // to land on its target.
        EXPECT_NEAR(Evaluate(r.ease, 0.0f), 0.0, 1e-6);
        EXPECT_NEAR(Evaluate(r.ease, 0.25f), r.at25, 1e-5);
        EXPECT_NEAR(Evaluate(r.ease, 0.5f), r.at50, 1e-5);
        EXPECT_NEAR(Evaluate(r.ease, 1.0f), 1.0, 1e-6);
    }
    // The overshoot is a parameter of the Back eases.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 3.0f), 1.0 - 4.0 / 8.0 + 3.0 / 4.0, 1e-5);
}

TEST_F(TweenTest, EachKindDrivesItsValueThroughTheEase) {
    // Build starts the tween and read picks the one number to follow, so position, size, colour
    // and a plain float can share the same checks.
    struct Case {
        const char* name;
        std::function<Tween(GameObject*, SpriteRenderer*)> build;
        std::function<float(GameObject*, SpriteRenderer*)> read;
        float from;
        float to;
    };
    // The getter, the setter and the read function all refer to this variable, so it must outlive
    // the table. It is set back to 2 for each case.
    float generic = 2.0f;
    // The target sits at local x 0.5 under a parent at 10, which is why world moves start from
    // 10.5 and local ones from 0.5. The fade row reads alpha plus the green that is missing, so a
    // fade that also darkened the colour would miss its values.
    const Case cases[] = {
        {"world move",
         [](GameObject* o, SpriteRenderer*) {
             return Tweens::Move(o->transform(), {14, 0, 0}, 1);
         },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->position().x; }, 10.5f, 14.0f},
        {"world move y",
         [](GameObject* o, SpriteRenderer*) { return Tweens::MoveY(o->transform(), -3, 1); },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->position().y; }, 1.0f, -3.0f},
        {"local move x",
         [](GameObject* o, SpriteRenderer*) { return Tweens::LocalMoveX(o->transform(), 3, 1); },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->localPosition().x; }, 0.5f,
         3.0f},
        {"local move y",
         [](GameObject* o, SpriteRenderer*) { return Tweens::LocalMoveY(o->transform(), 5, 1); },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->localPosition().y; }, 1.0f,
         5.0f},
        {"scale",
         [](GameObject* o, SpriteRenderer*) { return Tweens::Scale(o->transform(), 3.0f, 1); },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->localScale().z; }, 1.0f, 3.0f},
        {"scale y",
         [](GameObject* o, SpriteRenderer*) { return Tweens::ScaleY(o->transform(), 0.2f, 1); },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->localScale().y; }, 1.0f, 0.2f},
        {"flip about y",
         [](GameObject* o, SpriteRenderer*) {
             return Tweens::LocalRotate(o->transform(), {0, 180, 0}, 1);
         },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->localEulerAngles().y; }, 0.0f,
         180.0f},
        {"turn in the picture",
         [](GameObject* o, SpriteRenderer*) {
             // The angle is expected as -90 and not as 270, so the turn is followed with its sign.
             return Tweens::Rotate(o->transform(), {0, 0, -90}, 1);
         },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->eulerAngles().z; }, 0.0f,
         -90.0f},
        {"sprite size",
         [](GameObject*, SpriteRenderer* s) {
             return Tweens::Size(s, {2, 6}, 1);
         },
         [](GameObject*, SpriteRenderer* s) { return s->size.y; }, 1.0f, 6.0f},
        {"colour",
         [](GameObject*, SpriteRenderer* s) {
             return Tweens::ColorTo(s, {1, 0, 0, 0.5f}, 1);
         },
         [](GameObject*, SpriteRenderer* s) { return s->color.g; }, 1.0f, 0.0f},
        {"fade keeps the colour",
         [](GameObject*, SpriteRenderer* s) { return Tweens::Fade(s, 0.0f, 1); },
         [](GameObject*, SpriteRenderer* s) { return s->color.a + (1.0f - s->color.g); }, 1.0f,
         0.0f},
        {"float through getter and setter",
         [&](GameObject* o, SpriteRenderer*) {
             // The two functions do the reading and writing, while the object passed last is the
             // target the tween belongs to.
             return Tweens::ToFloat([&] { return generic; }, [&](float v) { generic = v; }, 12.0f,
                                    1, o);
         },
         [&](GameObject*, SpriteRenderer*) { return generic; }, 2.0f, 12.0f},
        {"relative move",
         [](GameObject* o, SpriteRenderer*) {
             // Relative makes the end value an offset from the start: 0.5 + 2 gives 2.5.
             return Tweens::LocalMoveX(o->transform(), 2, 1).SetRelative();
         },
         [](GameObject* o, SpriteRenderer*) { return o->transform()->localPosition().x; }, 0.5f,
         2.5f},
    };
    // A curved ease shows whether the ease is applied at all: a quarter of the way in, it gives
    // 0.0625 where a straight line gives 0.25. The world move is then at 10.5 + 3.5 * 0.0625 =
    // 10.71875.
    const Ease ease = Ease::InOutCubic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Under a parent at x = 10, so world and local positions differ.
        GameObject* parent = Make("Parent");
        parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
        GameObject* o = h().scene().CreateObject("Target", parent->transform());
        o->transform()->SetLocalPosition({0.5f, 1.0f, 0.0f});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->size = {1, 1};
        sprite->color = Color::White();
        generic = 2.0f;
        Tween t = c.build(o, sprite).SetEase(ease);
        EXPECT_NEAR(c.read(o, sprite), c.from, 1e-5f) << "nothing moves before the first update";
        // The frame numbers are steps to add while the progress is the total: 15, then 30, then 60
        // frames of a one-second tween.
        for (const auto& [frames, progress] : {std::pair{15, 0.25f}, {15, 0.5f}, {30, 1.0f}}) {
            h().Frames(frames);
            EXPECT_NEAR(c.read(o, sprite), c.from + (c.to - c.from) * Evaluate(ease, progress),
                        1e-4f)
                << "at " << progress;
        }
        // Tweens kill themselves on completion unless told otherwise, and the handle then tests
        // false.
        EXPECT_FALSE(t) << "done and killed";
    }
}

TEST_F(TweenTest, JumpHopsOverTheStraightPath) {
    GameObject* o = Make("Jumper");
    // Two hops of height 1 share the second, so each lasts 0.5 s and x runs straight from 0 to 4.
    Tweens::Jump(o->transform(), {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    struct Sample {
        int frames;
        Vec2 at;
    };
    // Within a hop the height is 4p(1 - p). After 36 frames, 0.6 s, x is 2.4 and the second hop is
    // at p = 0.2, which gives 4 * 0.2 * 0.8 = 0.64.
    for (const Sample& s :
         {Sample{15, {1, 1}}, {15, {2, 0}}, {6, {2.4f, 0.64f}}, {9, {3, 1}}, {15, {4, 0}}}) {
        h().Frames(s.frames);
        EXPECT_NEAR(o->transform()->position().x, s.at.x, 1e-4f);
        EXPECT_NEAR(o->transform()->position().y, s.at.y, 1e-4f);
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacks) {
    Transform* a = T("A");
    Transform* b = T("B");
    Transform* c = T("C");
    Transform* d = T("D");
    std::vector<std::string> log;
    // Makes a callback that logs its label with the current frame, so order and timing are checked
    // together. The label is captured by value because the returned function outlives this call.
    auto note = [&](const char* what) {
        return [&log, what] {
            log.push_back(what + std::string("@") + std::to_string(Time::frameCount()));
        };
    };
    Sequence s = Tweens::NewSequence();
    // Join starts with the tween appended last, and Append starts at the end of what is there.
    // Insert uses an absolute time and, lying inside the length so far, does not shift what is
    // appended later.
    s.Append(Tweens::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear))           // 0 .. 0.5
        .Join(Tweens::LocalMoveX(b, 1, 0.25f).SetEase(Ease::Linear))         // 0 .. 0.25
        .AppendInterval(0.25f)                                               // to 0.75
        .AppendCallback(note("after interval"))                              // at 0.75
        .Insert(0.1f, Tweens::LocalMoveX(c, 1, 0.2f).SetEase(Ease::Linear))  // 0.1 .. 0.3
        .InsertCallback(0.3f, note("inserted"))                              // at 0.3
        .Append(Tweens::LocalMoveX(d, 1, 0.5f).SetEase(Ease::Linear))        // 0.75 .. 1.25
        .InsertCallback(0.0f, note("start"))
        .OnComplete(note("complete"));
    // The appended pieces add up: 0.5 + 0.25 + 0.5. The joined and inserted ones end earlier and
    // add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    struct Sample {
        int frame;
        float a, b, c, d;
    };
    // At frame 15, 0.25 s, the inserted tween has run (0.25 - 0.1) / 0.2 = 0.75 of its way. At
    // frame 60 the last one has run (1.0 - 0.75) / 0.5 = 0.5.
    const Sample samples[] = {
        {6, 0.2f, 0.4f, 0.0f, 0.0f},  {15, 0.5f, 1.0f, 0.75f, 0.0f}, {18, 0.6f, 1.0f, 1.0f, 0.0f},
        {30, 1.0f, 1.0f, 1.0f, 0.0f}, {60, 1.0f, 1.0f, 1.0f, 0.5f},  {75, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Sample& x : samples) {
        // Sample frames are absolute, so the frames already played are subtracted.
        h().Frames(x.frame - static_cast<int>(Time::frameCount()));
        SCOPED_TRACE(x.frame);
        EXPECT_NEAR(a->localPosition().x, x.a, 1e-4f);
        EXPECT_NEAR(b->localPosition().x, x.b, 1e-4f);
        EXPECT_NEAR(c->localPosition().x, x.c, 1e-4f);
        EXPECT_NEAR(d->localPosition().x, x.d, 1e-4f);
    }
    // Callbacks run in order of time, not of building: "start" was added after the others in the
    // sequence yet comes first. The frames are the times multiplied by 60, except that time 0 is
    // passed in the first update, frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "inserted@18", "after interval@45",
                                             "complete@75"}));
    EXPECT_FALSE(s);
    h().Frames(30);
    // More frames after completion must not run a callback a second time.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // Frames are counted from the start of the case, with the delay included.
    struct Sample {
        int frame;
        float value;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float delay;
        std::vector<Sample> samples;
        int steps;  // loop ends seen by the last sample
        bool completes;
    };
    // 0 -> 1 over 0.5 s, linear.
    const Case cases[] = {
        {"three restarts",
         3,
         LoopType::Restart,
         0.0f,
         {{15, 0.5f}, {36, 0.2f}, {66, 0.2f}, {90, 1.0f}},
         3,
         true},
        {"one yoyo",
         2,
         LoopType::Yoyo,
         0.0f,
         {{15, 0.5f}, {36, 0.8f}, {54, 0.2f}, {60, 0.0f}},
         2,
         true},
        {"endless yoyo",
         -1,
         LoopType::Yoyo,
         0.0f,
         {{36, 0.8f}, {606, 0.2f}, {636, 0.8f}},
         21,
         false},
        {"delayed restarts",
         2,
         LoopType::Restart,
         0.5f,
         {{15, 0.0f}, {45, 0.5f}, {66, 0.2f}, {120, 1.0f}},
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new harness starts the frame count over, which the subtraction in the sample loop
        // depends on.
        Fresh();
        Transform* t = T("Looper");
        int steps = 0, completes = 0;
        Tween tw = Tweens::LocalMoveX(t, 1, 0.5f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .SetDelay(c.delay)
                       .OnStepComplete([&] { ++steps; })
                       .OnComplete([&] { ++completes; });
        // The delay counts once and not for each loop: the delayed case lasts 0.5 + 2 * 0.5 = 1.5
        // s. An endless tween has no length and answers -1.
        EXPECT_FLOAT_EQ(tw.Duration(),
                        c.loops < 0 ? -1.0f : c.delay + 0.5f * static_cast<float>(c.loops));
        // For the yoyo at frame 36, 0.6 s is 0.2 into the second loop, which runs backwards, so
        // the value is 0.8. In the endless case frame 606 falls in loop 21, a forward one, and
        // frame 636 in the backward loop 22.
        for (const Sample& s : c.samples) {
            h().Frames(s.frame - static_cast<int>(Time::frameCount()));
            EXPECT_NEAR(t->localPosition().x, s.value, 1e-4f) << "at frame " << s.frame;
        }
        // The last loop counts as a step too, so three restarts give three steps besides the one
        // completion.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, c.completes ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(tw), !c.completes);
        // For the endless case this is what ends the tween. For the finished ones it shows that
        // killing through a dead handle is harmless.
        tw.Kill();
        EXPECT_FALSE(tw);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileScaledOnesFreeze) {
    Transform* scaled = T("Scaled");
    Transform* unscaled = T("Unscaled");
    Tween s = Tweens::LocalMoveX(scaled, 1, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time; the other tween and the delayed call stay
    // on scaled time.
    Tween u = Tweens::LocalMoveX(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    bool called = false;
    Tweens::DelayedCall(0.25f, [&] { called = true; });

    // With the scale at 0, thirty frames are half a second of unscaled time and no scaled time at
    // all.
    Time::SetTimeScale(0.0f);
    h().Frames(30);
    EXPECT_NEAR(scaled->localPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(unscaled->localPosition().x, 0.5f, 1e-4f);
    EXPECT_FALSE(called);
    // A tween held by the time scale still counts as playing, which sets it apart from a paused
    // one.
    EXPECT_TRUE(s.IsPlaying());

    // At half speed thirty frames give 0.25 s of scaled time, just what the delayed call waits
    // for. The unscaled tween gets its second half second and finishes.
    Time::SetTimeScale(0.5f);
    h().Frames(30);
    EXPECT_NEAR(scaled->localPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled->localPosition().x, 1.0f, 1e-4f);
    EXPECT_FALSE(u) << "complete";
    EXPECT_TRUE(called);
}

// The press animation's shape: down and tinted, back up, then back to white; built once and
// replayed on every touch, on unscaled time.
TEST_F(TweenTest, ReusableSequenceRestartsFromTheStart) {
    GameObject* content = Make("Content");
    content->transform()->SetLocalPosition({0, 1, 0});
    auto* image = content->AddComponent<SpriteRenderer>();
    const Color flash{1.0f, 0.2f, 0.2f, 1.0f};
    int plays = 0;
    // One play lasts 0.05 + 0.05 + 0.1 = 0.2 s, or 12 frames. The tint is joined to the downward
    // move, so both reach their ends after 3 frames.
    Sequence press = Tweens::NewSequence();
    press.Append(Tweens::LocalMoveY(content->transform(), 0.9f, 0.05f).SetEase(Ease::Linear))
        .Join(Tweens::ColorTo(image, flash, 0.05f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(content->transform(), 1.0f, 0.05f).SetEase(Ease::Linear))
        .Append(Tweens::ColorTo(image, Color::White(), 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++plays; })
        .SetAutoKill(false)
        .SetUpdate(true)
        .Pause();
    // With scaled time frozen, the sequence can advance only through its unscaled setting.
    Time::SetTimeScale(0.0f);
    // Twenty frames are more than one full play, so a sequence that was not really paused would
    // have moved and counted.
    h().Frames(20);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 1.0f) << "built paused";
    EXPECT_EQ(plays, 0);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Restart has to put the start values back at once, before the next frame. Round 3 shows
        // it best, since round 2 stopped at the bottom and fully tinted.
        press.Restart();
        EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 1.0f);
        EXPECT_EQ(image->color, Color::White());
        h().Frames(3);  // 0.05 s: at the bottom, fully tinted
        EXPECT_NEAR(content->transform()->localPosition().y, 0.9f, 1e-4f);
        EXPECT_NEAR(image->color.g, flash.g, 1e-4f);
        if (round == 2) continue;  // touched again halfway: the next Restart begins anew
        h().Frames(3);
        EXPECT_NEAR(content->transform()->localPosition().y, 1.0f, 1e-4f);
        // The last 6 frames are the 0.1 s return to white, after which the callback at the end has
        // run.
        h().Frames(6);
        EXPECT_EQ(image->color, Color::White());
        EXPECT_TRUE(press.IsComplete());
        EXPECT_TRUE(press) << "kept for the next touch";
    }
    // Round 2 was cut off before the closing callback, so only rounds 1 and 3 count.
    EXPECT_EQ(plays, 2);
    // Tweens inside a sequence count as active too, so killing the sequence has to lower the count
    // by all of them.
    const int alive = Tweens::ActiveCount();
    press.Kill();
    EXPECT_FALSE(press);
    EXPECT_EQ(Tweens::ActiveCount(), alive - 5) << "the sequence and its four tweens";
}

TEST_F(TweenTest, KillAndCompleteEndAsAsked) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        float value;  // right after the act
        bool completed;
        bool killed;
        bool alive;
    };
    // The tween is linear over one second, so each act finds it at 0.25 after 15 frames. Kill
    // leaves the value there, while Kill(true) and Complete jump to 1 and report completion first.
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0.25f, false, true, false},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 1.0f, true, true, false},
        {"complete", [](Tween& t) { t.Complete(); }, 1.0f, true, true, false},
        {"complete a reusable one",
         [](Tween& t) {
             // Without auto kill, completing reports completion but not a kill, and the handle
             // stays usable.
             t.SetAutoKill(false);
             t.Complete();
         },
         1.0f, true, false, true},
        {"goto without callbacks", [](Tween& t) { t.Goto(0.75f); }, 0.75f, false, false, true},
        {"rewind", [](Tween& t) { t.Rewind(); }, 0.0f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Transform* t = T("Target");
        bool completed = false, killed = false;
        Tween tw = Tweens::LocalMoveX(t, 1, 1.0f)
                       .SetEase(Ease::Linear)
                       .OnComplete([&] { completed = true; })
                       .OnKill([&] { killed = true; });
        h().Frames(15);
        c.act(tw);
        EXPECT_NEAR(t->localPosition().x, c.value, 1e-4f);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(killed, c.killed);
        EXPECT_EQ(static_cast<bool>(tw), c.alive);
        h().Frames(3);
        // Dead tweens must leave the value alone during the extra frames. Live ones are not
        // checked here, as some of them move on.
        if (!c.alive) {
            EXPECT_NEAR(t->localPosition().x, c.value, 1e-4f) << "a dead tween drives nothing";
        }
    }
    // A reusable, completed tween restarts from its start value.
    Fresh();
    Transform* t = T("Again");
    Tween tw = Tweens::LocalMoveX(t, 2, 0.5f).SetAutoKill(false);
    // Forty frames are about 0.67 s, past the end of the half-second tween.
    h().Frames(40);
    EXPECT_TRUE(tw.IsComplete());
    tw.Restart();
    // The start value is back right after Restart, without waiting for an update.
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);
    h().Frames(40);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    // Killing by object finds the tween built on its transform and returns how many were ended.
    EXPECT_EQ(Tweens::Kill(t->gameObject()), 1);
    EXPECT_FALSE(tw);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    struct Case {
        const char* name;
        // Builds tweens on `victim` (and maybe `other`); returns the handle to watch.
        std::function<Tween(GameObject* victim, GameObject* other, int& callbacks)> build;
        // Destroys just the sprite and keeps its object, so a tween has to watch the component it
        // drives and not merely the object that owns it.
        bool destroyComponentOnly;
        bool survives;  // the watched tween goes on (its link is alive)
    };
    const Case cases[] = {
        {"transform tween",
         [](GameObject* v, GameObject*, int& n) {
             // Both callbacks count into the same number, so the zero expected below also means
             // that OnKill stays silent when the target goes.
             return Tweens::LocalMoveX(v->transform(), 5, 1).OnComplete([&n] { ++n; }).OnKill([&n] {
                 ++n;
             });
         },
         false, false},
        {"fade of a removed sprite",
         [](GameObject* v, GameObject*, int& n) {
             return Tweens::Fade(v->GetComponent<SpriteRenderer>(), 0, 1).OnComplete([&n] { ++n; });
         },
         true, false},
        {"getter tween with a target",
         [](GameObject* v, GameObject*, int& n) {
             // The functions hold a bare pointer to the sprite. Passing the sprite as target is
             // what lets the tween end before they are called on a destroyed component.
             auto* sprite = v->GetComponent<SpriteRenderer>();
             return Tweens::ToColor([sprite] { return sprite->color; },
                                    [sprite](Color c) { sprite->color = c; }, Color::Black(), 1,
                                    sprite)
                 .OnComplete([&n] { ++n; });
         },
         true, false},
        {"sequence takes its first target",
         [](GameObject* v, GameObject* o, int& n) {
             // With no link set, the sequence belongs to the target of its first tween. Losing the
             // victim therefore ends the part that would have moved the other object as well.
             Sequence s = Tweens::NewSequence();
             s.Append(Tweens::LocalMoveX(v->transform(), 5, 0.5f))
                 .Append(Tweens::LocalMoveX(o->transform(), 5, 0.5f))
                 .AppendCallback([&n] { ++n; });
             return Tween(s);
         },
         false, false},
        {"sequence linked to a live object",
         [](GameObject* v, GameObject* o, int& n) {
             // Linking to the other object takes the place of that first target, so losing the
             // victim costs only its own part and the rest plays to the end.
             Sequence s = Tweens::NewSequence();
             s.Append(Tweens::LocalMoveX(v->transform(), 5, 0.5f))
                 .Append(Tweens::LocalMoveX(o->transform(), 5, 0.5f).SetEase(Ease::Linear))
                 .AppendCallback([&n] { ++n; })
                 .SetLink(o);
             return Tween(s);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* victim = Make("Victim");
        victim->AddComponent<SpriteRenderer>();
        GameObject* other = Make("Other");
        int callbacks = 0;
        Tween watched = c.build(victim, other, callbacks);
        // Ten frames are about 0.17 s, so the victim goes in the middle of a tween in all the
        // cases.
        h().Frames(10);
        if (c.destroyComponentOnly)
            Destroy(victim->GetComponent<SpriteRenderer>());
        else
            Destroy(victim);
        h().Frames(1);  // destroyed at the end of this frame
        // Eighty frames outlast the longest tween here, so a survivor has finished and its handle
        // is dead as well. The callback count tells a proper finish from a quiet end.
        h().Frames(80);
        EXPECT_EQ(static_cast<bool>(watched), false);
        if (c.survives) {
            EXPECT_EQ(callbacks, 1);
            EXPECT_NEAR(other->transform()->localPosition().x, 5.0f, 1e-4f);
        } else {
            EXPECT_EQ(callbacks, 0) << "no callback once the target is gone";
        }
    }
}

// A tween that is not moving still ends in the first update after its target (or link) went
// away, and only then: objects going away elsewhere leave every tween alone.
TEST_F(TweenTest, AnIdleTweenEndsInTheUpdateAfterItsTargetWentAway) {
    // The cases are tweens with nothing to do in an update: paused, or complete and kept. The end
    // of the target has to be noticed without the tween being stepped.
    struct Case {
        const char* name;
        std::function<Tween(GameObject* victim, GameObject* other)> build;
    };
    const Case cases[] = {
        {"paused",
         [](GameObject* v, GameObject*) {
             Tween t = Tweens::LocalMoveX(v->transform(), 5, 1);
             t.Pause();
             return t;
         }},
        {"complete and kept",
         [](GameObject* v, GameObject*) {
             // The tween is over after 6 frames and, without auto kill, rests on its end value
             // until the victim goes.
             return Tweens::LocalMoveX(v->transform(), 5, 0.1f).SetAutoKill(false);
         }},
        {"paused, linked to the victim",
         [](GameObject* v, GameObject* o) {
             // The tween moves the other object but is linked to the victim, and losing the link
             // alone must end it.
             Tween t = Tweens::LocalMoveX(o->transform(), 5, 1).SetLink(v);
             t.Pause();
             return t;
         }},
        {"reusable sequence",
         [](GameObject* v, GameObject*) {
             Sequence s = Tweens::NewSequence();
             s.Append(Tweens::LocalMoveX(v->transform(), 5, 0.05f)).SetAutoKill(false);
             return Tween(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* victim = Make("Victim");
        GameObject* other = Make("Other");
        GameObject* bystander = Make("Bystander");
        Tween watched = c.build(victim, other);
        // The keeper is idle too, but its target lives throughout. It must outlast both
        // destructions.
        Tween keeper = Tweens::LocalMoveY(other->transform(), 5, 1);
        keeper.Pause();
        h().Frames(20);
        // Destroying an object without tweens makes the library deal with a loss that concerns
        // none of them. Two frames are enough for the removal and the update after it.
        Destroy(bystander);
        h().Frames(2);
        EXPECT_TRUE(watched) << "another object going away ends nothing";
        EXPECT_TRUE(keeper);
        h().Frames(5);  // frames without any object going away
        EXPECT_TRUE(watched);
        Destroy(victim);
        h().Frames(1);  // the victim goes at the end of this frame, after its tween update
        EXPECT_TRUE(watched);
        h().Frames(1);
        EXPECT_FALSE(watched);
        EXPECT_TRUE(keeper);
        EXPECT_NEAR(other->transform()->localPosition().y, 0.0f, 1e-6f)
            << "the keeper stays paused";
    }
}

// A callback that starts or stops a tween built later takes effect in the same frame, one that
// starts an earlier one from the next frame on, whatever the update skips while nothing changes.
TEST_F(TweenTest, StartingAndStoppingFromACallbackActsInBuildOrder) {
    struct Case {
        const char* what;
        bool pauseLater;  // pause the later tween rather than play the paused ones
    };
    for (const Case c : {Case{"play", false}, Case{"pause", true}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        Transform* early = T("Early");
        Transform* driver = T("Driver");
        Transform* late = T("Late");
        // All three tweens cover 100 units in 100 s linearly, so a position is simply the number
        // of seconds that tween has run.
        Tween earlyTween = Tweens::LocalMoveX(early, 100, 100).SetEase(Ease::Linear);
        int frame = 0;
        constexpr int kSwitchAt = 10;
        // The handle is declared here so that the driver's callback can refer to it, but the tween
        // is built after the driver. That gives the update order early, driver, late.
        Tween lateTween;
        Tweens::LocalMoveX(driver, 100, 100).SetEase(Ease::Linear).OnUpdate([&] {
            // The switch happens once, inside the driver's tenth update, after the early tween's
            // turn and before the late one's.
            if (++frame != kSwitchAt) return;
            if (c.pauseLater) {
                lateTween.Pause();
            } else {
                earlyTween.Play();
                lateTween.Play();
            }
        });
        lateTween = Tweens::LocalMoveX(late, 100, 100).SetEase(Ease::Linear);
        if (!c.pauseLater) {
            // The two are paused after building, so their places in the update order are the same
            // in both cases.
            earlyTween.Pause();
            lateTween.Pause();
        }
        h().Frames(kSwitchAt);
        const float x = early->localPosition().x, lx = late->localPosition().x;
        const float running = static_cast<float>(kSwitchAt) * kFrame;
        if (c.pauseLater) {
            // The late tween has taken 9 of the 10 steps, because the pause came before its turn
            // in the tenth frame.
            EXPECT_NEAR(lx, running - kFrame, 1e-4f) << "stopped before its step that frame";
            EXPECT_NEAR(x, running, 1e-4f);
        } else {
            // Played from the callback, the late tween still gets its turn in that frame and has
            // taken one step. The early one was passed over while paused and stays at 0.
            EXPECT_NEAR(lx, kFrame, 1e-4f) << "stepped in the frame it was started";
            EXPECT_FLOAT_EQ(x, 0.0f) << "already passed in that frame";
        }
        h().Frames(5);
        // Five more frames show that the switch lasts: a paused tween stays put, a started one
        // adds one step per frame.
        EXPECT_FLOAT_EQ(late->localPosition().x, c.pauseLater ? lx : lx + 5 * kFrame);
        EXPECT_NEAR(early->localPosition().x, x + 5 * kFrame, 1e-4f);
        // The driver takes all 15 steps, undisturbed by what its callback does to the others.
        EXPECT_NEAR(driver->localPosition().x, (kSwitchAt + 5) * kFrame, 1e-4f);
    }
}

TEST_F(TweenTest, PlayingAllocatesNothing) {
    const long long start = test::MallocCount();
    // A negative count means that allocations are not being counted, and a difference of such
    // values would prove nothing.
    if (start < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    std::vector<GameObject*> objects;
    std::vector<Sequence> presses;
    int ticks = 0;
    // Forty items each carry an endless yoyo with an update callback, an endless fade on unscaled
    // time, and a reusable sequence, so the different kinds run together.
    for (int i = 0; i < 40; ++i) {
        GameObject* o = Make("Item");
        auto* sprite = o->AddComponent<SpriteRenderer>();
        Tweens::LocalMoveY(o->transform(), 3, 2.0f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&ticks] {
            ++ticks;
        });
        Tweens::Fade(sprite, 0.2f, 1.5f).SetLoops(-1, LoopType::Restart).SetUpdate(true);
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::ScaleY(o->transform(), 0.5f, 0.1f))
            .Join(Tweens::ColorTo(sprite, {1, 0, 0, 1}, 0.1f))
            .Append(Tweens::ScaleY(o->transform(), 1.0f, 0.1f))
            .AppendCallback([&ticks] { ++ticks; })
            .SetAutoKill(false);
        presses.push_back(s);
    }
    // The warm-up lets each tween start and each sequence finish, so memory taken at the first run
    // is not charged to steady playing.
    h().Frames(30);  // every press has completed once
    const long long before = test::MallocCount();
    // The library is updated directly instead of through whole engine frames, so allocations made
    // elsewhere in a frame do not count.
    for (int f = 0; f < 120; ++f) {
        // Twenty frames are a third of a second and a press takes 0.2 s, so each one has finished
        // before it is restarted.
        if (f % 20 == 0)
            for (Sequence& s : presses)
                s.Restart();
        Tweens::Update(kFrame, kFrame);
    }
    EXPECT_EQ(test::MallocCount() - before, 0);
    // The update callbacks alone add 40 * 120 = 4800 in the measured loop, on top of those from
    // the warm-up. This guards against passing because nothing ran.
    EXPECT_GT(ticks, 40 * 120);
}

}  // namespace
}  // namespace bw
