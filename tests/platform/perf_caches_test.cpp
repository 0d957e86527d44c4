// World matrices, angles and scales are cached per transform until any transform changes.
// These tests read a chain (so its caches are full), change one thing, and compare what the
// chain reads with a twin built afresh from the same local values, bit for bit; and they
// check that the physics world follows transforms written by a tween.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "support/Harness.h"

namespace bw {
namespace {

struct WorldRead {
    Affine2 m;
    Vec3 position, euler, scale;
    Vec2 up;
};

WorldRead Read(const Transform* t) {
    return {t->LocalToWorld(), t->position(), t->eulerAngles(), t->lossyScale(), t->up()};
}

void ExpectSame(const WorldRead& got, const WorldRead& want) {
    EXPECT_EQ(got.m.a, want.m.a);
    EXPECT_EQ(got.m.b, want.m.b);
    EXPECT_EQ(got.m.c, want.m.c);
    EXPECT_EQ(got.m.d, want.m.d);
    EXPECT_EQ(got.m.tx, want.m.tx);
    EXPECT_EQ(got.m.ty, want.m.ty);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.euler, want.euler);
    EXPECT_EQ(got.scale, want.scale);
    EXPECT_EQ(got.up, want.up);
}

class TransformCacheTest : public ::testing::Test {
  protected:
    test::Harness harness;
    Scene& scene() { return harness.scene(); }

    // A copy of t's chain from its root, built now from the chain's local values: its
    // transforms have never been read, so nothing of theirs is cached.
    Transform* Twin(const Transform* t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = t; p; p = p->parent())
            chain.insert(chain.begin(), p);
        Transform* parent = nullptr;
        for (const Transform* p : chain) {
            Transform* copy = scene().CreateObject("Twin", parent)->transform();
            copy->SetLocalPosition(p->localPosition());
            copy->SetLocalEulerAngles(p->localEulerAngles());
            copy->SetLocalScale(p->localScale());
            parent = copy;
        }
        return parent;
    }
};

struct ChainCase {
    const char* name;
    // grand → parent → child, plus a stranger elsewhere; returns nothing, changes one thing.
    std::function<void(Transform* grand, Transform* parent, Transform* child, Transform* other)>
        change;
    // Where the child's world position must be afterwards (checked to a tolerance, so a twin
    // that shares a fault with the cache still fails).
    Vec2 expectedChild;
};

TEST_F(TransformCacheTest, AChainReadBeforeAChangeReadsAsAFreshChainAfterIt) {
    const ChainCase cases[] = {
        {"grandparent moves",
         [](Transform* g, Transform*, Transform*, Transform*) {
             g->SetLocalPosition({5.0f, -1.0f, 0.0f});
         },
         {5.0f + 1.0f + 2.0f, -1.0f + 0.0f + 0.0f}},
        {"parent turns a quarter",
         [](Transform*, Transform* p, Transform*, Transform*) {
             p->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
         },
         {1.0f, 2.0f}},
        {"parent doubles",
         [](Transform*, Transform* p, Transform*, Transform*) {
             p->SetLocalScale({2.0f, 2.0f, 1.0f});
         },
         {1.0f + 4.0f, 0.0f}},
        {"grandparent mirrors",
         [](Transform* g, Transform*, Transform*, Transform*) {
             g->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
         },
         {-3.0f, 0.0f}},
        {"child moves under another, keeping its local values",
         [](Transform*, Transform*, Transform* c, Transform* o) { c->SetParent(o, false); },
         {10.0f + 2.0f, 10.0f}},
        {"child moves under another, keeping its place",
         [](Transform*, Transform*, Transform* c, Transform* o) { c->SetParent(o, true); },
         {3.0f, 0.0f}},
        {"parent moves to the top of the scene",
         [](Transform*, Transform* p, Transform*, Transform*) { p->SetParent(nullptr, false); },
         {1.0f + 2.0f, 0.0f}},
        {"child placed in the world",
         [](Transform*, Transform*, Transform* c, Transform*) {
             c->SetPosition({-4.0f, 6.0f, 0.0f});
         },
         {-4.0f, 6.0f}},
        {"the stranger moves (nothing of the chain changes)",
         [](Transform*, Transform*, Transform*, Transform* o) {
             o->SetLocalPosition({0.0f, 50.0f, 0.0f});
         },
         {3.0f, 0.0f}},
    };
    for (const ChainCase& cc : cases) {
        SCOPED_TRACE(cc.name);
        Transform* grand = scene().CreateObject("Grand")->transform();
        Transform* parent = scene().CreateObject("Parent", grand)->transform();
        Transform* child = scene().CreateObject("Child", parent)->transform();
        Transform* other = scene().CreateObject("Other")->transform();
        parent->SetLocalPosition({1.0f, 0.0f, 0.0f});
        child->SetLocalPosition({2.0f, 0.0f, 0.0f});
        other->SetLocalPosition({10.0f, 10.0f, 0.0f});
        // Read every level twice, so each cache is full and has been used.
        for (int i = 0; i < 2; ++i)
            for (const Transform* t : {grand, parent, child, other})
                Read(t);
        ASSERT_EQ(child->position().x, 3.0f);

        cc.change(grand, parent, child, other);
        const WorldRead got = Read(child);
        ExpectSame(got, Read(Twin(child)));
        EXPECT_NEAR(got.position.x, cc.expectedChild.x, 1e-5f);
        EXPECT_NEAR(got.position.y, cc.expectedChild.y, 1e-5f);
        ExpectSame(Read(parent), Read(Twin(parent)));
    }
}

TEST_F(TransformCacheTest, WritingTheValueAlreadyHeldChangesNoReading) {
    Transform* parent = scene().CreateObject("Parent")->transform();
    Transform* child = scene().CreateObject("Child", parent)->transform();
    parent->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    child->SetLocalPosition({1.0f, 2.0f, 0.0f});
    const WorldRead before = Read(child);
    const uint64_t version = Transform::writeVersion();
    parent->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    child->SetLocalPosition({1.0f, 2.0f, 0.0f});
    EXPECT_EQ(Transform::writeVersion(), version);
    ExpectSame(Read(child), before);
    // A zero of the other sign is another value: the turn's sine keeps its sign.
    parent->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    child->SetLocalEulerAngles({0.0f, 0.0f, -0.0f});
    EXPECT_NE(Transform::writeVersion(), version);
    ExpectSame(Read(child), Read(Twin(child)));
}

// ---------------------------------------------------------------------------------------------

class TweenedBodyTest : public ::testing::Test {
  protected:
    void SetUp() override { InstallPhysics(harness.engine()); }
    void TearDown() override { PhysicsLayers::ResetDefaults(); }
    test::Harness harness;
    Scene& scene() { return harness.scene(); }
};

struct TweenedCase {
    const char* name;
    bool tweenParent;  // the tween moves the platform's parent rather than the platform
};

TEST_F(TweenedBodyTest, APlatformMovedByATweenCarriesWhatRestsOnIt) {
    const TweenedCase cases[] = {{"the platform itself", false}, {"the platform's parent", true}};
    const uint32_t platforms = PhysicsLayers::MaskOf(PhysicsLayers::NameToLayer("Platform"));
    for (const TweenedCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* holder = scene().CreateObject("Holder");
        GameObject* platform = scene().CreateObject("Platform", holder->transform());
        platform->SetLayer(PhysicsLayers::NameToLayer("Platform"));
        platform->AddComponent<BoxCollider2D>(Vec2{4.0f, 0.5f});
        GameObject* box = scene().CreateObject("Box");
        box->SetLayer(PhysicsLayers::NameToLayer("Player"));
        box->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        auto* rb = box->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        box->AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
        harness.Seconds(2.0);  // settled on the platform
        ASSERT_NEAR(rb->position().y, 0.25f + 0.3f, 0.01f);

        Transform* moved = tc.tweenParent ? holder->transform() : platform->transform();
        Tweens::Move(moved, {0.0f, 2.0f, 0.0f}, 1.0f);
        harness.Seconds(1.5);
        // The physics shape stands where the tween put the transform, and the box rode up.
        const RaycastHit2D under =
            Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f, platforms);
        ASSERT_TRUE(under);
        EXPECT_NEAR(under.point.y, 2.0f + 0.25f, 0.02f);
        EXPECT_NEAR(rb->position().y, 2.0f + 0.25f + 0.3f, 0.03f);
        harness.engine().Destroy(holder);
        harness.engine().Destroy(box);
        harness.Frames(1);
    }
}

TEST_F(TweenedBodyTest, ABodyWhoseTransformATweenMovesFollowsIt) {
    GameObject* o = scene().CreateObject("Body");
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    rb->SetGravityScale(0.0f);
    o->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    harness.Frames(2);
    Tweens::Move(o->transform(), {3.0f, -2.0f, 0.0f}, 0.5f);
    harness.Seconds(1.0);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(rb->position().y, -2.0f, 1e-3f);
    // The carry is not left in the body's own velocity once the tween has stopped.
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace bw
