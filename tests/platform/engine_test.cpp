/*
 * Checks the engine's frame loop and object life cycle by letting components write down their
 * callbacks and comparing the list with the expected order. A harness owns the engine and steps it
 * by frames or seconds, and the tests create objects, routines or registered scenes in it before
 * stepping. Tests on the EngineTest fixture share one trace through a global pointer, and they
 * clear it between steps so that a comparison sees just the frames it is about. Further tests
 * cover events, singletons, random ranges, transforms, templates and scene loads, mostly by
 * looking at state directly. Much of what is checked is timing: what happens inside a call, and
 * what waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Points at the running fixture's list between SetUp and TearDown. Outside that span it is null
// and Trace drops what it is given.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Writes its tag and the callback's name for each life-cycle call, so several recorders can share
// one trace and still be told apart.
class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    // Read in Start, so it has to be set after AddComponent and before the object's first frame.
    bool routines = false;

  protected:
    void Awake() override { Trace(tag_ + ".Awake"); }
    void OnEnable() override { Trace(tag_ + ".OnEnable"); }
    void Start() override {
        Trace(tag_ + ".Start");
        if (routines) {
            StartCoroutine(EveryFrame());
            StartCoroutine(EndOfFrame());
        }
    }
    void FixedUpdate() override { Trace(tag_ + ".FixedUpdate"); }
    void Update() override { Trace(tag_ + ".Update"); }
    void LateUpdate() override { Trace(tag_ + ".LateUpdate"); }
    void OnDisable() override { Trace(tag_ + ".OnDisable"); }
    void OnDestroy() override { Trace(tag_ + ".OnDestroy"); }

  private:
    Routine EveryFrame() {
        while (true) {
            co_await NextFrame{};
            Trace(tag_ + ".routine");
        }
    }
    Routine EndOfFrame() {
        while (true) {
            co_await WaitForEndOfFrame{};
            Trace(tag_ + ".endOfFrame");
            // Leaves the end-of-frame phase before waiting for it again, so that one frame gives
            // one record.
            co_await NextFrame{};
        }
    }
    std::string tag_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(EngineTest, OneFrameRunsThePhasesInOrder) {
    test::Harness h;
    // These systems stand in for the real ones and record their phase, which shows where each
    // phase falls between the component callbacks.
    h.engine().AddSystem(EnginePhase::Physics, [](float) { Trace("physics"); });
    h.engine().AddSystem(EnginePhase::Animators, [](float) { Trace("animators"); });
    h.engine().AddSystem(EnginePhase::Tweens, [](float) { Trace("tweens"); });
    h.engine().AddSystem(EnginePhase::Render, [](float) { Trace("render"); });
    GameObject* o = h.scene().CreateObject("a");
    o->AddComponent<Recorder>("a")->routines = true;
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    h.Frames(1);  // first frame: Start, then the rest
    trace.clear();
    h.Frames(1);
    // Destroy marks the object and the next frame still runs it in full. That puts a complete
    // frame and the closing OnDisable and OnDestroy into one trace. Clearing after the call leaves
    // just that frame to compare.
    Destroy(o);
    trace.clear();
    h.Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.FixedUpdate", "physics", "a.Update", "a.routine",
                                               "animators", "tweens", "a.LateUpdate", "render",
                                               "a.endOfFrame", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdate) {
    test::Harness h;
    h.scene().CreateObject("a")->AddComponent<Recorder>("a");
    h.Frames(3);
    std::vector<std::string> starts, updates;
    // Both positions begin at -1. If no update was recorded, firstUpdate stays -1 and the
    // comparison below fails; a missing Start is caught by the count.
    int firstUpdate = -1, start = -1;
    for (size_t i = 0; i < trace.size(); ++i) {
        if (trace[i] == "a.Start") start = static_cast<int>(i), starts.push_back(trace[i]);
        if (trace[i] == "a.Update" && firstUpdate < 0) firstUpdate = static_cast<int>(i);
    }
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_LT(start, firstUpdate);
}

TEST_F(EngineTest, SceneLoadWakesObjectsAfterTheWholeSceneIsBuilt) {
    test::Harness h;
    // A finder in Awake must see objects created after it in the same scene.
    struct Finder : Component {
        // The finder is created before the recorder, so this turns true only if Awake waits until
        // the builder has finished. Waking inside AddComponent would find nothing.
        bool found = false;
        void Awake() override { found = FindObjectOfType<Recorder>() != nullptr; }
    };
    Finder* finder = nullptr;
    SceneRegistry::Register(90, "Batch", [&finder](Scene& s) {
        finder = s.CreateObject("finder")->AddComponent<Finder>();
        s.CreateObject("later")->AddComponent<Recorder>("later");
    });
    h.engine().LoadSceneNow(90);
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->found);
}

TEST_F(EngineTest, DestroyIsDeferredAndWeakHandlesReadAbsentAfterwards) {
    test::Harness h;
    GameObject* parent = h.scene().CreateObject("parent");
    GameObject* child = h.scene().CreateObject("child", parent->transform());
    // A Ref tests false once its target is gone, so it can be asked after the destroying frame,
    // when the raw pointers above may no longer be used.
    Ref<Recorder> rec = child->AddComponent<Recorder>("child");
    Ref<GameObject> parentRef = parent;
    h.Frames(1);

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(rec);
    h.Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(rec) << "children go with their parent";
    EXPECT_EQ(rec.Get(), nullptr);
    // Zero objects shows that the child was removed along with the parent and not just detached
    // from it.
    EXPECT_EQ(h.scene().ObjectCount(), 0u);
}

// A child that joins a parent after the parent's Destroy call (made in the same walk or
// outside one, or moved under it) must go with it rather than outlive it with a freed parent.
TEST_F(EngineTest, AChildJoiningADyingParentGoesWithIt) {
    // The three ways to join: created under the parent during the update walk, created there
    // before the frame starts, and an existing object moved there during the walk.
    enum class Join { CreatedInWalk, CreatedOutsideWalk, MovedInWalk };
    for (Join join : {Join::CreatedInWalk, Join::CreatedOutsideWalk, Join::MovedInWalk}) {
        SCOPED_TRACE(static_cast<int>(join));
        test::Harness h;
        struct Killer : Component {
            Join join = Join::CreatedInWalk;
            GameObject* loose = nullptr;
            void Update() override {
                // In this case the test body itself calls Destroy and creates the child, so the
                // component has nothing to do.
                if (join == Join::CreatedOutsideWalk) return;
                // Destroy comes before the join, so the child arrives under a parent that is
                // already marked. The other order would test the plain removal of an existing
                // child.
                Destroy(gameObject());
                if (join == Join::MovedInWalk)
                    loose->transform()->SetParent(transform(), false);
                else
                    gameObject()->scene()->CreateObject("late", transform());
            }
        };
        GameObject* parent = h.scene().CreateObject("parent");
        auto* killer = parent->AddComponent<Killer>();
        killer->join = join;
        GameObject* loose = h.scene().CreateObject("loose");
        Ref<Recorder> looseRec = loose->AddComponent<Recorder>("loose");
        killer->loose = loose;
        Ref<GameObject> parentRef = parent;
        if (join == Join::CreatedOutsideWalk) {
            Destroy(parent);
            h.scene().CreateObject("late", parent->transform());
        }
        h.Frames(1);
        EXPECT_FALSE(parentRef);
        EXPECT_EQ(h.scene().Find("late"), nullptr);
        // The loose object stays a root in the two creating cases and must survive them. Moved
        // under the dying parent, it has to go too.
        EXPECT_EQ(static_cast<bool>(looseRec), join != Join::MovedInWalk);
        h.Frames(2);  // the survivors' walks would read a freed parent here
    }
}

TEST_F(EngineTest, ObjectsCreatedDuringUpdateJoinAtTheFrameBoundary) {
    test::Harness h;
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            // The counter lets just the first update spawn; otherwise each frame would add another
            // recorder with the tag "s" and spoil the counts below.
            if (spawned++ == 0)
                gameObject()->scene()->CreateObject("spawned")->AddComponent<Recorder>("s");
        }
    };
    h.scene().CreateObject("spawner")->AddComponent<Spawner>();
    h.Frames(1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "s.Update"), 0)
        << "not updated in its birth frame";
    EXPECT_NE(h.scene().Find("spawned"), nullptr);
    h.Frames(1);
    // One frame after its birth the object gets both Start and its first Update, so neither is put
    // off to a later frame.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "s.Start"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "s.Update"), 1);
}

TEST_F(EngineTest, DeactivationDisablesTheSubtreeAndStopsItsRoutines) {
    test::Harness h;
    GameObject* parent = h.scene().CreateObject("parent");
    GameObject* child = h.scene().CreateObject("child", parent->transform());
    child->AddComponent<Recorder>("c")->routines = true;
    h.Frames(2);
    // The two are the recorder's every-frame and end-of-frame routines, started from Start during
    // the first frame.
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 2u);
    trace.clear();
    // The trace and the routine count are read with no frame in between: the child's OnDisable and
    // the stop of its routines happen inside SetActive.
    parent->SetActive(false);
    EXPECT_EQ(trace, std::vector<std::string>{"c.OnDisable"});
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
    h.Frames(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "c.Update"), 0);
    parent->SetActive(true);
    EXPECT_EQ(trace.back(), "c.OnEnable");
}

// Holds one routine for each kind of wait. Each finished wait adds an entry, so the length of a
// list is the number of waits completed so far.
class Waiter : public Component {
  public:
    std::vector<double> scaledHits, realHits;
    bool conditionMet = false;
    int untilHits = 0;
    RoutineHandle scaled, real;

    Routine Scaled() {
        while (true) {
            co_await WaitForSeconds{0.5f};
            scaledHits.push_back(Time::unscaledTime());
        }
    }
    Routine Real() {
        while (true) {
            co_await WaitForSecondsRealtime{0.5f};
            realHits.push_back(Time::unscaledTime());
        }
    }
    Routine Until() {
        // The condition reads a member through `this`, so setting conditionMet from outside is
        // enough to let the routine go on.
        co_await WaitUntil{[this] { return conditionMet; }};
        ++untilHits;
    }
};

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    test::Harness h;
    auto* w = h.scene().CreateObject("w")->AddComponent<Waiter>();
    w->scaled = w->StartCoroutine(w->Scaled());
    w->real = w->StartCoroutine(w->Real());
    // Waits of 0.5 end near 0.5 and 1.0 seconds; the extra hundredth keeps frame rounding from
    // losing the second one.
    h.Seconds(1.01);
    EXPECT_EQ(w->scaledHits.size(), 2u);
    EXPECT_EQ(w->realHits.size(), 2u);
    Time::SetTimeScale(0.0f);
    // Two real seconds hold four more realtime waits, from 2 to 6, while the scaled list stays at
    // 2.
    h.Seconds(2.0);
    EXPECT_EQ(w->scaledHits.size(), 2u) << "scaled time stood still";
    EXPECT_EQ(w->realHits.size(), 6u);
    Time::SetTimeScale(2.0f);
    // At scale 2 one real second is two scaled seconds, or four waits of 0.5, which takes the
    // scaled list from 2 to 6.
    h.Seconds(1.0);
    EXPECT_EQ(w->scaledHits.size(), 6u) << "double speed: four waits in one real second";
}

TEST(Routines, StopOneStopAllAndConditions) {
    test::Harness h;
    auto* w = h.scene().CreateObject("w")->AddComponent<Waiter>();
    w->scaled = w->StartCoroutine(w->Scaled());
    w->real = w->StartCoroutine(w->Real());
    RoutineHandle until = w->StartCoroutine(w->Until());
    // Three frames with the condition false show that the routine keeps waiting; after the flag is
    // set, one frame is enough to finish it.
    h.Frames(3);
    EXPECT_TRUE(RoutineScheduler::Instance().IsRunning(until));
    w->conditionMet = true;
    h.Frames(1);
    EXPECT_EQ(w->untilHits, 1);
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(until));

    // Stopping also clears the handle passed in. Only a few frames have run, less than the 0.5
    // second wait, so the scaled list must still be empty a second later.
    w->StopCoroutine(w->scaled);
    EXPECT_FALSE(w->scaled);
    h.Seconds(1.0);
    EXPECT_TRUE(w->scaledHits.empty());
    EXPECT_FALSE(w->realHits.empty());
    w->StopAllCoroutines();
    // Counted by owner id, so the check covers this component's routines and no others.
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(w->Id()), 0u);
}

TEST(Routines, ARoutineMayStopItsOwnerRoutinesAndStartANewOne) {
    test::Harness h;
    struct Restarter : Component {
        int generations = 0;
        // Generation 1 waits a frame, stops everything and starts generation 2, which does the
        // same for generation 3. The third skips the restart and settles in the long wait.
        Routine Loop() {
            ++generations;
            co_await NextFrame{};
            if (generations < 3) {
                StopAllCoroutines();  // includes this very routine
                StartCoroutine(Loop());
                // The stopped routine suspends here and must not be resumed. If it were, it would
                // go on to the long wait and the final count of running routines would be above
                // one.
                co_await NextFrame{};
            }
            co_await WaitForSeconds{100.0f};
        }
    };
    auto* r = h.scene().CreateObject("r")->AddComponent<Restarter>();
    r->StartCoroutine(r->Loop());
    h.Frames(10);
    EXPECT_EQ(r->generations, 3);
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(r->Id()), 1u);
}

TEST(Events, SubscribeUnsubscribeAndChangesWhileRaising) {
    Event<int> event;
    std::vector<int> seen;
    // Declared before the first listener, which captures it by reference; the real token is filled
    // in further down, before the first raise.
    ListenerToken second = 0;
    ListenerToken first = event.Subscribe([&](int v) {
        seen.push_back(v);
        event.Unsubscribe(second);  // removed at once: does not hear this raise
        event.Subscribe([&](int w) { seen.push_back(100 + w); });  // hears the next one
    });
    second = event.Subscribe([&](int v) { seen.push_back(-v); });
    event.Invoke(1);
    // The raise of 1 reaches the first listener alone: the second was removed before its turn, so
    // there is no -1, and the new one is not yet heard, so there is no 101.
    EXPECT_EQ(seen, std::vector<int>{1});
    // Left subscribed, the first listener would add its own 2 and subscribe another copy in the
    // next raise. Without it the result is 100 + 2.
    event.Unsubscribe(first);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 102}));
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}

// Counts its Initialize calls, which shows whether a rejected copy was set up and whether a
// surviving one was set up twice.
class Service : public Singleton<Service> {
  public:
    int initialized = 0;

  protected:
    void Initialize() override { ++initialized; }
};

TEST(SingletonTest, FirstInstanceRegistersLaterOnesRemoveTheirObject) {
    test::Harness h;
    GameObject* a = h.scene().CreateObject("a");
    auto* first = a->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(Service::IsInitialized());
    GameObject* b = h.scene().CreateObject("b");
    auto* second = b->AddComponent<Service>();
    EXPECT_EQ(second->initialized, 0);
    // The rejected copy takes its whole object with it. The object is marked at once, inside
    // AddComponent, and is gone after the next frame.
    EXPECT_TRUE(b->destroyPending());
    h.Frames(1);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(h.scene().Find("b"), nullptr);

    Destroy(a);
    EXPECT_FALSE(Service::IsInitialized()) << "a destroyed object no longer counts";
    h.Frames(1);
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(SingletonTest, MarkedServiceSurvivesSceneLoads) {
    test::Harness h;
    SceneRegistry::Register(91, "WithService", [](Scene& s) {
        // The flag is set after AddComponent, which works in a builder because Awake waits for the
        // whole scene to be built.
        s.CreateObject("service")->AddComponent<Service>()->_isDontDestroyOnLoad = true;
    });
    SceneRegistry::Register(92, "Empty", [](Scene&) {});
    // Flag must be set before Awake: a scene load wakes objects after building them.
    h.engine().LoadSceneNow(91);
    Service* svc = Service::Instance();
    ASSERT_NE(svc, nullptr);
    // This load waits for the end of the frame, unlike LoadSceneNow, so a frame has to run before
    // the build index changes.
    h.engine().LoadScene(92);
    h.Frames(1);
    EXPECT_EQ(h.scene().buildIndex(), 92);
    EXPECT_EQ(Service::Instance(), svc);
    // The service outlives its scene because its object now belongs to the persistent scene, which
    // a load does not replace.
    EXPECT_EQ(svc->gameObject()->scene(), &h.engine().persistentScene());
    h.engine().LoadSceneNow(91);  // the second copy removes itself
    h.Frames(1);
    EXPECT_EQ(Service::Instance(), svc);
    // Still 1 after the builder ran a second time: the first instance was not set up again.
    EXPECT_EQ(svc->initialized, 1);
}

TEST(RandomTest, SeededRangesAreReproducibleAndInBounds) {
    Random::Seed(7);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i)
        a.push_back(Random::Range(0, 3));
    // The same seed must give the same 50 numbers again, which ties the sequence to the seed
    // alone.
    Random::Seed(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Range(0, 3), a[static_cast<size_t>(i)]);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        // The integer range leaves out its upper bound, so 0 to 3 gives 0, 1 or 2, and the value
        // can index the three counters.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    // An even spread puts about 1000 in each counter; 800 leaves room for chance while still
    // catching a lopsided range.
    for (int c : counts)
        EXPECT_GT(c, 800);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower bound";
    for (int i = 0; i < 200; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float range is allowed to reach its upper bound, unlike the integer one.
        ASSERT_LE(f, 1.0f);
    }
}

TEST(TransformTest, WorldAndLocalFollowTheParent) {
    test::Harness h;
    GameObject* parent = h.scene().CreateObject("p");
    GameObject* child = h.scene().CreateObject("c", parent->transform());
    parent->transform()->SetPosition({2.0f, 3.0f, 0.0f});
    child->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The parent's x of 2 plus the child's local 1 gives 3.
    EXPECT_FLOAT_EQ(child->transform()->position().x, 3.0f);
    // Half a turn about y flips the child's offset: 2 - 1 = 1.
    parent->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // mirror
    EXPECT_NEAR(child->transform()->position().x, 1.0f, 1e-5f);
    child->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // Setting a world position works back through the mirrored parent: x is (0 - 2) flipped to 2,
    // and y, which the turn leaves alone, is 0 - 3 = -3.
    EXPECT_NEAR(child->transform()->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->localPosition().y, -3.0f, 1e-5f);
    // The new angles replace the half turn about y. A quarter turn about z carries up from (0, 1)
    // to (-1, 0).
    parent->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Vec2 up = parent->transform()->up();
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
}

TEST(TemplatesTest, MissingTemplateNamesIt) {
    test::Harness h;
    try {
        Instantiate("NoSuchThing");
        // Reached only if nothing was thrown. An exception of another type passes the handler and
        // fails the test as well.
        FAIL() << "expected an error";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchThing"), std::string::npos);
    }
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

TEST(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    test::Harness h;
    SceneRegistry::Register(93, "First", [](Scene&) {});
    SceneRegistry::Register(94, "Second", [](Scene& s) { s.CreateObject("marker"); });
    h.engine().LoadSceneNow(93);
    auto op = h.engine().LoadSceneAsync(94);
    ASSERT_TRUE(op);
    // Set before a frame runs, so the load cannot switch scenes first.
    op->allowSceneActivation = false;
    h.Frames(10);
    // Ten frames are enough to reach the hold, where progress rests at 0.9 and the old scene stays
    // current.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(h.scene().buildIndex(), 93);
    op->allowSceneActivation = true;
    // One frame after permission the load completes: the operation reports done, and the new scene
    // is current with its objects in place.
    h.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(h.scene().buildIndex(), 94);
    EXPECT_NE(h.scene().Find("marker"), nullptr);
    // An index with no registered scene gives an empty operation, so a caller has to test the
    // result before using it.
    EXPECT_FALSE(h.engine().LoadSceneAsync(12345)) << "unknown index";
}

TEST(SceneLoadTest, PlainLoadReplacesTheSceneAtTheEndOfTheFrame) {
    test::Harness h;
    SceneRegistry::Register(95, "A", [](Scene& s) { s.CreateObject("a"); });
    SceneRegistry::Register(96, "B", [](Scene& s) { s.CreateObject("b"); });
    h.engine().LoadSceneNow(95);
    // A weak handle, so it can be asked both before the switch and after the old scene's objects
    // are gone.
    Ref<GameObject> a = h.scene().Find("a");
    h.engine().LoadScene(96);
    EXPECT_TRUE(a) << "still there during the frame";
    h.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_NE(h.scene().Find("b"), nullptr);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// An Awake that finds its data broken, as a component reading a bad asset does.
struct BrokenAwake : Component {
    void Awake() override { throw AssetError("broken.json: key 'k' is wrong"); }
};
// An Awake that instantiates a template of its own, as spawners do.
struct SpawningAwake : Component {
    void Awake() override { Instantiate("BrokenAwakeTemplate"); }
};

// Wherever the error starts (a builder, an Awake, an Awake inside another batch), it reaches
// the caller as the AssetError it was, no awake batch stays open, and the engine goes on
// waking new components at once.
TEST_F(EngineTest, AnErrorWhileWakingReachesTheCallerAndClosesTheBatch) {
    // Creates one object whose Awake throws and holds no recorder, so a failing template by itself
    // leaves the trace empty.
    Templates::Register("BrokenAwakeTemplate", [](Scene& s, Transform* parent) {
        GameObject* o = s.CreateObject("broken", parent);
        o->AddComponent<BrokenAwake>();
        return o;
    });
    SceneRegistry::Register(97, "BrokenBuilder", [](Scene& s) {
        s.CreateObject("early")->AddComponent<Recorder>("early");
        // Thrown with "early" already created. The batch has not begun to wake anything, so even
        // that recorder stays silent.
        throw AssetError("broken.json: key 'k' is wrong");
    });
    SceneRegistry::Register(98, "BrokenAwake", [](Scene& s) {
        s.CreateObject("early")->AddComponent<Recorder>("early");
        // Placed between two recorders: the first wakes before the error, and the last must stay
        // unwoken after it.
        s.CreateObject("broken")->AddComponent<BrokenAwake>();
        s.CreateObject("late")->AddComponent<Recorder>("late");
    });
    SceneRegistry::Register(99, "NestedBrokenAwake", [](Scene& s) {
        // Waking the spawner adds the broken object to the batch being worked through. It lands
        // behind "late", which therefore wakes before the error comes.
        s.CreateObject("spawner")->AddComponent<SpawningAwake>();
        s.CreateObject("late")->AddComponent<Recorder>("late");
    });
    struct Case {
        const char* label;
        std::function<void(test::Harness&)> run;
        std::vector<std::string> woken;  // Recorders created and woken before the error
    };
    const Case cases[] = {
        {"a scene builder", [](test::Harness& h) { h.engine().LoadSceneNow(97); }, {}},
        {"an Awake in a scene load",
         [](test::Harness& h) { h.engine().LoadSceneNow(98); },
         {"early.Awake", "early.OnEnable"}},
        {"an Awake in a load at the end of a frame",
         [](test::Harness& h) {
             // LoadScene just asks for the load, so the error comes out of the Frames call that
             // carries it out.
             h.engine().LoadScene(98);
             h.Frames(1);
         },
         {"early.Awake", "early.OnEnable"}},
        {"an Awake in a template", [](test::Harness&) { Instantiate("BrokenAwakeTemplate"); }, {}},
        // The template joins the scene's batch, after "late" in creation order.
        {"an Awake in a template made by an Awake",
         [](test::Harness& h) { h.engine().LoadSceneNow(99); },
         {"late.Awake", "late.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::Harness h;
        // Drops whatever the previous case's objects recorded while their harness was taken down.
        trace.clear();
        try {
            c.run(h);
            ADD_FAILURE() << "expected the AssetError";
        } catch (const AssetError& e) {
            // The exact text shows that the error was neither wrapped nor replaced on its way
            // through the batches.
            EXPECT_STREQ(e.what(), "broken.json: key 'k' is wrong");
        }
        EXPECT_EQ(trace, c.woken) << "nothing after the failure is woken";
        EXPECT_EQ(GameObject::awakeBatchDepth(), 0);
        trace.clear();
        // The proof that no batch was left open: inside one, this recorder would stay asleep and
        // the trace would be empty.
        CreateGameObject("after")->AddComponent<Recorder>("after");
        EXPECT_EQ(trace, (std::vector<std::string>{"after.Awake", "after.OnEnable"}));
    }
}

// An open batch holds Awake back until End, and End is the call that runs it.
TEST_F(EngineTest, AnAwakeBatchWakesAtEndAndNeverOnItsOwn) {
    test::Harness h;
    {
        AwakeBatch batch;
        CreateGameObject("a")->AddComponent<Recorder>("a");
        // AddComponent returned without waking the recorder, because the batch is open.
        EXPECT_TRUE(trace.empty());
        batch.End();
        EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    }
    trace.clear();
    {
        AwakeBatch abandoned;  // left without End, as when a build throws
        // Going out of scope closes the batch without waking this recorder. Half-built objects are
        // thus not woken while an error is on its way out.
        CreateGameObject("b")->AddComponent<Recorder>("b");
    }
    EXPECT_TRUE(trace.empty());
    // The depth must still return to zero, or later components would wait for an End that no one
    // calls.
    EXPECT_EQ(GameObject::awakeBatchDepth(), 0);
}

}  // namespace
}  // namespace bw
