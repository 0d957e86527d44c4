// World matrices, angles and scales are cached per transform until any transform changes.
// These tests read a chain (so its caches are full), change one thing, and compare what the
// chain reads with a twin built afresh from the same local values, bit for bit; and they
// check that the physics world follows transforms written by a tween.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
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

struct Step {
    const char* what;
    std::function<void(Transform* grand, Transform* parent, Transform* child, Transform* other)>
        act;
};

// Reads of other transforms between a change and the child's next read refresh their own
// caches; none of them may make the child's stale cache look current.
TEST_F(TransformCacheTest, ReadsBetweenChangesNeverHideAChangeOfTheChain) {
    auto read = [](Transform* t) { Read(t); };
    const std::vector<std::vector<Step>> cases = {
        {{"grandparent moves",
          [](Transform* g, auto...) {
              g->SetLocalPosition({0, 4, 0});
          }},
         {"grandparent and parent read",
          [&](Transform* g, Transform* p, auto...) {
              read(g);
              read(p);
          }},
         {"stranger moves",
          [](auto, auto, auto, Transform* o) {
              o->SetLocalPosition({9, 9});
          }}},
        {{"parent scales",
          [](auto, Transform* p, auto...) {
              p->SetLocalScale({3, 1, 1});
          }},
         {"stranger read", [&](auto, auto, auto, Transform* o) { read(o); }}},
        {{"child goes under the stranger",
          [](auto, auto, Transform* c, Transform* o) { c->SetParent(o, false); }},
         {"stranger read", [&](auto, auto, auto, Transform* o) { read(o); }},
         {"stranger turns",
          [](auto, auto, auto, Transform* o) {
              o->SetLocalEulerAngles({0, 0, 45});
          }},
         {"stranger read", [&](auto, auto, auto, Transform* o) { read(o); }}},
        {{"child rewritten with its own value",
          [](auto, auto, Transform* c, auto) { c->SetLocalPosition(c->localPosition()); }},
         {"grandparent mirrors",
          [](Transform* g, auto...) {
              g->SetLocalEulerAngles({0, 180, 0});
          }},
         {"parent read", [&](auto, Transform* p, auto...) { read(p); }}},
        // Moves alone keep the linear part; the turn and the squeeze after them must not.
        {{"grandparent moves",
          [](Transform* g, auto...) {
              g->SetLocalPosition({0, 4, 0});
          }},
         {"parent moves",
          [](auto, Transform* p, auto...) {
              p->SetLocalPosition({-3, 1, 0});
          }},
         {"parent turns",
          [](auto, Transform* p, auto...) {
              p->SetLocalEulerAngles({0, 0, 30});
          }},
         {"grandparent placed in the world",
          [](Transform* g, auto...) {
              g->SetPosition({7, -2, 0});
          }},
         {"child squeezed",
          [](auto, auto, Transform* c, auto) {
              c->SetLocalScale({0.5f, 1, 1});
          }},
         {"child moves",
          [](auto, auto, Transform* c, auto) {
              c->SetLocalPosition({1, 1, 0});
          }}},
    };
    for (const std::vector<Step>& steps : cases) {
        SCOPED_TRACE(steps.front().what);
        Transform* grand = scene().CreateObject("Grand")->transform();
        Transform* parent = scene().CreateObject("Parent", grand)->transform();
        Transform* child = scene().CreateObject("Child", parent)->transform();
        Transform* other = scene().CreateObject("Other")->transform();
        parent->SetLocalPosition({1.0f, 0.0f, 0.0f});
        child->SetLocalPosition({2.0f, 0.5f, 0.0f});
        other->SetLocalPosition({10.0f, 10.0f, 0.0f});
        Read(child);
        for (const Step& st : steps) {
            SCOPED_TRACE(st.what);
            st.act(grand, parent, child, other);
            ExpectSame(Read(child), Read(Twin(child)));
        }
    }
}

// The world values are worked out again only when the chain changed, and `made` says when:
// what the physics sync skips rests on this.
TEST_F(TransformCacheTest, WorldValuesAreWorkedOutAgainOnlyAfterTheirChainChanged) {
    Transform* parent = scene().CreateObject("Parent")->transform();
    Transform* child = scene().CreateObject("Child", parent)->transform();
    Transform* other = scene().CreateObject("Other")->transform();
    child->SetLocalPosition({1.0f, 2.0f, 0.0f});
    const uint64_t made = child->world().made;
    const WorldRead before = Read(child);

    other->SetLocalPosition({5.0f, 0.0f, 0.0f});
    parent->SetLocalScale(parent->localScale());  // the value it holds
    EXPECT_EQ(child->world().made, made);
    ExpectSame(Read(child), before);

    parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_GT(child->world().made, made);
    EXPECT_EQ(child->position().y, 4.0f);
    ExpectSame(Read(child), Read(Twin(child)));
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

// ---------------------------------------------------------------------------------------------

// A collider whose transform stands still is not worked out again every step; whatever does
// change its shape or its filter must still reach the physics world.
class StandingShapeTest : public TweenedBodyTest {};

struct StandingCase {
    const char* name;
    std::function<void(GameObject* holder, GameObject* zone)> change;
    float top;  // where a ray from above meets the zone afterwards; NaN: it misses
};

TEST_F(StandingShapeTest, AStandingColliderFollowsEveryChangeOfItsShape) {
    const float miss = std::numeric_limits<float>::quiet_NaN();
    const StandingCase cases[] = {
        {"the holder grows",
         [](GameObject* h, GameObject*) {
             h->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
         },
         1.0f},
        {"the holder rises",
         [](GameObject* h, GameObject*) {
             h->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
         },
         1.5f},
        {"the holder is left for the scene's root",
         [](GameObject* h, GameObject* z) {
             h->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
             z->transform()->SetParent(nullptr, false);
         },
         0.5f},
        {"the zone grows",
         [](GameObject*, GameObject* z) {
             z->GetComponent<BoxCollider2D>()->SetSize({2.0f, 3.0f});
         },
         1.5f},
        {"the zone's box moves up",
         [](GameObject*, GameObject* z) {
             z->GetComponent<BoxCollider2D>()->SetOffset({0.0f, 1.0f});
         },
         1.5f},
        {"the zone leaves the platforms' layer", [](GameObject*, GameObject* z) { z->SetLayer(0); },
         miss},
        {"a stranger moves", [](GameObject*, GameObject*) {}, 0.5f},
    };
    const uint32_t platforms = PhysicsLayers::MaskOf(PhysicsLayers::NameToLayer("Platform"));
    for (const StandingCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        GameObject* holder = scene().CreateObject("Holder");
        GameObject* zone = scene().CreateObject("Zone", holder->transform());
        zone->SetLayer(PhysicsLayers::NameToLayer("Platform"));
        zone->AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f});
        // Something else moves every frame, so the transforms' version moves on.
        GameObject* stranger = scene().CreateObject("Stranger");
        Tweens::Move(stranger->transform(), {0.0f, -50.0f, 0.0f}, 100.0f);
        harness.Frames(10);
        auto top = [&] {
            const RaycastHit2D hit =
                Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f, platforms);
            return hit ? hit.point.y : miss;
        };
        ASSERT_NEAR(top(), 0.5f, 1e-4f);
        sc.change(holder, zone);
        harness.Frames(2);
        if (std::isnan(sc.top))
            EXPECT_TRUE(std::isnan(top()));
        else
            EXPECT_NEAR(top(), sc.top, 1e-4f);
        harness.engine().Destroy(holder);
        harness.engine().Destroy(zone);
        harness.engine().Destroy(stranger);
        harness.Frames(1);
    }
}

// A collider under a parent that moves every frame (a chat item on the rising feed) keeps its
// shape while only the translation changes; any other change of its world values must reshape
// it as a collider made afresh under the same chain is shaped.
struct MovingCase {
    const char* name;
    std::function<void(GameObject* holder, GameObject* zone)> change;
};

const b2PolygonShape* ShapeOf(const Collider2D* c) {
    for (b2Body* b = Physics2D::World()->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(c))
                return static_cast<const b2PolygonShape*>(f->GetShape());
    return nullptr;
}

TEST_F(StandingShapeTest, AColliderOnAMovingParentFollowsEveryOtherChangeOfItsShape) {
    const MovingCase cases[] = {
        {"only the holder's motion", [](GameObject*, GameObject*) {}},
        {"the holder grows",
         [](GameObject* h, GameObject*) {
             h->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
         }},
        {"the holder mirrors",
         [](GameObject* h, GameObject*) {
             h->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
         }},
        {"the holder turns",
         [](GameObject* h, GameObject*) {
             h->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
         }},
        {"the zone squeezes",
         [](GameObject*, GameObject* z) {
             z->transform()->SetLocalScale({0.5f, 1.0f, 1.0f});
         }},
        {"the zone's box moves",
         [](GameObject*, GameObject* z) {
             z->GetComponent<BoxCollider2D>()->SetOffset({-0.25f, 0.5f});
         }},
        {"the zone's box grows",
         [](GameObject*, GameObject* z) {
             z->GetComponent<BoxCollider2D>()->SetSize({3.0f, 0.5f});
         }},
    };
    for (const Vec2 offset : {Vec2{0.0f, 0.0f}, Vec2{0.75f, 0.25f}}) {
        for (const MovingCase& mc : cases) {
            SCOPED_TRACE(mc.name);
            SCOPED_TRACE(offset.x);
            GameObject* holder = scene().CreateObject("Holder");
            holder->transform()->SetLocalPosition({0.3f, -1.7f, 0.0f});
            GameObject* zone = scene().CreateObject("Zone", holder->transform());
            zone->transform()->SetLocalPosition({0.5f, 0.0f, 0.0f});
            auto* box = zone->AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f}, offset);
            Tweens::Move(holder->transform(), {0.3f, 40.0f, 0.0f}, 100.0f);
            harness.Frames(10);
            mc.change(holder, zone);
            harness.Frames(3);
            // A twin made now, under the same moving holder with the zone's local values.
            GameObject* twin = scene().CreateObject("Twin", holder->transform());
            twin->transform()->SetLocalPosition(zone->transform()->localPosition());
            twin->transform()->SetLocalEulerAngles(zone->transform()->localEulerAngles());
            twin->transform()->SetLocalScale(zone->transform()->localScale());
            auto* fresh = twin->AddComponent<BoxCollider2D>(box->size(), box->offset());
            harness.Frames(3);
            const b2PolygonShape* got = ShapeOf(box);
            const b2PolygonShape* want = ShapeOf(fresh);
            ASSERT_TRUE(got && want);
            ASSERT_EQ(got->m_count, want->m_count);
            for (int i = 0; i < got->m_count; ++i) {
                EXPECT_NEAR(got->m_vertices[i].x, want->m_vertices[i].x, 1e-5f) << i;
                EXPECT_NEAR(got->m_vertices[i].y, want->m_vertices[i].y, 1e-5f) << i;
            }
            harness.engine().Destroy(holder);
            harness.Frames(1);
        }
    }
}

// ---------------------------------------------------------------------------------------------

// Queries and contacts answer clear cases from the boxes' bounds and leave the rest to Box2D;
// either way the answer must be Box2D's own, right at the edges too.
class Box2DAgreementTest : public TweenedBodyTest {
  protected:
    static b2Fixture* FixtureOf(const Collider2D* c) {
        for (b2Body* b = Physics2D::World()->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(c)) return f;
        return nullptr;
    }
    // The polygon a query of `size` tests: the size is the surface, the core a skin smaller.
    static b2PolygonShape QueryPolygon(Vec2 size) {
        b2PolygonShape box;
        box.SetAsBox(size.x * 0.5f - b2_polygonRadius, size.y * 0.5f - b2_polygonRadius);
        return box;
    }
};

// Gaps between the surfaces around the edge of touching, in world units: well inside, inside
// by about Box2D's tolerance, just apart, apart.
const float kGaps[] = {-0.3f,    -0.02f,  -0.0101f, -0.002f, -1e-4f, -1e-6f, 0.0f,
                       1e-6f,    1e-5f,   1e-4f,    5e-4f,   1e-3f,  2e-3f,  0.0149f,
                       0.01505f, 0.0151f, 0.02f,    0.05f,   0.09f};

TEST_F(Box2DAgreementTest, OverlapQueriesAnswerAsBox2DAtEveryGap) {
    const float angles[] = {0.0f, 30.0f};  // an unturned and a turned platform
    const Vec2 querySize{1.0f, 0.5f};
    for (float angle : angles) {
        GameObject* platform = scene().CreateObject("Platform");
        platform->transform()->SetPosition({0.3f, -0.2f, 0.0f});
        platform->transform()->SetEulerAngles({0.0f, 0.0f, angle});
        auto* box = platform->AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f});
        harness.Frames(1);
        const b2Fixture* f = FixtureOf(box);
        ASSERT_NE(f, nullptr);
        // The highest point of the platform's surface above x = 0.3, where the query comes down.
        const float rad = angle * kDeg2Rad;
        const float reach = std::fabs(std::sin(rad)) * 1.0f + std::fabs(std::cos(rad)) * 0.5f;
        for (float gap : kGaps) {
            // Straight above, over a corner with the boxes' sides a skin or a tenth of one
            // across each other.
            for (float side : {0.0f, 1.48f, 1.498f}) {
                SCOPED_TRACE(testing::Message()
                             << "angle " << angle << " gap " << gap << " side " << side);
                const Vec2 center{0.3f + side, -0.2f + reach + 0.25f + gap};
                const b2PolygonShape query = QueryPolygon(querySize);
                const b2Transform at({center.x, center.y}, b2Rot(0.0f));
                const bool box2d =
                    b2TestOverlap(&query, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
                EXPECT_EQ(Physics2D::OverlapBox(center, querySize, 0.0f) != nullptr, box2d);
                // A cast starting there hits at distance 0 exactly when it starts overlapping.
                const RaycastHit2D cast =
                    Physics2D::BoxCast(center, querySize, 0.0f, {1.0f, 0.0f}, 0.0f);
                EXPECT_EQ(static_cast<bool>(cast), box2d);
            }
        }
        harness.engine().Destroy(platform);
        harness.Frames(1);
    }
}

TEST_F(Box2DAgreementTest, TriggersAndContactsAnswerAsBox2DAtEveryGap) {
    const int platformLayer = PhysicsLayers::NameToLayer("Platform");
    const int playerLayer = PhysicsLayers::NameToLayer("Player");
    for (float gap : kGaps) {
        SCOPED_TRACE(testing::Message() << "gap " << gap);
        // A trigger zone and a body-less item, as the bottom zone and a rising chat item.
        GameObject* zone = scene().CreateObject("Zone");
        zone->transform()->SetPosition({0.0f, -3.0f, 0.0f});
        auto* zoneBox = zone->AddComponent<BoxCollider2D>(Vec2{4.0f, 1.0f});
        zoneBox->SetTrigger(true);
        GameObject* item = scene().CreateObject("Item");
        item->SetLayer(platformLayer);
        item->transform()->SetPosition({1.2f, -3.0f + 0.5f + 0.25f + gap, 0.0f});
        auto* itemBox = item->AddComponent<BoxCollider2D>(Vec2{1.0f, 0.5f});
        // A body floating beside a platform, as the avatar beside a chat item.
        GameObject* wall = scene().CreateObject("Wall");
        wall->SetLayer(platformLayer);
        wall->transform()->SetPosition({0.0f, 3.0f, 0.0f});
        auto* wallBox = wall->AddComponent<BoxCollider2D>(Vec2{1.0f, 2.0f});
        GameObject* body = scene().CreateObject("Body");
        body->SetLayer(playerLayer);
        body->transform()->SetPosition({0.5f + 0.3f + std::max(gap, 1e-3f), 3.4f, 0.0f});
        auto* rb = body->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        rb->SetFreezeRotation(true);
        auto* bodyBox = body->AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
        harness.Frames(2);

        const b2Fixture* zf = FixtureOf(zoneBox);
        const b2Fixture* itf = FixtureOf(itemBox);
        ASSERT_TRUE(zf && itf);
        const bool overlap =
            b2TestOverlap(zf->GetShape(), 0, itf->GetShape(), 0, zf->GetBody()->GetTransform(),
                          itf->GetBody()->GetTransform());
        EXPECT_EQ(zoneBox->IsTouching(*itemBox), overlap);

        const b2Fixture* wf = FixtureOf(wallBox);
        const b2Fixture* bf = FixtureOf(bodyBox);
        ASSERT_TRUE(wf && bf);
        b2DistanceInput di;
        di.proxyA.Set(wf->GetShape(), 0);
        di.proxyB.Set(bf->GetShape(), 0);
        di.transformA = wf->GetBody()->GetTransform();
        di.transformB = bf->GetBody()->GetTransform();
        di.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &di);
        EXPECT_EQ(rb->IsTouching(*wallBox), out.distance <= 1.5f * b2_polygonRadius)
            << "surfaces " << out.distance << " apart";

        for (GameObject* o : {zone, item, wall, body})
            harness.engine().Destroy(o);
        harness.Frames(1);
    }
}

}  // namespace
}  // namespace bw
