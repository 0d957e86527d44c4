// The frame walks only the components whose type overrides a phase's hook; what runs, and in
// which order, stays what a walk over every component gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "support/Harness.h"

namespace bw {
namespace {

std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Traces what it overrides; the name says which hooks those are.
class Named : public Component {
  public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  protected:
    void Start() override { Trace(name_ + ".Start"); }

  private:
    std::string name_;
};
class NoHooks : public Named {
    using Named::Named;
};
class LateOnly : public Named {
    using Named::Named;

  protected:
    void LateUpdate() override { Trace(name() + ".LateUpdate"); }
};
class UpdateOnly : public Named {
    using Named::Named;

  public:  // a public override is told apart by its type
    void Update() override { Trace(name() + ".Update"); }
};
class AllThree : public Named {
    using Named::Named;

  private:
    void FixedUpdate() override { Trace(name() + ".FixedUpdate"); }
    void Update() override { Trace(name() + ".Update"); }
    void LateUpdate() override { Trace(name() + ".LateUpdate"); }
};
// Inherits an override from an intermediate base, as behaviours built on a shared base do.
class FixedBase : public Component {
  protected:
    void FixedUpdate() override { Trace("base.FixedUpdate"); }
};
class InheritsFixed : public FixedBase {};
class PublicFixedBase : public Component {
  public:
    void FixedUpdate() override { Trace("base.FixedUpdate"); }
};
class InheritsPublicFixed : public PublicFixedBase {};

TEST(HookDetection, OverridesAreFoundInTheTypeAndItsBases) {
    constexpr uint8_t F = Component::kFixedUpdateHook, U = Component::kUpdateHook,
                      L = Component::kLateUpdateHook;
    EXPECT_EQ(Component::HooksOf<Component>(), 0);
    EXPECT_EQ(Component::HooksOf<NoHooks>(), 0);
    EXPECT_EQ(Component::HooksOf<Named>(), 0) << "Start alone needs no walk";
    EXPECT_EQ(Component::HooksOf<LateOnly>(), L);
    EXPECT_EQ(Component::HooksOf<UpdateOnly>(), U);
    EXPECT_EQ(Component::HooksOf<AllThree>(), F | U | L);
    EXPECT_EQ(Component::HooksOf<InheritsFixed>(), F);
    EXPECT_EQ(Component::HooksOf<InheritsPublicFixed>(), F);
}

class HookWalkTest : public ::testing::Test {
  protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    // The trace entries of one hook, in order.
    std::vector<std::string> Of(const std::string& hook) const {
        std::vector<std::string> out;
        for (const std::string& s : trace)
            if (s.size() > hook.size() && s.ends_with("." + hook))
                out.push_back(s.substr(0, s.size() - hook.size() - 1));
        return out;
    }
    using Names = std::vector<std::string>;
    test::Harness h;
    std::vector<std::string> trace;
};

TEST_F(HookWalkTest, EachHookRunsOnItsOverridersInCreationOrder) {
    GameObject* first = h.scene().CreateObject("first");
    first->AddComponent<LateOnly>("a");
    first->AddComponent<NoHooks>("b");
    first->AddComponent<AllThree>("c");
    h.scene().CreateObject("second")->AddComponent<UpdateOnly>("d");
    GameObject* third = h.scene().CreateObject("third");
    third->AddComponent<AllThree>("e");
    third->AddComponent<LateOnly>("f");
    // A component added later to an older object keeps its place within that object.
    first->AddComponent<UpdateOnly>("g");
    h.Frames(1);
    EXPECT_EQ(Of("Start"), (Names{"a", "b", "c", "g", "d", "e", "f"}));
    trace.clear();
    h.Frames(1);
    EXPECT_EQ(Of("FixedUpdate"), (Names{"c", "e"}));
    EXPECT_EQ(Of("Update"), (Names{"c", "g", "d", "e"}));
    EXPECT_EQ(Of("LateUpdate"), (Names{"a", "c", "e", "f"}));
    EXPECT_TRUE(Of("Start").empty());
}

TEST_F(HookWalkTest, DisabledInactiveAndDestroyedComponentsAreSkipped) {
    auto* late = h.scene().CreateObject("late")->AddComponent<LateOnly>("late");
    GameObject* parent = h.scene().CreateObject("parent");
    h.scene().CreateObject("child", parent->transform())->AddComponent<UpdateOnly>("child");
    auto* all = h.scene().CreateObject("all")->AddComponent<AllThree>("all");
    h.Frames(1);

    late->SetEnabled(false);
    parent->SetActive(false);
    Destroy(all);
    trace.clear();
    h.Frames(1);
    EXPECT_TRUE(Of("Update").empty());
    EXPECT_TRUE(Of("LateUpdate").empty());

    late->SetEnabled(true);
    parent->SetActive(true);
    trace.clear();
    h.Frames(1);
    EXPECT_EQ(Of("Update"), Names{"child"});
    EXPECT_EQ(Of("LateUpdate"), Names{"late"});
}

// Changes one hook makes to others, read in place within the same walk.
class Switcher : public Component {
  public:
    Component* disable = nullptr;
    GameObject* deactivate = nullptr;
    Component* enable = nullptr;

  protected:
    void Update() override {
        Trace("switch.Update");
        if (disable) disable->SetEnabled(false);
        if (deactivate) deactivate->SetActive(false);
        if (enable) enable->SetEnabled(true);
        disable = enable = nullptr;
        deactivate = nullptr;
    }
};

TEST_F(HookWalkTest, AHookThatSwitchesOthersTakesEffectInTheSameWalk) {
    auto* sw = h.scene().CreateObject("switch")->AddComponent<Switcher>();
    auto* disabled = h.scene().CreateObject("x")->AddComponent<AllThree>("disabled");
    GameObject* gone = h.scene().CreateObject("y");
    gone->AddComponent<AllThree>("deactivated");
    auto* enabled = h.scene().CreateObject("z")->AddComponent<AllThree>("enabled");
    h.Frames(1);  // everyone starts
    enabled->SetEnabled(false);
    sw->disable = disabled;
    sw->deactivate = gone;
    sw->enable = enabled;
    trace.clear();
    h.Frames(1);
    EXPECT_EQ(Of("Update"), (Names{"switch", "enabled"}));
    EXPECT_EQ(Of("LateUpdate"), Names{"enabled"});
}

// Adds a component when it starts: to its own object, or to a new object.
class Adder : public Component {
  public:
    bool onStart = true;
    bool toNewObject = false;
    bool inFixedUpdate = false;

  protected:
    void Start() override {
        if (onStart) Add();
    }
    void FixedUpdate() override {
        if (inFixedUpdate) Add();
        inFixedUpdate = false;
    }

  private:
    void Add() {
        GameObject* target =
            toNewObject ? gameObject()->scene()->CreateObject("added") : gameObject();
        target->AddComponent<AllThree>("added");
    }
};

TEST_F(HookWalkTest, AComponentAddedBySomeonesStartStartsAndUpdatesInThatFrame) {
    h.scene().CreateObject("adder")->AddComponent<Adder>();
    h.Frames(1);
    EXPECT_EQ(Of("Start"), Names{"added"});
    EXPECT_EQ(Of("Update"), Names{"added"});
    EXPECT_EQ(Of("LateUpdate"), Names{"added"});
}

TEST_F(HookWalkTest, AnObjectCreatedDuringPhysicsStartsInTheNextFrame) {
    auto* adder = h.scene().CreateObject("adder")->AddComponent<Adder>();
    adder->onStart = false;
    adder->toNewObject = true;
    h.Frames(1);  // the adder starts
    adder->inFixedUpdate = true;
    trace.clear();
    h.Frames(1);
    EXPECT_TRUE(Of("Start").empty()) << "it waits for the frame boundary";
    EXPECT_NE(h.scene().Find("added"), nullptr);
    h.Frames(1);
    EXPECT_EQ(Of("Start"), Names{"added"});
    EXPECT_EQ(Of("Update"), Names{"added"});
}

TEST_F(HookWalkTest, AComponentEnabledOrActivatedLateStillStarts) {
    auto* off = h.scene().CreateObject("off")->AddComponent<UpdateOnly>("off");
    off->SetEnabled(false);
    GameObject* hidden = h.scene().CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<LateOnly>("hidden");
    h.Frames(3);
    EXPECT_TRUE(trace.empty());

    off->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(Of("Start"), Names{"off"});
    EXPECT_EQ(Of("Update"), Names{"off"});

    trace.clear();
    hidden->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(Of("Start"), Names{"hidden"});
    EXPECT_EQ(Of("LateUpdate"), Names{"hidden"});
}

TEST_F(HookWalkTest, AComponentStartsWhenItsObjectTurnsActiveThroughItsParent) {
    // Turning active by a parent's switch or by a move under an active parent wakes the Start
    // walk after quiet frames; moves of objects that stay active start nothing again.
    GameObject* shut = h.scene().CreateObject("shut");
    shut->SetActive(false);
    GameObject* open = h.scene().CreateObject("open");
    GameObject* byParent = h.scene().CreateObject("byParent", shut->transform());
    byParent->AddComponent<UpdateOnly>("byParent");
    GameObject* byMove = h.scene().CreateObject("byMove", shut->transform());
    byMove->AddComponent<LateOnly>("byMove");
    open->AddComponent<UpdateOnly>("open");
    h.Frames(3);
    EXPECT_EQ(Of("Start"), Names{"open"});

    trace.clear();
    byMove->transform()->SetParent(open->transform(), false);
    h.Frames(1);
    EXPECT_EQ(Of("Start"), Names{"byMove"});
    EXPECT_EQ(Of("LateUpdate"), Names{"byMove"});

    trace.clear();
    byMove->transform()->SetParent(nullptr, false);
    open->transform()->SetParent(byMove->transform(), false);
    h.Frames(2);
    EXPECT_EQ(Of("Start"), Names{});

    trace.clear();
    shut->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(Of("Start"), Names{"byParent"});
    EXPECT_EQ(Of("Update"), (Names{"open", "byParent"}));
}

TEST_F(HookWalkTest, AnObjectKeptAcrossLoadsKeepsItsHooks) {
    GameObject* kept = h.scene().CreateObject("kept");
    kept->AddComponent<LateOnly>("kept");
    h.scene().CreateObject("local")->AddComponent<LateOnly>("local");
    DontDestroyOnLoad(kept);
    h.Frames(1);
    // The persistent scene walks first.
    EXPECT_EQ(Of("LateUpdate"), (Names{"kept", "local"}));
    h.engine().CreateEmptyScene();
    trace.clear();
    h.Frames(1);
    EXPECT_EQ(Of("LateUpdate"), Names{"kept"});
}

// Runs a given action in its Update, once.
class Waker : public Component {
  public:
    std::function<void()> action;

  protected:
    void Update() override {
        Trace("waker.Update");
        if (action) std::exchange(action, nullptr)();
    }
};

// The walk keeps a list of the components that could run and makes it again only when one may
// have woken; whatever wakes one, between frames or from a hook in the middle of a walk, it runs
// exactly when a walk over every component would run it.
TEST_F(HookWalkTest, ComponentsWokenAfterQuietFramesRunWhereAFullWalkRunsThem) {
    struct Case {
        const char* name;
        bool before;    // the target object comes before the waker (else after it)
        bool fromHook;  // woken by the waker's Update (else between frames)
        int how;        // 0 activate it, 1 activate its parent (which has no hooks),
                        // 2 enable it, 3 move it from an inactive parent to an active one
        Names thisFrame, nextFrame;  // Update calls
    };
    const Case cases[] = {
        {"activated between frames", false, false, 0, {"waker", "t"}, {"waker", "t"}},
        {"parent activated between frames", true, false, 1, {"t", "waker"}, {"t", "waker"}},
        {"enabled between frames", true, false, 2, {"t", "waker"}, {"t", "waker"}},
        {"moved under an active parent between frames",
         false,
         false,
         3,
         {"waker", "t"},
         {"waker", "t"}},
        {"activated by a hook, later in the walk", false, true, 0, {"waker", "t"}, {"waker", "t"}},
        {"activated by a hook, earlier in the walk", true, true, 0, {"waker"}, {"t", "waker"}},
        {"parent activated by a hook", false, true, 1, {"waker", "t"}, {"waker", "t"}},
        {"enabled by a hook", false, true, 2, {"waker", "t"}, {"waker", "t"}},
        {"moved by a hook under an active parent", false, true, 3, {"waker", "t"}, {"waker", "t"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        h.engine().CreateEmptyScene();
        Scene& scene = *h.engine().activeScene();
        GameObject* root = scene.CreateObject("root");
        GameObject* shelf = scene.CreateObject("shelf");  // an inactive parent with no hooks
        GameObject* holder = nullptr;
        Waker* waker = nullptr;
        auto makeTarget = [&] {
            holder = scene.CreateObject("holder", k.how == 3 ? shelf->transform() : nullptr);
            GameObject* o = scene.CreateObject("target", holder->transform());
            return o->AddComponent<AllThree>("t");
        };
        auto makeWaker = [&] { waker = scene.CreateObject("waker")->AddComponent<Waker>(); };
        AllThree* target = nullptr;
        if (k.before) {
            target = makeTarget();
            makeWaker();
        } else {
            makeWaker();
            target = makeTarget();
        }
        h.Frames(1);  // everything starts
        GameObject* t = target->gameObject();
        std::function<void()> wake;
        switch (k.how) {
            case 0:
                t->SetActive(false);
                wake = [t] { t->SetActive(true); };
                break;
            case 1:
                holder->SetActive(false);
                wake = [holder] { holder->SetActive(true); };
                break;
            case 2:
                target->SetEnabled(false);
                wake = [target] { target->SetEnabled(true); };
                break;
            case 3:
                shelf->SetActive(false);
                wake = [holder, root] { holder->transform()->SetParent(root->transform()); };
                break;
        }
        // Something else wakes, so the next walk makes its list without the target; then
        // quiet frames.
        waker->gameObject()->SetActive(false);
        waker->gameObject()->SetActive(true);
        h.Frames(3);
        trace.clear();
        if (k.fromHook)
            waker->action = wake;
        else
            wake();
        h.Frames(1);
        EXPECT_EQ(Of("Update"), k.thisFrame);
        trace.clear();
        h.Frames(1);
        EXPECT_EQ(Of("Update"), k.nextFrame);
    }
}

// Runs a given action in its Start.
class Starter : public Component {
  public:
    std::function<void()> action;

  protected:
    void Start() override {
        Trace("starter.Start");
        if (action) std::exchange(action, nullptr)();
    }
};

// The Start walk looks only at the components that had not started when the scene last
// changed; whatever a Start switches on or adds, after quiet frames, starts in the frame a walk
// over every component starts it.
TEST_F(HookWalkTest, ComponentsSwitchedOrAddedByAStartStartWhereAFullWalkStartsThem) {
    struct Case {
        const char* name;
        bool before;  // the target object comes before the starter's (else after it)
        int how;      // 0 enable its component, 1 activate it, 2 add a component to it,
                      // 3 add a component to the starter's own object
        Names thisFrame, nextFrame;  // Start calls
    };
    const Case cases[] = {
        {"enabled, later in the walk", false, 0, {"starter", "t"}, {}},
        {"enabled, earlier in the walk", true, 0, {"starter"}, {"t"}},
        {"activated, later in the walk", false, 1, {"starter", "t"}, {}},
        {"activated, earlier in the walk", true, 1, {"starter"}, {"t"}},
        {"added to a later object", false, 2, {"starter", "t"}, {}},
        {"added to an earlier object", true, 2, {"starter"}, {"t"}},
        {"added to the starter's object", false, 3, {"starter", "t"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        h.engine().CreateEmptyScene();
        trace.clear();
        Scene& scene = *h.engine().activeScene();
        GameObject* target = nullptr;
        auto makeTarget = [&] {
            target = scene.CreateObject("target");
            if (k.how == 0) target->AddComponent<AllThree>("t")->SetEnabled(false);
            if (k.how == 1) {
                target->SetActive(false);
                target->AddComponent<AllThree>("t");
            }
        };
        if (k.before) makeTarget();
        auto* starter = scene.CreateObject("starter")->AddComponent<Starter>();
        starter->SetEnabled(false);
        if (!k.before) makeTarget();
        h.Frames(3);
        ASSERT_TRUE(trace.empty());

        switch (k.how) {
            case 0:
                starter->action = [target] { target->components()[0]->SetEnabled(true); };
                break;
            case 1:
                starter->action = [target] { target->SetActive(true); };
                break;
            case 2:
                starter->action = [target] { target->AddComponent<AllThree>("t"); };
                break;
            case 3:
                starter->action = [starter] { starter->gameObject()->AddComponent<AllThree>("t"); };
                break;
        }
        starter->SetEnabled(true);  // not a change of the scene's lists
        h.Frames(1);
        EXPECT_EQ(Of("Start"), k.thisFrame);
        trace.clear();
        h.Frames(1);
        EXPECT_EQ(Of("Start"), k.nextFrame);
    }
}

}  // namespace
}  // namespace bw
