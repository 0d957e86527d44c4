// Animation tests: keyframe tracks, transitions on triggers, bools and exit time, Any State,
// the order of state hooks, unscaled animators while the time scale is 0, clip tracks writing
// transforms, colours, groups and active flags at fixed times, clip events, resets on
// deactivation, and a tick that allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"

namespace bw {
namespace {

// The expected values below treat one frame as 1/60 s: 30 frames after a state is entered, a
// one-second clip stands at normalized time 0.5.
constexpr float kFrame = Time::kHeadlessFrame;

// Clips are handed out as shared pointers, so one clip can serve several states, as the allocation
// test does with its two.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// Writes every hook call into a shared log, as "enter Idle", "update Idle", ...
class Recorder : public StateMachineBehaviour {
  public:
    // The log is shared rather than owned because each animator builds its own Recorder from the
    // same stored argument; all of them append to the one list that the test still holds.
    explicit Recorder(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Add("enter", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { Add("update", s); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Add("exit", s); }

  private:
    void Add(const char* what, const AnimatorStateInfo& s) {
        // The name is copied into a string of its own, so an entry does not depend on the state
        // info after the hook returns.
        log_->push_back(std::string(what) + " " + std::string(s.name));
    }
    std::shared_ptr<std::vector<std::string>> log_;
};

// Gives each test a fresh engine that has animators installed. Tests then move time either through
// the harness, by frames or seconds, or by calling Tick on one animator with an exact step.
class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<test::Harness>();
        // The harness comes first, because the animators are installed into the engine it owns.
        InstallAnimators(harness_->engine());
    }
    void TearDown() override {
        // The time scale is static and outlives the harness. Without this line, a test that stops
        // or halves time would slow every test run after it in the same process.
        Time::SetTimeScale(1.0f);
        harness_.reset();
    }
    test::Harness& h() { return *harness_; }
    // Puts an animator on a new object of its own. The returned pointer does not own the
    // component, so it must not be used once that object is destroyed or the harness is gone.
    Animator* NewAnimator(std::shared_ptr<const AnimatorController> c, const char* name = "Actor") {
        return CreateGameObject(name)->AddComponent<Animator>(std::move(c));
    }

  private:
    std::unique_ptr<test::Harness> harness_;
};

// ------------------------------------------------------------------------ Clips

TEST(AnimClip, TracksInterpolateLinearlyAndHoldTheirEnds) {
    // The first key lies at 0.5, not at 0, so the cases cover the time before it as well. At 0.75
    // the playhead is halfway from 2 to 4 and gives 3; at 0 it holds 2, and at 9 it holds the last
    // value, 0.
    AnimationTrack move{
        "", AnimatedProperty::LocalPositionX, {{0.5f, 2.0f}, {1.0f, 4.0f}, {2.0f, 0.0f}}};
    // An active flag takes the value of the last key reached: at 0.75 it is still 0 although the
    // next key is 1, and at exactly 1.0 it is already 1.
    AnimationTrack active{"", AnimatedProperty::Active, {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 0.0f}}};
    struct Case {
        float time;
        float x;
        float on;
    };
    const Case cases[] = {{0.0f, 2.0f, 0},  {0.5f, 2.0f, 0}, {0.75f, 3.0f, 0}, {1.0f, 4.0f, 1},
                          {1.25f, 3.0f, 1}, {1.5f, 2.0f, 0}, {2.0f, 0.0f, 0},  {9.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(move.Evaluate(c.time), c.x, 1e-6f) << c.time;
        // Compared exactly, since a stepped track returns a key's own value and leaves no rounding
        // to allow for.
        EXPECT_EQ(active.Evaluate(c.time), c.on) << c.time;  // steps, never blends
    }

    AnimationClip clip("Pulse");
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);  // no keys: one second
    clip.AddTrack("", AnimatedProperty::LocalScaleX, {{0.8f, 1.0f}, {0.2f, 2.0f}});  // unsorted
    // The length follows the latest key in time, 0.8, and not the last one written, 0.2.
    EXPECT_FLOAT_EQ(clip.length(), 0.8f);
    // Holds only if the keys were put in order: between 2 at 0.2 and 1 at 0.8, time 0.5 is the
    // midpoint and gives 1.5.
    EXPECT_FLOAT_EQ(clip.tracks()[0].Evaluate(0.5f), 1.5f);
    // A length set by hand replaces the one taken from the keys and may reach past the last of
    // them.
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
}

// ------------------------------------------------------------------------ Transitions

TEST_F(AnimTest, AnimTriggersFireTransitionsAndAreConsumed) {
    // The name passed here is the controller's and picks no state; the first state added, Idle, is
    // the one an animator enters.
    auto c = std::make_shared<AnimatorController>("Portrait");
    c->AddTrigger("Like");
    c->AddTrigger("Dislike");
    c->AddState("Idle", Clip("Idle", 1.0f, true));
    c->AddState("Joy", Clip("Joy", 0.5f, false));
    c->AddState("Anger", Clip("Anger", 0.5f, false));
    c->AddTransition("Idle", "Joy").If("Like");
    c->AddTransition("Idle", "Anger").If("Dislike");
    // Exit time is counted in clip lengths, so 1.0 on this half-second clip means 0.5 s after
    // entry.
    c->AddTransition("Joy", "Idle").ExitTime(1.0f);
    c->AddTransition("Anger", "Idle").ExitTime(1.0f);
    Animator* a = NewAnimator(c);

    // The first frame does nothing but enter the first state, so triggers are set after it to test
    // a transition and not the entry.
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("Like");
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Joy"));
    EXPECT_FALSE(a->IsTriggerSet("Like"));  // used up by the transition

    // A trigger set where nothing uses it waits for a state that does.
    a->SetTrigger("Dislike");
    // Five frames are about 0.08 s, well short of Joy's 0.5 s, so Joy has no reason to leave yet
    // and Dislike stays pending.
    h().Frames(5);
    EXPECT_TRUE(a->IsInState("Joy"));
    EXPECT_TRUE(a->IsTriggerSet("Dislike"));
    // Joy ends 30 frames after its entry and five have gone by, so these 30 frames leave a few
    // spare ones for the step through Idle into Anger.
    h().Seconds(0.5);  // Joy ends, Idle takes the waiting trigger at once
    EXPECT_TRUE(a->IsInState("Anger"));

    // ResetTrigger withdraws one.
    h().Seconds(0.6);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("Like");
    // Both calls fall between two ticks, so no transition ever sees the trigger.
    a->ResetTrigger("Like");
    h().Frames(3);
    EXPECT_TRUE(a->IsInState("Idle"));
}

// Runs each case on an animator of its own, ticked by hand, and records the tick on which it
// leaves First. Exit time times clip length gives the second: 2.0 on a half-second loop is 1.0 s,
// so tick 8. When a loop has passed its exit time before the trigger comes, it waits for the same
// point of the next loop: 0.5 is passed at tick 4, the trigger comes before tick 6, and the change
// happens at 1.5 s, tick 12.
TEST_F(AnimTest, AnimExitTimeFiresWhenThePlayheadReachesIt) {
    struct Case {
        const char* name;
        float length;
        bool loop;
        float exitTime;
        bool triggerAt;   // the transition also needs a trigger...
        int triggerTick;  // ...set before this tick
        int firesOnTick;  // the first tick that ends in "Next"
    };
    // Ticks of 1/8 s after the entry tick: tick k puts the playhead at k / 8 seconds.
    const Case cases[] = {
        {"end of a one-shot", 1.0f, false, 1.0f, false, 0, 8},
        {"half of a one-shot", 1.0f, false, 0.5f, false, 0, 4},
        {"two loops of a half-second loop", 0.5f, true, 2.0f, false, 0, 8},
        {"mid-loop, trigger late: waits for the next pass", 1.0f, true, 0.5f, true, 6, 12},
        {"one-shot past its exit time: trigger fires at once", 1.0f, false, 0.5f, true, 6, 6},
        {"zero exit time on a one-shot", 1.0f, false, 0.0f, false, 0, 1},
        {"no clip counts as one second", 0.0f, false, 0.75f, false, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddTrigger("Go");
        // A length of 0 in the table stands for a state without a clip, which is timed as if it
        // lasted one second: exit time 0.75 is reached at tick 6.
        ctl->AddState("First", c.length > 0 ? Clip("First", c.length, c.loop) : nullptr);
        ctl->AddState("Next");
        auto t = ctl->AddTransition("First", "Next").ExitTime(c.exitTime);
        // Adds a condition to the transition that already has an exit time; both must then hold
        // before it fires.
        if (c.triggerAt) t.If("Go");
        Animator* a = NewAnimator(ctl);
        // The entering tick leaves the playhead at 0 whatever its step, which is why the counting
        // starts after it. A step of 1/8 is exact in binary, so exit times are met without
        // rounding drift.
        a->Tick(0.125f);  // enters First
        int fired = -1;
        // The bound of 30 ticks, 3.75 s, lies past every expected tick, so a transition that never
        // fires ends the loop with -1 and fails the case instead of hanging.
        for (int k = 1; k <= 30 && fired < 0; ++k) {
            if (c.triggerAt && k == c.triggerTick) a->SetTrigger("Go");
            a->Tick(0.125f);
            if (a->IsInState("Next")) fired = k;
        }
        EXPECT_EQ(fired, c.firesOnTick);
    }
}

// Bools differ from triggers in that they hold until changed, so states that depend on one need a
// transition for each value, or a guard against entering themselves again.
TEST_F(AnimTest, AnimBoolsAndAnyStateTransitions) {
    auto c = std::make_shared<AnimatorController>("Idle");
    c->AddBool("Idle");
    c->AddBool("Dead");
    c->AddState("Still");
    c->AddState("Bob", Clip("Bob", 1.0f, true));
    c->AddState("Gone");
    // Here "Idle" is the bool parameter; the controller has the same name but no state does.
    c->AddTransition("Still", "Bob").When("Idle", true);
    c->AddTransition("Bob", "Still").When("Idle", false);
    // If also accepts a bool and passes while it is true. Dead is never cleared, so without the
    // guard against self-transitions Gone would be entered again on every tick.
    c->AddAnyStateTransition("Gone").If("Dead").CanTransitionToSelf(false);
    Animator* a = NewAnimator(c);
    Animator* b = NewAnimator(c, "Other");  // one controller, separate parameters
    h().Frames(1);

    a->SetBool("Idle", true);
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Bob"));
    EXPECT_TRUE(b->IsInState("Still"));
    EXPECT_TRUE(a->GetBool("Idle"));
    EXPECT_FALSE(b->GetBool("Idle"));
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Bob"));  // a bool keeps holding, it is not consumed
    a->SetBool("Idle", false);
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Still"));

    a->SetBool("Dead", true);
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Gone"));
    h().Frames(30);  // no re-entry while Dead stays true
    // Gone has no clip and counts as one second long, so 30 frames bring it to about 0.5. Had it
    // been re-entered each frame, the value would have stayed near 0.
    EXPECT_GT(a->normalizedTime(), 0.45f);
}

// Leaves CanTransitionToSelf at its default, which lets a transition from any state restart the
// state that is already playing.
TEST_F(AnimTest, AnimAnyStateMayRestartItsTargetOnEachTrigger) {
    auto c = std::make_shared<AnimatorController>("Gauge");
    c->AddTrigger("Play");
    c->AddState("Rest");
    c->AddState("Pulse", Clip("Pulse", 1.0f, false));
    c->AddAnyStateTransition("Pulse").If("Play");
    c->AddTransition("Pulse", "Rest").ExitTime(1.0f);
    Animator* a = NewAnimator(c);
    h().Frames(1);
    a->SetTrigger("Play");
    // The first of these frames takes the trigger and enters Pulse at 0; the other 29 move the
    // playhead, hence 29 frames in the check below. That is about 0.48, still short of the exit to
    // Rest.
    h().Frames(30);
    EXPECT_TRUE(a->IsInState("Pulse"));
    EXPECT_NEAR(a->normalizedTime(), 29 * kFrame, 1e-4f);
    a->SetTrigger("Play");  // shown again: the pulse starts over
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Pulse"));
    // The tick that enters a state does not advance it, so a restart reads exactly 0.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

// Of the transitions that could fire, the first added from any state wins, then the first
// added from the current state; a state added after others' transitions gets its own.
TEST_F(AnimTest, AnimTheFirstTransitionThatPassesFires) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddTrigger("Stop");
    c->AddState("A");
    c->AddState("B");
    c->AddState("C");
    c->AddState("D");
    c->AddTransition("A", "B").If("Go");
    c->AddTransition("A", "C").If("Go");
    c->AddTransition("B", "A").If("Go");
    c->AddTransition("C", "B").If("Stop");
    // Comes before the transition to C, so Stop leads to D from A, B, C and E. From D itself it is
    // passed over, because it may not lead back to its own state.
    c->AddAnyStateTransition("D").If("Stop").CanTransitionToSelf(false);
    c->AddAnyStateTransition("C").If("Stop");
    // Added after other states already have transitions, to show that E starts with none of theirs
    // and that D can still be given one that leads to E.
    c->AddState("E");
    c->AddTransition("E", "A").If("Go");
    c->AddTransition("D", "E").If("Stop");
    struct Case {
        const char* from;
        bool go, stop;
        const char* to;
    };
    // From A with both triggers, the any-state transition to D beats A's own to B. From D on Stop,
    // the first any-state transition is barred and the second leads to C, ahead of D's own to E. D
    // on Go matches nothing and stays.
    const Case cases[] = {
        {"A", true, false, "B"},  {"A", true, true, "D"},  {"B", true, false, "A"},
        {"C", false, true, "D"},  {"D", false, true, "C"}, {"E", true, false, "A"},
        {"E", false, false, "E"}, {"D", true, false, "D"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + (k.go ? " go" : "") + (k.stop ? " stop" : ""));
        // A new animator for each case keeps a trigger that was not used, such as Go when A leaves
        // for D, out of the next one.
        Animator* a = NewAnimator(c);
        h().Frames(1);
        // One frame has already entered A, so Play moves the animator to the starting state before
        // the triggers are set; the following frame then decides on the transitions alone.
        a->Play(k.from);
        if (k.go) a->SetTrigger("Go");
        if (k.stop) a->SetTrigger("Stop");
        h().Frames(1);
        EXPECT_EQ(a->currentStateName(), k.to);
        Destroy(a->gameObject());
        h().Frames(1);
    }
}

// Pins the order within a tick. The first frame enters A and also updates it. On the third frame
// the transition is taken before any update, so A gets its exit and no third update, and B is
// entered and updated in that same frame.
TEST_F(AnimTest, AnimHooksRunEnterUpdateExitInOrder) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Next");
    c->AddState("A").AddBehaviour<Recorder>(log);
    c->AddState("B").AddBehaviour<Recorder>(log);
    c->AddTransition("A", "B").If("Next");
    Animator* a = NewAnimator(c);
    h().Frames(2);
    a->SetTrigger("Next");
    h().Frames(2);
    const std::vector<std::string> want = {"enter A", "update A", "update A", "exit A",
                                           "enter B", "update B", "update B"};
    EXPECT_EQ(*log, want);
    // Each animator has its own behaviour instances.
    Animator* other = NewAnimator(c, "Other");
    // The new animator has not ticked yet, so its behaviours must exist as soon as the component
    // does.
    EXPECT_NE(other->GetBehaviour<Recorder>(), nullptr);
    EXPECT_NE(other->GetBehaviour<Recorder>(), a->GetBehaviour<Recorder>());
}

// A hook that reacts to flags the way a portrait does: raised flags fire triggers.
class FlagWatcher : public StateMachineBehaviour {
  public:
    // Static, so the test can raise it without reaching for the instance that the animator
    // created.
    static inline bool like = false;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo&) override {
        if (like) {
            // Lowered before the trigger is set, so raising the flag once sets one trigger, not
            // one per frame.
            like = false;
            animator.SetTrigger("Like");
        }
    }
};

// A trigger set from inside an update hook takes effect on the next tick, because a tick settles
// its transitions before it runs the updates.
TEST_F(AnimTest, AnimHooksMayDriveTheirOwnAnimator) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Like");
    c->AddState("Idle").AddBehaviour<FlagWatcher>();
    c->AddState("Joy", Clip("Joy", 0.2f, false));
    c->AddTransition("Idle", "Joy").If("Like");
    c->AddTransition("Joy", "Idle").ExitTime(1.0f);
    Animator* a = NewAnimator(c);
    h().Frames(2);
    FlagWatcher::like = true;
    h().Frames(1);  // the hook sets the trigger after this tick's transitions
    EXPECT_TRUE(a->IsInState("Idle"));
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Joy"));
    // Joy lasts 0.2 s, 12 frames; these 15 cover it and return to Idle, where the lowered flag
    // starts nothing new.
    h().Seconds(0.25);
    EXPECT_TRUE(a->IsInState("Idle"));
}

// ------------------------------------------------------------------------ Time

TEST_F(AnimTest, AnimUnscaledAnimatorsRunWhileTimeStands) {
    auto c = std::make_shared<AnimatorController>("Countdown");
    c->AddTrigger("Show");
    c->AddState("Hidden");
    c->AddState("Count", Clip("Count", 1.0f, false));
    c->AddState("Done");
    c->AddTransition("Hidden", "Count").If("Show");
    c->AddTransition("Count", "Done").ExitTime(1.0f);
    Animator* scaled = NewAnimator(c, "Scaled");
    Animator* unscaled = NewAnimator(c, "Unscaled");
    // Set on the component and not on the controller, so two animators that share one controller
    // can run on different clocks.
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    h().Frames(1);

    Time::SetTimeScale(0.0f);
    scaled->SetTrigger("Show");
    unscaled->SetTrigger("Show");
    // One frame takes the trigger and 30 more move the playhead, which makes 0.5 on the one-second
    // clip.
    h().Frames(31);
    EXPECT_TRUE(scaled->IsInState("Hidden"));  // frozen: not even the trigger is taken
    EXPECT_TRUE(unscaled->IsInState("Count"));
    EXPECT_NEAR(unscaled->normalizedTime(), 0.5f, 1e-4f);
    // Brings the total to 62 frames after entry, just past the 60 that the clip needs.
    h().Frames(32);
    EXPECT_TRUE(unscaled->IsInState("Done"));

    Time::SetTimeScale(0.5f);  // half speed: the scaled one needs two seconds
    // The trigger set while time stood still is still pending, so the scaled animator takes it
    // now. At half speed 1.5 s move it by about 0.75, and the next 0.6 s carry it past 1.0.
    h().Seconds(1.5);
    EXPECT_TRUE(scaled->IsInState("Count"));
    h().Seconds(0.6);
    EXPECT_TRUE(scaled->IsInState("Done"));
}

// ------------------------------------------------------------------------ Tracks

TEST_F(AnimTest, AnimClipTracksSetTheirTargetsAtFixedTimes) {
    GameObject* root = CreateGameObject("Portrait");
    GameObject* head = CreateGameObject("Head", root->transform());
    GameObject* joy = CreateGameObject("Joy", head->transform());
    joy->AddComponent<RectTransform>();
    auto* joyImage = joy->AddComponent<Image>();
    GameObject* body = CreateGameObject("Body", root->transform());
    auto* bodySprite = body->AddComponent<SpriteRenderer>();
    auto* group = root->AddComponent<CanvasGroup>();
    GameObject* tear = CreateGameObject("Tear", head->transform());
    // Inactive from the start, so the Active track can pass only if its path also finds objects
    // that are switched off.
    tear->SetActive(false);

    auto clip = Clip("Laugh", 1.0f, false);
    // A track's path is read from the animator's own object: the empty path is that object itself,
    // and "Head/Joy" goes down through its children by name.
    clip->AddTrack("", AnimatedProperty::LocalPositionY, {{0, 0}, {1, 2}})
        .AddTrack("Head", AnimatedProperty::LocalScaleX, {{0, 1}, {0.5f, 1.5f}, {1, 1}})
        .AddTrack("Head", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 90}})
        .AddColorTrack("Head/Joy", {{0, Color::White()}, {1, Color{1, 0, 0, 0.5f}}})
        .AddTrack("Body", AnimatedProperty::ColorA, {{0, 1}, {1, 0}})
        .AddTrack("", AnimatedProperty::CanvasGroupAlpha, {{0, 0}, {0.5f, 1}})
        .AddTrack("Head/Joy", AnimatedProperty::FillAmount, {{0, 0}, {1, 1}})
        .AddTrack("Head/Tear", AnimatedProperty::Active, {{0, 0}, {0.75f, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Laugh", clip);
    auto* a = root->AddComponent<Animator>(c);

    struct Probe {
        float time;
        float y, scale, angle, green, alpha, bodyAlpha, groupAlpha;
        bool tearOn;
    };
    // The values follow from the keys. At 0.25 the angle is 90 x 0.25 = 22.5, green falls from 1
    // to 0.75, and alpha, which ends at 0.5, is 0.875. The group's alpha ends its track at 0.5 s
    // and holds 1 from there on.
    const Probe probes[] = {
        {0.00f, 0.0f, 1.00f, 0.0f, 1.00f, 1.000f, 1.00f, 0.0f, false},
        {0.25f, 0.5f, 1.25f, 22.5f, 0.75f, 0.875f, 0.75f, 0.5f, false},
        {0.50f, 1.0f, 1.50f, 45.0f, 0.50f, 0.750f, 0.50f, 1.0f, false},
        {0.75f, 1.5f, 1.25f, 67.5f, 0.25f, 0.625f, 0.25f, 1.0f, true},
        {1.00f, 2.0f, 1.00f, 90.0f, 0.00f, 0.500f, 0.00f, 1.0f, true},
        {1.50f, 2.0f, 1.00f, 90.0f, 0.00f, 0.500f, 0.00f, 1.0f, true},  // a one-shot holds its end
    };
    float at = 0.0f;
    a->Tick(0.0f);  // enters: the first pose
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.time);
        // Ticks by the difference from the previous probe, so the probe times must not decrease.
        // The first step is 0 and reads the entry pose.
        a->Tick(p.time - at);
        at = p.time;
        EXPECT_NEAR(root->transform()->localPosition().y, p.y, 1e-5f);
        EXPECT_NEAR(head->transform()->localScale().x, p.scale, 1e-5f);
        EXPECT_NEAR(head->transform()->localEulerAngles().z, p.angle, 1e-4f);
        EXPECT_NEAR(joyImage->color.g, p.green, 1e-5f);
        EXPECT_NEAR(joyImage->color.a, p.alpha, 1e-5f);
        EXPECT_NEAR(joyImage->fillAmount, p.time > 1 ? 1.0f : p.time, 1e-5f);
        EXPECT_NEAR(bodySprite->color.a, p.bodyAlpha, 1e-5f);
        EXPECT_NEAR(group->alpha, p.groupAlpha, 1e-5f);
        EXPECT_EQ(tear->activeSelf(), p.tearOn);
    }
    EXPECT_FLOAT_EQ(head->transform()->localScale().y, 1.0f);  // untracked: untouched
}

// Ticks by hand to put the playhead at 0, 0.4, 0.6, 1.1 and 3.1 s. The event at 0 fires on entry
// and at each loop start, the one at 0.5 once per loop, and the last tick must deliver all four it
// passes, in time order.
TEST_F(AnimTest, AnimEventsFireAsThePlayheadPassesThem) {
    std::vector<std::string> heard;
    auto clip = Clip("Blink", 1.0f, true);
    // The callbacks keep a reference to the local list, so the animator must not be ticked after
    // this test body returns.
    clip->AddEvent(0.0f, [&heard](Animator&) { heard.push_back("start"); });
    clip->AddEvent(0.5f,
                   [&heard](Animator& a) { heard.push_back(std::string(a.currentStateName())); });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Blink", clip);
    Animator* a = NewAnimator(c);
    a->Tick(0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
    a->Tick(0.4f);
    a->Tick(0.2f);  // passes 0.5
    a->Tick(0.5f);  // passes 1.0 = the next loop's start
    a->Tick(2.0f);  // a long tick passes 1.5, 2.0, 2.5, 3.0
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "Blink", "start", "Blink", "start", "Blink",
                                               "start"}));
}

TEST_F(AnimTest, AnimDeactivationStartsAfreshAndUnknownNamesWarnOnce) {
    auto c = std::make_shared<AnimatorController>("Door");
    c->AddBool("Open", false);
    c->AddState("Shut");
    c->AddState("Ajar");
    c->AddTransition("Shut", "Ajar").When("Open", true);
    Animator* a = NewAnimator(c);
    h().Frames(1);
    a->SetBool("Open", true);
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Ajar"));
    a->gameObject()->SetActive(false);
    // Holds right after the deactivation, with no frame in between: the state is gone and the bool
    // is back at the default it was added with.
    EXPECT_FALSE(a->hasState());
    EXPECT_FALSE(a->GetBool("Open"));
    a->gameObject()->SetActive(true);
    h().Frames(1);
    // Open is false again, so the animator enters Shut and stays; a bool that had survived would
    // soon have moved it on to Ajar.
    EXPECT_TRUE(a->IsInState("Shut"));

    // With this set, disabling keeps both state and parameters. No frame runs between switching
    // off and on, so Ajar below is the kept state and not a new entry.
    a->keepStateOnDisable = true;
    a->SetBool("Open", true);
    h().Frames(1);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsInState("Ajar"));

    // Created here so that it counts the messages of the calls below.
    LogCapture log;
    a->SetTrigger("Knock");
    a->SetTrigger("Knock");
    a->SetTrigger("Open");  // a bool, not a trigger
    EXPECT_EQ(log.Count("\"Knock\""), 1);
    EXPECT_EQ(log.Count("trigger parameter \"Open\""), 1);
    // Still true from before the disabling: the call that took Open for a trigger was reported and
    // changed nothing.
    EXPECT_TRUE(a->GetBool("Open"));

    // Play acts at once, without a tick. An unknown name leaves the current state as it is.
    a->Play("Shut");
    EXPECT_TRUE(a->IsInState("Shut"));
    a->Play("Nowhere");
    EXPECT_TRUE(log.Contains("no state \"Nowhere\""));
    EXPECT_TRUE(a->IsInState("Shut"));
}

// Covers the overload that takes the hash along with the name: the hash finds the parameter, so a
// caller can compute it once, and the name serves the warning.
TEST_F(AnimTest, AnimABoolSetByAHashHashedOnceStillWarnsByName) {
    auto c = std::make_shared<AnimatorController>("Door");
    c->AddBool("Open", false);
    c->AddTrigger("Knock");
    c->AddState("Shut");
    c->AddState("Ajar");
    c->AddTransition("Shut", "Ajar").When("Open", true);
    c->AddTransition("Ajar", "Shut").When("Open", false);
    Animator* a = NewAnimator(c);
    const uint32_t open = Animator::StringToHash("Open");
    h().Frames(1);
    a->SetBool(open, "Open", true);
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Ajar"));
    a->SetBool(open, "Open", false);
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Shut"));

    // A missing name and a trigger taken for a bool warn once each, naming the parameter.
    LogCapture log;
    // Each wrong call is made twice to show that the second one adds no message.
    for (int i = 0; i < 2; ++i) {
        a->SetBool(Animator::StringToHash("Ope"), "Ope", true);
        a->SetBool(Animator::StringToHash("Knock"), "Knock", true);
    }
    EXPECT_EQ(log.Count("bool parameter \"Ope\""), 1);
    EXPECT_EQ(log.Count("bool parameter \"Knock\""), 1);
    // Writing a bool to a trigger parameter must not set the trigger.
    EXPECT_FALSE(a->IsTriggerSet("Knock"));
    h().Frames(1);
    EXPECT_TRUE(a->IsInState("Shut"));
}

// Mistakes are reported while the controller is built, before any animator uses it.
TEST_F(AnimTest, AnimAuthoringMistakesAreReportedAndInert) {
    LogCapture log;
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddTrigger("Go");
    c->AddState("A");
    c->AddState("B");
    // The target does not exist, so this transition must never fire, and it must not consume Go
    // either.
    c->AddTransition("A", "Missing").If("Go");
    // A transition whose only condition names an unknown parameter must not count as one without
    // conditions, or A would leave for B by itself.
    c->AddTransition("A", "B").If("Typo");
    EXPECT_TRUE(log.Contains("unknown state"));
    EXPECT_TRUE(log.Contains("\"Typo\""));
    Animator* a = NewAnimator(c);
    h().Frames(1);
    a->SetTrigger("Go");
    h().Frames(3);
    EXPECT_TRUE(a->IsInState("A"));
    // Go is still set after three frames, which shows that neither broken transition used it up.
    EXPECT_TRUE(a->IsTriggerSet("Go"));
}

// Fifty animators play, loop, change state and fire events while heap allocations are counted;
// once they are warm, the count must stand still.
TEST_F(AnimTest, AnimTickingAllocatesNothing) {
    if (test::MallocCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    auto log = std::make_shared<std::vector<std::string>>();
    auto clip = Clip("Loop", 0.5f, true);
    // Child goes inactive at 0.4 s and active again at each loop start, so the measured ticks
    // include activity changes as well as plain writes.
    clip->AddTrack("Child", AnimatedProperty::LocalPositionX, {{0, 0}, {0.25f, 1}, {0.5f, 0}})
        .AddColorTrack("Child", {{0, Color::White()}, {0.5f, Color::Black()}})
        .AddTrack("Child", AnimatedProperty::Active, {{0, 1}, {0.4f, 0}});
    int events = 0;
    clip->AddEvent(0.1f, [&events](Animator&) { ++events; });
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Flip");
    c->AddState("One", clip);
    c->AddState("Two", clip);
    c->AddAnyStateTransition("Two").If("Flip").CanTransitionToSelf(false);
    c->AddTransition("Two", "One").ExitTime(1.0f);
    std::vector<Animator*> animators;
    for (int i = 0; i < 50; ++i) {
        Animator* a = NewAnimator(c);
        // Added before the first tick, so the tracks have an object of that name to write to.
        CreateGameObject("Child", a->transform())->AddComponent<SpriteRenderer>();
        animators.push_back(a);
    }
    // A second of warm-up, so that what is set up on first use is allocated before the count is
    // read.
    h().Frames(60);
    const long long before = test::MallocCount();
    for (int f = 0; f < 120; ++f) {
        // Flips come at ticks 0, 40 and 80. Two lasts 0.5 s, 30 ticks, so each animator is back in
        // One before the next flip and every flip is a real change of state.
        if (f % 40 == 0)
            for (Animator* a : animators)
                a->SetTrigger("Flip");
        // Ticks the animators directly and not through the harness, so allocations elsewhere in a
        // frame do not enter the count.
        Animator::TickAll(kFrame, kFrame);
    }
    EXPECT_EQ(test::MallocCount() - before, 0);
    // Guards against passing for the wrong reason: animators that stood still would allocate
    // nothing either.
    EXPECT_GT(events, 50 * 3);
}

}  // namespace
}  // namespace bw
