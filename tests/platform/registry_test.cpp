// The engine's per-type and per-tag registries answer what the scene scans answer, and the
// cached activity of an object follows its ancestors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Tag.h"
#include "support/Harness.h"

namespace bw {
namespace {

struct Probe : Component {};
struct OtherProbe : Component {};
// A probe found through its base type.
struct DerivedProbe : Probe {};

// What the old climb up the hierarchy answered.
bool WalkActive(const GameObject* o) {
    for (const Transform* t = o->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

TEST(RegistryTest, FindsWhatTheSceneScanFindsThroughEveryChange) {
    test::Harness h;
    Scene& scene = h.scene();
    GameObject* second = nullptr;
    GameObject* late = nullptr;
    GameObject* parent = nullptr;
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"nothing yet", [] {}},
        {"an object made inactive",
         [&] {
             late = scene.CreateObject("Late");
             late->SetActive(false);
             late->AddComponent<Probe>();
         }},
        {"enabled late", [&] { late->SetActive(true); }},
        {"a second one, made later",
         [&] {
             second = scene.CreateObject("Second");
             second->AddComponent<DerivedProbe>();
         }},
        {"the first gone inactive", [&] { late->SetActive(false); }},
        {"both active again: scene order decides", [&] { late->SetActive(true); }},
        {"one destroyed, same frame", [&] { Destroy(late); }},
        {"the destroy applied", [&] { h.Frames(1); }},
        {"its component disabled but the object active",
         [&] { second->GetComponent<Probe>()->SetEnabled(false); }},
        {"moved under an inactive parent",
         [&] {
             parent = scene.CreateObject("Parent");
             parent->SetActive(false);
             second->transform()->SetParent(parent->transform());
         }},
        {"the parent activated", [&] { parent->SetActive(true); }},
        {"a component destroyed",
         [&] {
             Destroy(second->GetComponent<Probe>());
             h.Frames(1);
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(Registry<Probe>::First(), FindObjectOfType<Probe>());
        EXPECT_EQ(Registry<DerivedProbe>::First(), FindObjectOfType<DerivedProbe>());
        EXPECT_EQ(Registry<OtherProbe>::First(), nullptr);
    }
}

TEST(RegistryTest, FindsAnObjectEnabledLateAndSkipsADestroyedOne) {
    test::Harness h;
    Scene& scene = h.scene();
    GameObject* a = scene.CreateObject("A");
    a->SetActive(false);
    Probe* pa = a->AddComponent<Probe>();
    EXPECT_EQ(Registry<Probe>::First(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(Registry<Probe>::First(), pa) << "an object enabled late is found";
    GameObject* b = scene.CreateObject("B");
    Probe* pb = b->AddComponent<Probe>();
    EXPECT_EQ(Registry<Probe>::First(), pa) << "the first in scene order";
    a->SetActive(false);
    EXPECT_EQ(Registry<Probe>::First(), pb);
    Destroy(b);
    EXPECT_EQ(Registry<Probe>::First(), nullptr) << "a destroyed object is skipped at once";
}

TEST(RegistryTest, AListFirstAskedForLateKnowsWhatWokeBefore) {
    test::Harness h;
    struct Unasked : Component {};
    GameObject* o = h.scene().CreateObject("O");
    auto* u = o->AddComponent<Unasked>();
    EXPECT_EQ(Registry<Unasked>::First(), u);
}

TEST(RegistryTest, AwakeInABatchSeesObjectsMadeAfterIt) {
    test::Harness h;
    struct Finder : Component {
        Probe* found = nullptr;
        void Awake() override { found = Registry<Probe>::First(); }
    };
    Finder* finder = nullptr;
    Probe* probe = nullptr;
    GameObject::BeginAwakeBatch();
    finder = h.scene().CreateObject("Finder")->AddComponent<Finder>();
    probe = h.scene().CreateObject("Probe")->AddComponent<Probe>();
    GameObject::EndAwakeBatch();
    EXPECT_EQ(finder->found, probe);
}

TEST(RegistryTest, AwakeInABatchLooksPastTheOneListedMemberWhenItIsInactive) {
    test::Harness h;
    struct Finder : Component {
        Probe* found = nullptr;
        void Awake() override { found = Registry<Probe>::First(); }
    };
    GameObject* asleep = h.scene().CreateObject("Asleep");
    asleep->AddComponent<Probe>();
    asleep->SetActive(false);
    ASSERT_EQ(Registry<Probe>::Members().size(), 1u);
    EXPECT_EQ(Registry<Probe>::First(), nullptr) << "its one member is inactive";
    GameObject::BeginAwakeBatch();
    auto* finder = h.scene().CreateObject("Finder")->AddComponent<Finder>();
    auto* probe = h.scene().CreateObject("Probe")->AddComponent<Probe>();
    GameObject::EndAwakeBatch();
    EXPECT_EQ(finder->found, probe);
}

TEST(ActiveInHierarchyTest, TheCachedFlagFollowsAncestors) {
    test::Harness h;
    Scene& scene = h.scene();
    GameObject* root = scene.CreateObject("Root");
    GameObject* child = scene.CreateObject("Child", root->transform());
    GameObject* grandchild = scene.CreateObject("Grandchild", child->transform());
    GameObject* hiddenChild = scene.CreateObject("Hidden", child->transform());
    hiddenChild->SetActive(false);
    GameObject* elsewhere = scene.CreateObject("Elsewhere");
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"the root disabled", [&] { root->SetActive(false); }},
        {"the root enabled again", [&] { root->SetActive(true); }},
        {"the child disabled", [&] { child->SetActive(false); }},
        {"the root toggled while the child stays off",
         [&] {
             root->SetActive(false);
             root->SetActive(true);
         }},
        {"the child enabled", [&] { child->SetActive(true); }},
        {"an inactive parent's new child", [&] { elsewhere->SetActive(false); }},
        {"reparented under it", [&] { child->transform()->SetParent(elsewhere->transform()); }},
        {"the new parent enabled", [&] { elsewhere->SetActive(true); }},
        {"back to a root of its own", [&] { child->transform()->SetParent(nullptr); }},
        {"the hidden one shown", [&] { hiddenChild->SetActive(true); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        for (const GameObject* o : {root, child, grandchild, hiddenChild, elsewhere})
            EXPECT_EQ(o->activeInHierarchy(), WalkActive(o)) << o->name();
    }
}

TEST(ActiveInHierarchyTest, HooksOfADeactivatedParentSeeTheChildInactive) {
    test::Harness h;
    struct Watcher : Component {
        GameObject* child = nullptr;
        bool childActiveAtDisable = true;
        void OnDisable() override { childActiveAtDisable = child->activeInHierarchy(); }
    };
    GameObject* parent = h.scene().CreateObject("Parent");
    GameObject* child = h.scene().CreateObject("Child", parent->transform());
    auto* w = parent->AddComponent<Watcher>();
    w->child = child;
    parent->SetActive(false);
    EXPECT_FALSE(w->childActiveAtDisable);
}

TEST(TagTest, NamesInternToOneNumber) {
    const std::string built = std::string("Pla") + "yer";
    EXPECT_EQ(Tag::Of("Player"), Tag::Of(built));
    EXPECT_NE(Tag::Of("Player"), Tag::Of("DeathTrigger"));
    EXPECT_NE(Tag::Of("Player"), Tag::Of("player")) << "tags are case sensitive";
    EXPECT_EQ(Tag::Of("DeathTrigger").name(), "DeathTrigger");
    EXPECT_EQ(Tag(), Tag::Of("Untagged"));
    EXPECT_EQ(Tag().id(), 0);
}

TEST(TagTest, ObjectsCompareAndAreFoundByTheInternedTag) {
    test::Harness h;
    Engine& engine = h.engine();
    Scene& scene = h.scene();
    const Tag player = Tag::Of("Player");
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B");
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"untagged", [] {}},
        {"b tagged", [&] { b->SetTag("Player"); }},
        {"a tagged too: scene order decides", [&] { a->SetTag("Player"); }},
        {"a inactive", [&] { a->SetActive(false); }},
        {"b retagged", [&] { b->SetTag("Enemy"); }},
        {"a active again", [&] { a->SetActive(true); }},
        {"a destroyed", [&] { Destroy(a); }},
        {"the destroy applied", [&] { h.Frames(1); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(TagRegistry::First(player), engine.FindWithTag("Player"));
    }
    EXPECT_TRUE(b->CompareTag(Tag::Of("Enemy")));
    EXPECT_FALSE(b->CompareTag(player));
    EXPECT_EQ(b->tagId(), Tag::Of(b->tag()));
}

}  // namespace
}  // namespace bw
