/*
 * Checks how tutorial lessons are chosen, played through and recorded as done. A rule's Check
 * builds its lesson from the template registered under a name, the sequencer on the lesson's root
 * shows the steps one after another, and the stop of the last step stores the rule as completed in
 * Prefs, so that the lesson is not built again. Some tests enter through a rule or a TutorialMain
 * runner, others build a sequencer and its step by hand. Frames are advanced explicitly through
 * the harness, because much of what is checked depends on the exact frame in which it happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/ResetProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "support/Harness.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialRule.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

// A lesson of `steps` plain steps, each with one content child, under a sequencer.
GameObject* BuildLesson(Scene& scene, Transform* parent, const char* name, int steps) {
    GameObject* root = scene.CreateObject(name, parent);
    root->AddComponent<TutorialSteps>();
    for (int i = 0; i < steps; ++i) {
        GameObject* step = scene.CreateObject("Step" + std::to_string(i), root->transform());
        step->AddComponent<TutorialStep>();
        // The step hands this child out as playContent() and turns it on in Play(); a step that
        // has no such child stops as soon as it is played.
        scene.CreateObject("Content", step->transform());
    }
    return root;
}

// The name doubles as the Prefs key of the completion, so two rules with one name share their
// state. The lesson is the name of a registered template, or empty for a rule that starts nothing.
std::shared_ptr<TutorialRule> Rule(const std::string& name, const std::string& lesson) {
    auto rule = std::make_shared<TutorialRule>();
    rule->name = name;
    rule->lessonTemplate = lesson;
    return rule;
}

// Passing true takes in inactive objects too. Queued steps are hidden, so without it the list
// would be empty right after a lesson is built. The tests rely on index 0 being the step that runs
// first.
std::vector<TutorialStep*> Steps(GameObject* lesson) {
    std::vector<TutorialStep*> out;
    lesson->GetComponentsInChildren<TutorialStep>(out, true);
    return out;
}

// The template registry is static and outlives a test, so the three lessons are registered before
// each test and cleared after it. A template's name and its root object's name differ:
// "TestLessonA" builds an object called "A", and "A" is what Lesson() looks for.
class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Templates::Register("TestLessonA",
                            [](Scene& s, Transform* p) { return BuildLesson(s, p, "A", 2); });
        Templates::Register("TestLessonB",
                            [](Scene& s, Transform* p) { return BuildLesson(s, p, "B", 2); });
        Templates::Register("TestLessonC",
                            [](Scene& s, Transform* p) { return BuildLesson(s, p, "C", 2); });
    }
    void TearDown() override { Templates::Clear(); }

    // A start scene's runner over `rules`, with its fight animation hidden.
    TutorialMain* Runner(std::vector<std::shared_ptr<TutorialRule>> rules) {
        GameObject* anim = h.scene().CreateObject("FightAnim");
        // Hidden beforehand, so that finding it active later proves the runner showed it.
        anim->SetActive(false);
        fightAnim = anim;
        auto* main = h.scene().CreateObject("TutorialMain")->AddComponent<TutorialMain>();
        // The fields are filled in after the component is added, so callers must not run a frame
        // before this method returns. The order of the rules is the order in which lessons are
        // offered.
        main->_rules = std::move(rules);
        main->_fightAnim = Ref<GameObject>(anim);
        return main;
    }
    GameObject* Lesson(const char* name) { return Engine::Current()->Find(name); }

    test::Harness h;
    // Stays null in tests that never call Runner().
    GameObject* fightAnim = nullptr;
};

TEST_F(RulesTest, CompletionIsStoredUnderTheRuleNameAndSurvivesARestart) {
    auto rule = Rule("FirstSteps", "TestLessonA");
    int completions = 0;
    rule->OnComplete.Subscribe([&] { ++completions; });
    EXPECT_FALSE(rule->IsCompleted());
    rule->SetIsCompleted(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Prefs::GetInt("FirstSteps", 0), 1);
    rule->SetIsCompleted(true);
    EXPECT_EQ(completions, 1) << "OnComplete runs once and is then cleared";

    Prefs::Reload();  // a new process reads the same file
    // A second rule object with the same name holds nothing in memory from the first, so its
    // answer has to come from the stored 1.
    auto again = Rule("FirstSteps", "TestLessonA");
    EXPECT_TRUE(again->IsCompleted());
    EXPECT_EQ(again->Check(), nullptr) << "a completed lesson never starts";
}

TEST_F(RulesTest, OnlyTheValueOneMeansCompleted) {
    auto rule = Rule("FirstSteps", "TestLessonA");
    // The values go into Prefs directly, past SetIsCompleted, and the same rule is asked each
    // time. It therefore has to read the store on each call, and compare with 1 rather than test
    // for non-zero: 2 and -1 both count as incomplete.
    for (int stored : {0, 2, -1}) {
        Prefs::SetInt("FirstSteps", stored);
        EXPECT_FALSE(rule->IsCompleted()) << stored;
    }
    Prefs::SetInt("FirstSteps", 1);
    EXPECT_TRUE(rule->IsCompleted());
}

TEST_F(RulesTest, ARuleWithoutATemplateNeverStarts) {
    auto rule = Rule("Empty", "");
    EXPECT_EQ(rule->Check(), nullptr);
    EXPECT_FALSE(rule->IsCompleted());
}

// A is done and is passed over, B is the first incomplete rule and starts, and C stays unbuilt
// although it is incomplete too.
TEST_F(RulesTest, TheRunnerStartsTheFirstIncompleteLessonOnly) {
    auto a = Rule("A", "TestLessonA"), b = Rule("B", "TestLessonB"), c = Rule("C", "TestLessonC");
    a->SetIsCompleted(true);
    TutorialMain* main = Runner({a, b, c});
    h.Frames(1);
    EXPECT_EQ(main->started(), b.get());
    EXPECT_EQ(Lesson("A"), nullptr);
    ASSERT_NE(Lesson("B"), nullptr);
    EXPECT_EQ(Lesson("C"), nullptr) << "at most one lesson starts";
    EXPECT_FALSE(fightAnim->activeSelf());
    EXPECT_EQ(b->lesson(), Lesson("B"));
}

TEST_F(RulesTest, WithEveryLessonDoneNothingStartsAndTheFightAnimationShows) {
    auto a = Rule("A", "TestLessonA"), b = Rule("B", "TestLessonB");
    a->SetIsCompleted(true);
    b->SetIsCompleted(true);
    TutorialMain* main = Runner({a, b});
    h.Frames(2);
    EXPECT_EQ(main->started(), nullptr);
    EXPECT_EQ(Lesson("A"), nullptr);
    EXPECT_EQ(Lesson("B"), nullptr);
    EXPECT_TRUE(fightAnim->activeSelf());
}

TEST_F(RulesTest, AFullResetMakesEveryLessonNewAgain) {
    auto a = Rule("A", "TestLessonA"), b = Rule("B", "TestLessonB");
    a->SetIsCompleted(true);
    b->SetIsCompleted(true);
    Runner({a, b});
    h.Frames(1);
    ResetProgress::OnFullResetAction.Invoke();
    EXPECT_FALSE(a->IsCompleted());
    EXPECT_FALSE(b->IsCompleted());
    // The default of 1 is the opposite of the expected value, so this passes only if the reset
    // really stored a 0; a key that was merely deleted would read as 1.
    EXPECT_EQ(Prefs::GetInt("A", 1), 0);
}

TEST_F(RulesTest, StepsRunInOrderAndTheRuleCompletesInTheFrameTheLastStops) {
    auto rule = Rule("A", "TestLessonA");
    // Called without a runner: the lesson exists on return, but no frame has run yet, so both
    // steps are still hidden.
    GameObject* lesson = rule->Check();
    ASSERT_NE(lesson, nullptr);
    std::vector<TutorialStep*> steps = Steps(lesson);
    ASSERT_EQ(steps.size(), 2u);
    for (TutorialStep* s : steps)
        EXPECT_FALSE(s->gameObject()->activeSelf()) << "queued hidden";

    std::vector<std::string> order;
    for (size_t i = 0; i < steps.size(); ++i) {
        // The index is captured by value, since the loop variable is gone by the time the step
        // plays.
        steps[i]->OnPlay.Subscribe([&order, i] { order.push_back("play" + std::to_string(i)); });
        steps[i]->OnStop.Subscribe([&order, i] { order.push_back("stop" + std::to_string(i)); });
    }
    h.Frames(1);
    EXPECT_TRUE(steps[0]->gameObject()->activeSelf());
    EXPECT_FALSE(steps[1]->gameObject()->activeSelf());
    EXPECT_FALSE(steps[0]->playContent()->activeSelf()) << "not auto-started: content waits";

    steps[0]->Play();
    EXPECT_TRUE(steps[0]->playContent()->activeSelf());
    steps[0]->Stop();
    EXPECT_TRUE(steps[1]->gameObject()->activeSelf()) << "the next step starts at the stop";
    EXPECT_FALSE(rule->IsCompleted());
    // Gives the second step a frame of its own after the first one's stop has shown it.
    h.Frames(1);
    steps[1]->Play();
    steps[1]->Stop();
    EXPECT_TRUE(rule->IsCompleted()) << "in the same frame as the last stop";
    EXPECT_EQ(Prefs::GetInt("A", 0), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"play0", "stop0", "play1", "stop1"}));
    h.Frames(1);
    EXPECT_EQ(Lesson("A"), nullptr) << "the lesson removes itself";
}

TEST_F(RulesTest, AnAbandonedLessonLeavesItsRuleIncomplete) {
    auto rule = Rule("A", "TestLessonA");
    GameObject* lesson = rule->Check();
    h.Frames(1);
    // One of two steps is done, so the sequence is still short of its end when the lesson is
    // destroyed. Tearing down the remaining step must not count as finishing it.
    Steps(lesson)[0]->Stop();
    rule->DestroyLesson();
    h.Frames(1);
    EXPECT_FALSE(rule->IsCompleted());
    EXPECT_NE(rule->Check(), nullptr) << "the lesson starts again at the next check";
}

TEST_F(RulesTest, AStepWithoutContentStopsWhenAskedToPlay) {
    Scene& s = h.scene();
    auto rule = Rule("Bare", "");
    AwakeBatch batch;
    GameObject* root = s.CreateObject("Bare");
    auto* sequencer = root->AddComponent<TutorialSteps>();
    // The lesson is built by hand here, not by Check, so the sequencer has to be given the rule
    // that it completes.
    sequencer->Rule = rule;
    auto* step = s.CreateObject("Step", root->transform())->AddComponent<TutorialStep>();
    batch.End();
    h.Frames(1);
    EXPECT_EQ(step->playContent(), nullptr);
    step->Play();
    EXPECT_TRUE(step->stopped());
    EXPECT_TRUE(rule->IsCompleted());
}

TEST_F(RulesTest, AnAutoStartStepShowsItsContentOnItsFirstFrame) {
    Scene& s = h.scene();
    // Keep the objects and the fields set on them between this and End(), so that the hierarchy is
    // complete before its first frame.
    AwakeBatch batch;
    GameObject* root = s.CreateObject("Auto");
    root->AddComponent<TutorialSteps>();
    auto* step = s.CreateObject("Step", root->transform())->AddComponent<TutorialStep>();
    step->_isAutoStart = true;
    GameObject* content = s.CreateObject("Content", step->transform());
    batch.End();
    EXPECT_FALSE(content->activeInHierarchy());
    h.Frames(2);  // the sequencer shows the step; the step's first frame shows its content
    EXPECT_TRUE(step->gameObject()->activeSelf());
    // Unlike activeSelf, this also needs the step and the root above it to be active.
    EXPECT_TRUE(content->activeInHierarchy());
}

// One run of the delay test: the step's delay in seconds, the game's time scale, the harness
// seconds that pass after the first two frames, and whether the step has played by then.
struct DelayCase {
    float delay;
    float timeScale;
    double waited;
    bool played;
};

class DelayTest : public RulesTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, PlaysAfterItsDelayInGameTime) {
    const DelayCase c = GetParam();
    Scene& s = h.scene();
    AwakeBatch batch;
    GameObject* root = s.CreateObject("Delayed");
    root->AddComponent<TutorialSteps>();
    auto* step = s.CreateObject("Step", root->transform())->AddComponent<TutorialStepDelay>();
    step->_delaySecond = c.delay;
    s.CreateObject("Content", step->transform());
    batch.End();
    Time::SetTimeScale(c.timeScale);
    h.Frames(2);  // the sequencer's first frame, then the step's
    if (c.waited > 0.0) h.Seconds(c.waited);
    EXPECT_EQ(step->played(), c.played);
    // The time scale is static and would leak into the next test. The check above is an EXPECT, so
    // this line is reached even when it fails.
    Time::SetTimeScale(1.0f);
}

// With a delay of 2, 1.9 seconds is too short and 2.1 is enough. At time scale 0, 5 seconds add up
// to no game time, so the step never gets there. A delay of 0 has to play within the first two
// frames.
INSTANTIATE_TEST_SUITE_P(Delays, DelayTest,
                         ::testing::Values(DelayCase{0.0f, 1.0f, 0.0, true},
                                           DelayCase{2.0f, 1.0f, 1.9, false},
                                           DelayCase{2.0f, 1.0f, 2.1, true},
                                           DelayCase{2.0f, 0.0f, 5.0, false}));

}  // namespace
}  // namespace bw
