// Physics layer tests: bodies riding moving colliders, sweeps and rays against layer masks,
// contact and trigger hooks on both sides, colliders following scale and activity, contact
// lists, the collision matrix, forces, and a steady step that allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Shared by collision and trigger hooks; Hit::trigger tells the two kinds apart.
enum class Phase { Enter, Stay, Exit };

// One hook call, copied by value so that a test can still read it after the other object has been
// destroyed. Both push_back calls in ContactLog fill it by position, so a new or moved field has
// to be changed there as well.
struct Hit {
    Phase phase;
    bool trigger;
    std::string other;
    // Points out of the other collider towards the receiver: about (0, 1) for a box landing on a
    // floor and (0, -1) in the floor's own record. Trigger hits carry no contact geometry.
    Vec2 normal;
    Vec2 point;
    int contacts;
    // The other side's velocity minus the receiver's own: a box falling at 5.9 onto a still floor
    // records +5.9 in y, and the floor records -5.9.
    Vec2 relativeVelocity;
    int64_t frame;
    // The log's started flag at the moment of the call, which shows whether Start had run before
    // this hook.
    bool started;
};

// Records every contact and trigger hook it receives.
class ContactLog : public Component {
  public:
    std::vector<Hit> hits;
    bool started = false;

    // Counts collisions and triggers separately, so a trigger test can also assert that no solid
    // contact was reported.
    int Count(bool trigger, Phase phase) const {
        int n = 0;
        for (const Hit& h : hits)
            if (h.trigger == trigger && h.phase == phase) ++n;
        return n;
    }
    // Returns the earliest match, or null if there is none. The pointer refers into hits, so a
    // later push_back may invalidate it: read it before running more frames, or look it up again
    // afterwards.
    const Hit* First(bool trigger, Phase phase) const {
        for (const Hit& h : hits)
            if (h.trigger == trigger && h.phase == phase) return &h;
        return nullptr;
    }

  protected:
    void Start() override { started = true; }
    void OnCollisionEnter2D(const Collision2D& c) override { Add(Phase::Enter, c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add(Phase::Stay, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add(Phase::Exit, c); }
    void OnTriggerEnter2D(Collider2D& c) override { AddTrigger(Phase::Enter, c); }
    void OnTriggerStay2D(Collider2D& c) override { AddTrigger(Phase::Stay, c); }
    void OnTriggerExit2D(Collider2D& c) override { AddTrigger(Phase::Exit, c); }

  private:
    void Add(Phase phase, const Collision2D& c) {
        // These keep their defaults when the collision has no contact points, which is the case
        // for an exit; GetContact(0) must not be asked for then.
        Vec2 normal, point;
        if (c.contactCount > 0) {
            normal = c.GetContact(0).normal;
            point = c.GetContact(0).point;
        }
        hits.push_back({phase, false, c.gameObject()->name(), normal, point, c.contactCount,
                        c.relativeVelocity, Time::frameCount(), started});
    }
    // A trigger hook receives the other collider and no Collision2D, so the normal, point, contact
    // count and relative velocity are left empty.
    void AddTrigger(Phase phase, Collider2D& other) {
        hits.push_back(
            {phase, true, other.gameObject()->name(), {}, {}, 0, {}, Time::frameCount(), started});
    }
};

// Moves its object up every frame by scaled time, as the chat feed's container does.
class Riser : public Component {
  public:
    float speed = 0.0f;

  protected:
    // Using the scaled delta makes the rise follow the time scale: speed 2 at scale 0.05 gives 0.1
    // units per real second.
    void Update() override { transform()->Translate({0.0f, speed * Time::deltaTime(), 0.0f}); }
};

// Passes on -1 for a name that is not a layer, so a misspelt name is not caught here.
int Layer(const char* name) {
    return PhysicsLayers::NameToLayer(name);
}

// Gives each test its own engine, scene and default collision matrix. Pointers to objects,
// components or the scene belong to the current harness and must not be kept across a call to
// Fresh.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(); }
    // The collision matrix is static and outlives the engine, so it is put back here too;
    // otherwise a test that fails halfway through a changed matrix would affect the tests after
    // it.
    void TearDown() override {
        harness_.reset();
        PhysicsLayers::ResetDefaults();
    }

    // A new engine with physics and an empty scene; table tests take one per case.
    void Fresh() {
        // Assigning alone would build the new harness before the old one was destroyed, and two
        // engines would exist for a moment.
        harness_.reset();  // one engine at a time
        harness_ = std::make_unique<test::Harness>();
        // Has to come before any object is created, since the helpers below add colliders and
        // bodies straight away.
        InstallPhysics(harness_->engine());
    }
    test::Harness& h() { return *harness_; }
    Scene& scene() { return harness_->scene(); }

    // A body-less box collider: a platform, an item, a zone.
    GameObject* Box(const char* name, Vec2 pos, Vec2 size, const char* layer = "Platform",
                    Transform* parent = nullptr) {
        // With a parent, pos is local to it; without one, it is a world position. The layer and
        // position are set before the collider is added.
        GameObject* o = scene().CreateObject(name, parent);
        o->SetLayer(Layer(layer));
        if (parent)
            o->transform()->SetLocalPosition(pos);
        else
            o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider2D>(size);
        return o;
    }
    // A dynamic box on the "Player" layer, rotation frozen.
    GameObject* Body(const char* name, Vec2 pos, Vec2 size) {
        // The position is in world space and there is no parent. The frozen rotation keeps the
        // box's faces level, so expected heights can be worked out from half its size.
        GameObject* o = scene().CreateObject(name);
        o->SetLayer(Layer("Player"));
        o->transform()->SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        o->AddComponent<BoxCollider2D>(size);
        return o;
    }

  private:
    std::unique_ptr<test::Harness> harness_;
};

// Built from the layer number so that it needs no lookup by name;
// CollisionMatrixDecidesWhatCollides checks that "Platform" is layer 8.
const uint32_t kPlatformMask = PhysicsLayers::MaskOf(8);

// ---------------------------------------------------------------------------------------------

struct RideCase {
    const char* name;
    float speed;
    bool carried;  // the box is a child of the rising container too, as the avatar is
    float timeScale;
};

// Each case settles a box on a still platform, then lets the platform rise for three minutes and
// samples the gap between them. "Pushed" boxes are moved by contact alone, while "carried" ones
// are also children of the rising container, so the transform's motion and the contact must not
// add up to twice the rise.
TEST_F(PhysicsTest, BoxRidesARisingPlatformForMinutes) {
    const RideCase cases[] = {
        {"pushed slowly", 0.5f, false, 1.0f}, {"pushed", 2.0f, false, 1.0f},
        {"pushed fast", 5.0f, false, 1.0f},   {"carried", 2.0f, true, 1.0f},
        {"carried fast", 5.0f, true, 1.0f},   {"carried in slow motion", 2.0f, true, 0.05f},
    };
    for (const RideCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        Fresh();
        GameObject* feed = scene().CreateObject("Feed");
        auto* riser = feed->AddComponent<Riser>();
        // The item's collider has no body and moves only because its parent does. It is 0.5 high
        // and centred on the origin, so its top starts at 0.25.
        GameObject* item = scene().CreateObject("Item", feed->transform());
        item->SetLayer(Layer("Platform"));
        item->AddComponent<BoxCollider2D>(Vec2{4.0f, 0.5f});
        GameObject* box = scene().CreateObject("Box");
        box->SetLayer(Layer("Player"));
        // The bottom of the box starts at 0.7, so it drops 0.45 onto the platform. The offset of
        // 0.3 in x lets the check at the end notice any sideways drift.
        box->transform()->SetPosition({0.3f, 1.0f});
        auto* rb = box->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        box->AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
        if (rc.carried) box->transform()->SetParent(feed->transform(), true);

        // Settle until the body sleeps: the platform must wake it by moving.
        h().Seconds(3.0);
        // If the body were still awake, the rest of the case would pass without showing that a
        // moving platform wakes a sleeping one.
        ASSERT_FALSE(rb->IsAwake());
        // The platform's top at 0.25 plus half the box's height of 0.3 gives a resting centre of
        // 0.55.
        EXPECT_NEAR(rb->position().y, 0.25f + 0.3f, 0.01f);

        riser->speed = rc.speed;
        Time::SetTimeScale(rc.timeScale);
        // Taken after the settling phase, and in game time, so that the slow-motion case expects a
        // correspondingly smaller rise.
        const double startGameTime = Time::time();
        const int frames = 3 * 60 * 60;  // three minutes of frames
        float worstGap = 0.0f;
        for (int f = 0; f < frames; ++f) {
            h().Frames(1);
            // Sampling one frame in thirty gives 360 checks for each case.
            if (f % 30 != 0) continue;
            // The platform's surface as last stepped, found below the box's centre.
            RaycastHit2D under =
                Physics2D::Raycast(rb->position(), {0.0f, -1.0f}, 2.0f, kPlatformMask);
            // The mask leaves out the Player layer, so a ray that starts inside the box cannot hit
            // the box itself. No hit within 2 units means that the platform is no longer below.
            ASSERT_TRUE(under) << "fell through at frame " << f;
            // Zero when the faces just meet: 0.55 - 0.3 - 0.25 at rest. A positive value means the
            // box hovers and a negative one that it has sunk in; worstGap keeps the sign of the
            // largest.
            const float gap = rb->position().y - 0.3f - under.point.y;
            if (std::fabs(gap) > std::fabs(worstGap)) worstGap = gap;
        }
        EXPECT_LT(std::fabs(worstGap), 0.03f);
        // At 5 units per second three minutes come to 900 units, and at speed 2 with time scale
        // 0.05 to 18. The body gets a wider tolerance than the item because it follows through the
        // physics step.
        const double risen = (Time::time() - startGameTime) * rc.speed;
        EXPECT_NEAR(item->transform()->position().y, risen, 0.1);
        EXPECT_NEAR(rb->position().y, 0.55f + risen, 0.2);
        EXPECT_NEAR(rb->position().x, 0.3f, 1e-3f);  // no sideways drift
        // The carry is not part of the body's own velocity.
        if (rc.carried) {
            EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
        }
        // Back to normal speed before the next case settles its box.
        Time::SetTimeScale(1.0f);
    }
}

// A body-less platform that moves a short way is driven by velocity, so it pushes what rests on
// it. A jump past the teleport distance must place it at the target without sweeping through the
// bodies between.
TEST_F(PhysicsTest, AJumpBeyondTheTeleportDistanceIsNotDrivenThroughBodies) {
    struct Case {
        const char* name;
        float rise;  // how far the platform under the box moves up in one frame
        bool pushesBox;
    };
    const Case cases[] = {{"small move drives by velocity", 0.4f, true},
                          {"recycled item teleports", 20.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* item = scene().CreateObject("Item");
        item->SetLayer(Layer("Platform"));
        item->AddComponent<BoxCollider2D>(Vec2{4.0f, 0.5f});
        GameObject* box = scene().CreateObject("Box");
        // The bottom is at 0.3 and the platform's top at 0.25, so the box drops 0.05 and rests
        // near 0.55. It stays on its default layer, which the platform mask used below leaves out.
        box->transform()->SetPosition({0.0f, 0.6f});
        box->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        box->AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
        auto* rb = box->GetComponent<Rigidbody2D>();
        h().Seconds(1.0);
        const float restY = rb->position().y;

        // Moving the transform between frames leaves the physics side to find the change in the
        // next step and to choose between driving and teleporting.
        item->transform()->Translate({0.0f, c.rise, 0.0f});
        h().Frames(1);
        if (c.pushesBox) {
            // The box has to rise by the full 0.4 within the same frame, from about 0.55 to 0.95.
            EXPECT_NEAR(rb->position().y, restY + c.rise, 0.02f);
        } else {
            // Swept through the box by velocity it would have flung it upwards.
            EXPECT_LT(rb->position().y, restY + 0.01f);
            // The box has lost its support and may begin to fall, so a small speed is allowed.
            EXPECT_LT(std::fabs(rb->velocity().y), 1.0f);
            RaycastHit2D above =
                Physics2D::Raycast(rb->position(), {0.0f, 1.0f}, 30.0f, kPlatformMask);
            ASSERT_TRUE(above);
            // The platform's centre is now at 20 and its lower face at 19.75. Finding it there
            // shows that the collider itself arrived in that one step, not just the transform.
            EXPECT_NEAR(above.point.y, c.rise - 0.25f, 1e-3f);
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, BoxCastFindsTheNearestColliderOfTheMask) {
    // The lower face, at -0.5, matters too: the upward case hits it.
    Box("Upper", {0.0f, -0.25f}, {4.0f, 0.5f});           // top at 0
    Box("Lower", {0.0f, -3.25f}, {4.0f, 0.5f});           // top at -3
    Box("Decoy", {0.0f, 0.4f}, {4.0f, 0.2f}, "Default");  // top at 0.5, another layer
    // One frame brings the new colliders into the physics world before the queries run.
    h().Frames(1);
    const uint32_t both = kPlatformMask | PhysicsLayers::MaskOf(0);
    struct Case {
        const char* name;
        Vec2 center;
        Vec2 direction;
        float distance;
        uint32_t mask;
        const char* expect;  // null: no hit
        float expectDistance;
        float expectPointY;
    };
    const float diag = std::sqrt(2.0f);
    // The distance is how far the centre travels until the surfaces touch, so half the swept
    // height, 0.05, comes off. From y = 1 to a top at 0 that is 0.95, to the decoy's top at 0.5 it
    // is 0.45, and from -1.5 down to -3 it is 1.45. The diagonal needs the same drop of 0.95 and
    // therefore travels 0.95 times the square root of 2. "Too short" stops at 0.9, just before the
    // contact.
    const Case cases[] = {
        {"straight down, platforms only",
         {0.0f, 1.0f},
         {0.0f, -1.0f},
         5.0f,
         kPlatformMask,
         "Upper",
         0.95f,
         0.0f},
        {"other layer only",
         {0.0f, 1.0f},
         {0.0f, -1.0f},
         5.0f,
         PhysicsLayers::MaskOf(0),
         "Decoy",
         0.45f,
         0.5f},
        {"both layers: the nearer", {0.0f, 1.0f}, {0.0f, -1.0f}, 5.0f, both, "Decoy", 0.45f, 0.5f},
        {"between the platforms",
         {0.0f, -1.5f},
         {0.0f, -1.0f},
         5.0f,
         kPlatformMask,
         "Lower",
         1.45f,
         -3.0f},
        {"diagonal",
         {-1.0f, 1.0f},
         {1.0f, -1.0f},
         5.0f,
         kPlatformMask,
         "Upper",
         0.95f * diag,
         0.0f},
        {"unnormalised direction",
         {0.0f, 1.0f},
         {0.0f, -7.0f},
         5.0f,
         kPlatformMask,
         "Upper",
         0.95f,
         0.0f},
        {"starts inside",
         {0.0f, -0.25f},
         {0.0f, -1.0f},
         5.0f,
         kPlatformMask,
         "Upper",
         0.0f,
         -0.25f},
        {"too short", {0.0f, 1.0f}, {0.0f, -1.0f}, 0.9f, kPlatformMask, nullptr, 0.0f, 0.0f},
        {"beside everything", {5.0f, 1.0f}, {0.0f, -1.0f}, 9.0f, both, nullptr, 0.0f, 0.0f},
        {"upwards from between",
         {0.0f, -1.5f},
         {0.0f, 1.0f},
         5.0f,
         kPlatformMask,
         "Upper",
         0.95f,
         -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit =
            Physics2D::BoxCast(c.center, {0.6f, 0.1f}, 0.0f, c.direction, c.distance, c.mask);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.expectDistance, 2e-3f);
        // The fraction is relative to the requested length: 0.95 of 5 gives 0.19. The unnormalised
        // case must give the same, so the length of the direction must not scale the result.
        EXPECT_NEAR(hit.fraction, c.expectDistance / c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, c.expectPointY, 2e-3f);
        // A sweep that starts inside a collider has travelled no distance, so the facing normal
        // and the centroid are not checked for it.
        if (c.expectDistance > 0.0f) {
            // The surface faces the sweep.
            const float facing = c.direction.y < 0.0f ? 1.0f : -1.0f;
            EXPECT_NEAR(hit.normal.y, facing, 1e-3f);
            // The centroid is the centre of the swept box at the hit, reached along the unit
            // direction. The diagonal case travels about 1.3435, which takes it from (-1, 1) to
            // (-0.05, 0.05).
            const Vec2 d = c.direction / c.direction.Magnitude();
            EXPECT_NEAR(hit.centroid.x, c.center.x + d.x * hit.distance, 1e-4f);
            EXPECT_NEAR(hit.centroid.y, c.center.y + d.y * hit.distance, 1e-4f);
        }
    }
}

// Rays have no thickness, so distances run right up to the collider's surface, and the tolerance
// is tighter than for the box sweep. The zone's top is at 0.6, which puts it 1.4 below a ray that
// starts at 2; the platform behind it is 2.0 away.
TEST_F(PhysicsTest, RaycastHitsTheCollisionSurfaceAndHonoursTheMask) {
    Box("Upper", {0.0f, -0.25f}, {4.0f, 0.5f});
    Box("Zone", {0.0f, 0.5f}, {4.0f, 0.2f}, "DeathTrigger")
        ->GetComponent<BoxCollider2D>()
        ->SetTrigger(true);
    h().Frames(1);
    const uint32_t withZone = kPlatformMask | PhysicsLayers::GetMask({"DeathTrigger"});
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        uint32_t mask;
        bool hitTriggers;
        const char* expect;
        float expectDistance;
    };
    // From inside a collider the expected distance is 0 and the hit point is the origin itself.
    // The sideways ray runs from x = -5 to the platform's left edge at -2, hence 3.0.
    const Case cases[] = {
        {"down to the platform top",
         {1.0f, 2.0f},
         {0.0f, -1.0f},
         kPlatformMask,
         true,
         "Upper",
         2.0f},
        {"trigger in the way", {1.0f, 2.0f}, {0.0f, -1.0f}, withZone, true, "Zone", 1.4f},
        {"triggers ignored", {1.0f, 2.0f}, {0.0f, -1.0f}, withZone, false, "Upper", 2.0f},
        {"from inside", {1.0f, -0.1f}, {0.0f, -1.0f}, kPlatformMask, true, "Upper", 0.0f},
        {"up from below", {1.0f, -2.0f}, {0.0f, 1.0f}, kPlatformMask, true, "Upper", 1.5f},
        {"sideways into the edge",
         {-5.0f, -0.25f},
         {1.0f, 0.0f},
         kPlatformMask,
         true,
         "Upper",
         3.0f},
        {"away from everything", {1.0f, 2.0f}, {0.0f, 1.0f}, withZone, true, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 10.0f, c.mask);
        // The setting is global, so it is restored before the first assertion: a failed ASSERT
        // leaves the function and would otherwise carry the changed setting into later tests.
        Physics2D::SetQueriesHitTriggers(true);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
        // Holds without normalising because each direction in this table has length 1.
        EXPECT_NEAR(hit.point.x, c.origin.x + c.direction.x * c.expectDistance, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.origin.y + c.direction.y * c.expectDistance, 1e-4f);
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceToBothSides) {
    struct Case {
        const char* name;
        bool moverIsBody;  // a falling body, or a body-less item on a rising container
    };
    for (const Case c : {Case{"falling body", true}, Case{"rising item", false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* zone = scene().CreateObject("Zone");
        zone->SetLayer(Layer("DeathTrigger"));
        zone->AddComponent<BoxCollider2D>(Vec2{4.0f, 1.0f})->SetTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* mover = nullptr;
        if (c.moverIsBody) {
            mover = scene().CreateObject("Mover");
            // The zone spans -0.5 to 0.5 and the mover is 0.5 high, so it enters when its centre
            // passes 0.75 and leaves below -0.75. The rising item has the same height and crosses
            // the same two levels the other way, from -3 at 2 units per second.
            mover->transform()->SetPosition({0.0f, 3.0f});
            mover->AddComponent<Rigidbody2D>();
            mover->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        } else {
            GameObject* feed = scene().CreateObject("Feed");
            feed->AddComponent<Riser>()->speed = 2.0f;
            mover = scene().CreateObject("Mover", feed->transform());
            mover->transform()->SetLocalPosition({0.0f, -3.0f});
            mover->SetLayer(Layer("Platform"));
            mover->AddComponent<BoxCollider2D>(Vec2{3.0f, 0.5f});
        }
        auto* moverLog = mover->AddComponent<ContactLog>();
        // Long enough for a full crossing: the rising item needs 3.75 units to leave at the top,
        // which it reaches in under two seconds.
        h().Seconds(4.0);

        for (ContactLog* log : {zoneLog, moverLog}) {
            const std::string other = log == zoneLog ? "Mover" : "Zone";
            EXPECT_EQ(log->Count(true, Phase::Enter), 1);
            EXPECT_EQ(log->Count(true, Phase::Exit), 1);
            EXPECT_EQ(log->Count(false, Phase::Enter), 0);
            // This has to be an ASSERT next to the counts above, because a run without stays would
            // make the ordering checks in the loop below pass without testing anything.
            ASSERT_GT(log->Count(true, Phase::Stay), 0);
            const Hit* enter = log->First(true, Phase::Enter);
            const Hit* exit = log->First(true, Phase::Exit);
            EXPECT_LT(enter->frame, exit->frame);
            for (const Hit& hit : log->hits) {
                EXPECT_EQ(hit.other, other);
                if (hit.phase == Phase::Stay) {
                    EXPECT_GE(hit.frame, enter->frame);
                    EXPECT_LT(hit.frame, exit->frame);
                }
            }
            // One stay per step while they overlap: from the enter's step to the one before exit.
            EXPECT_EQ(log->Count(true, Phase::Stay), exit->frame - enter->frame - 1);
        }
    }
}

TEST_F(PhysicsTest, CollisionHooksReachBothSidesWithNormalsPointsAndImpactSpeed) {
    GameObject* floor = Box("Floor", {0.0f, -0.25f}, {6.0f, 0.5f});
    auto* floorLog = floor->AddComponent<ContactLog>();
    // The bottom of the box is at 1.8 and the floor's top at 0, which gives the drop used for the
    // impact speed below.
    GameObject* box = Body("Box", {0.0f, 2.3f}, {1.0f, 1.0f});
    auto* boxLog = box->AddComponent<ContactLog>();
    h().Seconds(2.0);

    ASSERT_EQ(boxLog->Count(false, Phase::Enter), 1);
    ASSERT_EQ(floorLog->Count(false, Phase::Enter), 1);
    const Hit* boxEnter = boxLog->First(false, Phase::Enter);
    const Hit* floorEnter = floorLog->First(false, Phase::Enter);
    EXPECT_EQ(boxEnter->other, "Floor");
    EXPECT_EQ(floorEnter->other, "Box");
    // Both sides are told in the same frame.
    EXPECT_EQ(boxEnter->frame, floorEnter->frame);
    EXPECT_NEAR(boxEnter->normal.y, 1.0f, 1e-4f);  // out of the floor, into the box
    EXPECT_NEAR(floorEnter->normal.y, -1.0f, 1e-4f);
    // It begins within the contact offset, a step before the surfaces meet; resting on the
    // floor it has the two corner points.
    EXPECT_GE(boxEnter->contacts, 1);
    EXPECT_NEAR(boxEnter->point.y, 0.0f, 0.02f);
    EXPECT_EQ(boxLog->hits.back().phase, Phase::Stay);
    EXPECT_EQ(boxLog->hits.back().contacts, 2);
    EXPECT_NEAR(boxLog->hits.back().point.y, 0.0f, 0.01f);
    // Fallen 1.8 under gravity: about 5.9 units per second at impact.
    const float impact = std::sqrt(2.0f * 9.81f * 1.8f);
    EXPECT_NEAR(boxEnter->relativeVelocity.y, impact, 0.3f);
    EXPECT_NEAR(floorEnter->relativeVelocity.y, -impact, 0.3f);
    // Resting: a stay every step after the enter.
    const int64_t steps = Time::frameCount() - boxEnter->frame;
    EXPECT_EQ(boxLog->Count(false, Phase::Stay), steps);
    EXPECT_EQ(floorLog->Count(false, Phase::Stay), steps);

    // Moving the transform ends the contact in the next step. From here boxEnter and floorEnter
    // must not be read, because new hits may move the vectors they point into.
    box->transform()->SetPosition({0.0f, 5.0f});  // lifted clear
    h().Frames(1);
    EXPECT_EQ(boxLog->Count(false, Phase::Exit), 1);
    EXPECT_EQ(floorLog->Count(false, Phase::Exit), 1);
    EXPECT_EQ(boxLog->First(false, Phase::Exit)->contacts, 0);
}

TEST_F(PhysicsTest, AComponentStartsBeforeItsFirstContactHook) {
    Box("Floor", {0.0f, -0.25f}, {6.0f, 0.5f});
    // The bottom is at -0.01, which overlaps the floor by 0.01, so contact exists in the very
    // first step.
    GameObject* box = Body("Box", {0.0f, 0.49f}, {1.0f, 1.0f});  // already touching
    auto* log = box->AddComponent<ContactLog>();
    h().Frames(1);  // the contact begins in this frame's step, before the frame's Start phase
    const Hit* enter = log->First(false, Phase::Enter);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->frame, 1);
    // The flag was recorded inside the hook, so this proves that Start ran first and not merely at
    // some point in the same frame.
    EXPECT_TRUE(enter->started);
}

// Components that note, in one shared list, when they start and which hooks reach them. The
// hooks are public, so the engine can tell from the type which ones each has.
struct Notes {
    std::vector<std::string> lines;
};
// Has no contact hook at all, so the dispatch has nothing to call on it; its Start note shows that
// it was still started in turn.
class QuietPart : public Component {
  public:
    explicit QuietPart(Notes& notes) : notes_(notes) {}

  protected:
    void Start() override { notes_.lines.push_back("quiet start"); }

  private:
    Notes& notes_;
};
// Overrides one trigger hook and one collision hook, and neither the trigger enter nor the
// collision stay. A single type thus serves both cases of the start-order test.
class StayingPart : public Component {
  public:
    explicit StayingPart(Notes& notes) : notes_(notes) {}
    void OnTriggerStay2D(Collider2D&) override { notes_.lines.push_back("stay"); }
    void OnCollisionEnter2D(const Collision2D&) override { notes_.lines.push_back("touch"); }

  protected:
    void Start() override { notes_.lines.push_back("staying start"); }

  private:
    Notes& notes_;
};

TEST_F(PhysicsTest, ContactHooksAreKnownFromTheTypes) {
    EXPECT_EQ(Component::ContactHooksOf<QuietPart>(), 0);
    // The result is a set of flags: the two public overrides and nothing else.
    EXPECT_EQ(Component::ContactHooksOf<StayingPart>(),
              Component::kTriggerStayHook | Component::kCollisionEnterHook);
    // Overrides the engine cannot name (protected ones) count as hooks.
    EXPECT_EQ(Component::ContactHooksOf<ContactLog>(), Component::kAllContactHooks);
}

// The dispatch leaves out components without the hook it calls, but one that has not started
// yet still starts there, before the hooks after it on its object, as it always did.
TEST_F(PhysicsTest, ComponentsWithoutTheHookStillStartBeforeTheHooksAfterThem) {
    struct Case {
        const char* name;
        bool trigger;
        std::vector<std::string> expected;  // the first notes of the frame the zone is met
    };
    const Case cases[] = {
        {"a trigger", true, {"quiet start", "staying start", "stay"}},
        {"a solid box", false, {"quiet start", "staying start", "touch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The zone's top is at 0.5. It gets a frame of its own first, so the box created below is
        // the one new thing in the frame that follows.
        GameObject* zone = Box("Zone", {0.0f, 0.0f}, {4.0f, 1.0f});
        zone->GetComponent<BoxCollider2D>()->SetTrigger(c.trigger);
        h().Frames(1);
        Notes notes;
        // The bottom is at 0.49, an overlap of 0.01 with the zone.
        GameObject* box = Body("Box", {0.0f, 0.99f}, {1.0f, 1.0f});  // touching at once
        // The order of these two lines is what is tested: QuietPart comes first on the object, so
        // it must have started before StayingPart's hook runs.
        box->AddComponent<QuietPart>(notes);
        box->AddComponent<StayingPart>(notes);
        h().Frames(1);  // met in this frame's step, before the frame's Start phase
        std::vector<std::string> first = notes.lines;
        // A trigger overlap is entered in the first step and stays from the second.
        if (c.trigger) {
            // StayingPart does not override the trigger enter, so the first frame notes just the
            // two starts. The first "stay" comes with the second frame.
            EXPECT_EQ(first, (std::vector<std::string>{"quiet start", "staying start"}));
            h().Frames(1);
            first = notes.lines;
        }
        EXPECT_EQ(first, c.expected);
        h().Frames(3);
        if (c.trigger) {
            // The three expected notes plus one "stay" for each of the three further frames make
            // six.
            EXPECT_EQ(notes.lines.size(), c.expected.size() + 3);  // a stay a step
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ColliderFollowsTheWorldScale) {
    struct Case {
        const char* name;
        Vec3 scale;
        Vec3 euler;
        Vec3 parentScale;
        Vec2 center;  // expected world centre
        Vec2 half;    // expected half size
    };
    // A 2 x 1 box offset by (0.5, 0) on an object at the origin.
    const Case cases[] = {
        {"unscaled", {1, 1, 1}, {}, {1, 1, 1}, {0.5f, 0.0f}, {1.0f, 0.5f}},
        {"squashed", {1, 0.5f, 1}, {}, {1, 1, 1}, {0.5f, 0.0f}, {1.0f, 0.25f}},
        {"mirrored by scale", {-2, 1, 1}, {}, {1, 1, 1}, {-1.0f, 0.0f}, {2.0f, 0.5f}},
        {"mirrored by a turn about y",
         {1, 1, 1},
         {0, 180, 0},
         {1, 1, 1},
         {-0.5f, 0.0f},
         {1.0f, 0.5f}},
        {"scaled parent", {1, 1, 1}, {}, {3, 2, 1}, {1.5f, 0.0f}, {3.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* parent = scene().CreateObject("Parent");
        GameObject* o = scene().CreateObject("Box", parent->transform());
        o->SetLayer(Layer("Platform"));
        auto* col = o->AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f}, Vec2{0.5f, 0.0f});
        // Lets the collider exist in the world at its original size first.
        h().Frames(1);
        // Rescale after the collider exists: the next step picks it up.
        o->transform()->SetLocalScale(c.scale);
        o->transform()->SetLocalEulerAngles(c.euler);
        parent->transform()->SetLocalScale(c.parentScale);
        h().Frames(1);

        // The bounds are compared first; the rays and the sweep then check that the queries see
        // the same shape as the bounds report.
        const Bounds2D b = col->bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
        EXPECT_NEAR(b.extents.x, c.half.x, 1e-4f);
        EXPECT_NEAR(b.extents.y, c.half.y, 1e-4f);
        const RaycastHit2D top =
            Physics2D::Raycast({c.center.x, 5.0f}, {0, -1}, 10.0f, kPlatformMask);
        ASSERT_TRUE(top);
        EXPECT_NEAR(top.point.y, c.center.y + c.half.y, 1e-4f);
        const RaycastHit2D right = Physics2D::Raycast({9.0f, 0.0f}, {-1, 0}, 20.0f, kPlatformMask);
        ASSERT_TRUE(right);
        // The ray runs leftwards along y = 0 and meets the right face: 1.5 for the unscaled box,
        // 1.0 for the one mirrored by scale, and 4.5 under the scaled parent.
        EXPECT_NEAR(right.point.x, c.center.x + c.half.x, 1e-4f);
        // The sweep sees the same surface, skin included.
        const RaycastHit2D sweep =
            Physics2D::BoxCast({c.center.x, 5.0f}, {0.2f, 0.2f}, 0, {0, -1}, 10.0f, kPlatformMask);
        ASSERT_TRUE(sweep);
        // A wider tolerance than for the ray above, since the sweep's result includes the skin.
        EXPECT_NEAR(sweep.point.y, c.center.y + c.half.y, 2e-3f);
    }
}

// Changing the collider's size every frame must not break its contacts: they have to survive as
// the same two contacts, without an exit and a new enter.
TEST_F(PhysicsTest, SquashedBodyKeepsItsContactsWhileItsColliderShrinks) {
    // A rising item presses a box against a fixed ceiling; the box is shrunk each frame to the
    // space left, about its centre, as the avatar's squash does.
    GameObject* feed = scene().CreateObject("Feed");
    feed->AddComponent<Riser>()->speed = 1.0f;
    // The item's top is at 0 and the ceiling's lower face at 1, so the box, 1 high, fills the gap
    // exactly.
    Box("Item", {0.0f, -0.25f}, {6.0f, 0.5f}, "Platform", feed->transform());
    GameObject* ceiling = Box("Ceiling", {0.0f, 1.25f}, {6.0f, 0.5f}, "DeathTrigger");
    ceiling->SetTag("DeathTrigger");
    GameObject* box = Body("Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    auto* log = box->AddComponent<ContactLog>();
    auto* rb = box->GetComponent<Rigidbody2D>();
    const uint32_t mask = PhysicsLayers::GetMask({"Platform", "DeathTrigger"});
    std::vector<Collider2D*> contacts;
    // Both contacts must exist before the loop starts, because each pass expects to find two.
    h().Frames(2);
    int frames = 0;
    // The frame limit ends the loop if the box stops shrinking; the check of the final scale then
    // fails.
    while (box->transform()->localScale().y > 0.35f && frames < 600) {
        const Vec2 p = rb->position();
        const RaycastHit2D up = Physics2D::Raycast(p, {0, 1}, 2.0f, mask);
        const RaycastHit2D down = Physics2D::Raycast(p, {0, -1}, 2.0f, mask);
        ASSERT_TRUE(up && down);
        // The box scales about its centre, so the nearer surface sets the limit. With 0.45 free
        // above and 0.47 below, it may be 0.9 high. The unscaled collider is 1 high, so this
        // height is also the y scale.
        const float space = std::min(up.distance, down.distance) * 2.0f;
        Vec3 s = box->transform()->localScale();
        // Never larger than the original size, even if the rays report more room.
        s.y = std::min(space, 1.0f);
        box->transform()->SetLocalScale(s);
        h().Frames(1);
        ++frames;
        // Checked after each shrink, so a contact lost for a single frame fails at the scale where
        // it happened.
        ASSERT_EQ(rb->GetContacts(contacts), 2) << "at scale " << s.y;
    }
    EXPECT_LE(box->transform()->localScale().y, 0.35f);
    // One enter each for the item and the ceiling over the whole run. A contact that was dropped
    // and remade would add to this count even if the loop saw two contacts each time.
    EXPECT_EQ(log->Count(false, Phase::Enter), 2);
    EXPECT_EQ(log->Count(false, Phase::Exit), 0);
    const float height = box->transform()->localScale().y;
    EXPECT_NEAR(box->GetComponent<BoxCollider2D>()->bounds().extents.y, height * 0.5f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ALeavingColliderEndsItsContactsAndReturnsWhenBack) {
    struct Case {
        const char* name;
        bool deactivateObject;  // otherwise the collider component is disabled
    };
    for (const Case c : {Case{"object deactivated", true}, Case{"collider disabled", false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* floor = scene().CreateObject("Floor");
        floor->transform()->SetPosition({0.0f, -0.25f});
        auto* floorCollider = floor->AddComponent<BoxCollider2D>(Vec2{6.0f, 0.5f});
        auto* floorLog = floor->AddComponent<ContactLog>();
        GameObject* box = scene().CreateObject("Box");
        box->transform()->SetPosition({0.0f, 0.5f});
        box->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        box->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
        auto* boxLog = box->AddComponent<ContactLog>();
        h().Seconds(1.0);
        ASSERT_EQ(boxLog->Count(false, Phase::Enter), 1);

        if (c.deactivateObject)
            floor->SetActive(false);
        else
            floorCollider->SetEnabled(false);
        // The exit goes out at once, not a step later.
        EXPECT_EQ(boxLog->Count(false, Phase::Exit), 1);
        // A deactivated object gets no exit hook itself, while the box still gets one. With just
        // the collider disabled, the floor object is active and both sides are told.
        EXPECT_EQ(floorLog->Count(false, Phase::Exit), c.deactivateObject ? 0 : 1);
        EXPECT_FALSE(floorCollider->inWorld());
        // At x = 2.5 the ray misses the box, which spans -0.5 to 0.5, but would meet the floor,
        // which spans -3 to 3. No mask is given, so the layer plays no part.
        EXPECT_FALSE(Physics2D::Raycast({2.5f, 3.0f}, {0, -1}, 10.0f));  // beside the box
        // Kept short: the box begins to fall but is still close enough for the returning floor to
        // bring it back to its resting height.
        h().Frames(3);
        EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, -0.1f);  // falling

        if (c.deactivateObject)
            floor->SetActive(true);
        else
            floorCollider->SetEnabled(true);
        EXPECT_TRUE(floorCollider->inWorld());
        h().Seconds(1.0);
        // The count covers the whole case: the first landing and the one after the floor's return.
        EXPECT_EQ(boxLog->Count(false, Phase::Enter), 2);
        EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->position().y, 0.5f, 0.02f);
    }
}

// Changes the scene from inside a contact hook, while contacts are being reported. The floor is
// destroyed by the box that lands on it, and a new object with a collider is made in the same
// call.
TEST_F(PhysicsTest, DestroyedObjectLeavesAtTheFrameEndAndHooksMayDestroyAndCreate) {
    // Destroys whatever it lands on and leaves a marker with a collider of its own.
    class Breaker : public Component {
      protected:
        void OnCollisionEnter2D(const Collision2D& c) override {
            Destroy(c.gameObject());
            GameObject* marker = CreateGameObject("Marker");
            // The floor spans -3 to 3 in x and the box falls along x = 0, so the marker lies out
            // of the way and cannot add a second enter.
            marker->transform()->SetPosition({5.0f, 0.0f});
            marker->AddComponent<BoxCollider2D>();
        }
    };
    GameObject* floor = Box("Floor", {0.0f, -0.25f}, {6.0f, 0.5f});
    GameObject* box = Body("Box", {0.0f, 1.0f}, {1.0f, 1.0f});
    box->AddComponent<Breaker>();
    auto* boxLog = box->AddComponent<ContactLog>();
    // Goes null once the floor is destroyed; the raw pointer above would be left dangling and must
    // not be used after the run.
    Ref<GameObject> floorRef(floor);
    h().Seconds(1.0);

    EXPECT_FALSE(floorRef);
    EXPECT_EQ(boxLog->Count(false, Phase::Enter), 1);
    // The destroyed floor still yields its exit, exactly one, so enter and exit stay paired for
    // the box.
    EXPECT_EQ(boxLog->Count(false, Phase::Exit), 1);
    EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, -1.0f);  // nothing under it now
    ASSERT_NE(scene().Find("Marker"), nullptr);
    // The marker is found by a physics query as well as by name, so a collider added within the
    // hook has really entered the world.
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.0f})->gameObject()->name(), "Marker");
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ContactListReflectsTheCurrentContacts) {
    GameObject* floor = Box("Floor", {0.0f, -0.25f}, {6.0f, 0.5f});
    GameObject* box = Body("Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    auto* boxCollider = box->GetComponent<BoxCollider2D>();
    std::vector<Collider2D*> contacts;
    // The box already rests on the floor by position, but contacts are found by a step, not when
    // the colliders are created.
    EXPECT_EQ(rb->GetContacts(contacts), 0) << "nothing before the first step";
    h().Seconds(0.5);
    ASSERT_EQ(rb->GetContacts(contacts), 1);
    EXPECT_EQ(contacts[0]->gameObject(), floor);
    EXPECT_TRUE(rb->IsTouching(*floor->GetComponent<Collider2D>()));

    // A ceiling pressing on the box and a trigger zone around it.
    GameObject* ceiling = Box("Ceiling", {0.0f, 1.245f}, {6.0f, 0.5f}, "DeathTrigger");
    ceiling->SetTag("DeathTrigger");
    GameObject* zone = Box("Zone", {0.0f, 0.5f}, {3.0f, 3.0f}, "Default");
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    h().Frames(2);
    // The default list holds solid contacts, here the floor and the ceiling. Passing true adds the
    // surrounding zone, which makes three.
    ASSERT_EQ(rb->GetContacts(contacts), 2);
    EXPECT_EQ(Physics2D::GetContacts(*rb, contacts), 2);
    bool sawCeiling = false;
    for (Collider2D* c : contacts)
        sawCeiling |= c->gameObject()->CompareTag("DeathTrigger");
    EXPECT_TRUE(sawCeiling);
    EXPECT_EQ(rb->GetContacts(contacts, true), 3);
    EXPECT_EQ(boxCollider->GetContacts(contacts, true), 3);
    EXPECT_TRUE(boxCollider->IsTouchingLayers(PhysicsLayers::GetMask({"DeathTrigger"})));

    ceiling->SetActive(false);
    // No frame runs between the deactivation and this call, so the list must not wait for the next
    // step.
    EXPECT_EQ(rb->GetContacts(contacts), 1) << "a collider that left is gone at once";
    EXPECT_FALSE(boxCollider->IsTouchingLayers(PhysicsLayers::GetMask({"DeathTrigger"})));
    // The bottom of the box is now at 9.5, above the zone's top at 2, so nothing is left even with
    // triggers included.
    box->transform()->SetPosition({0.0f, 10.0f});
    h().Frames(1);
    EXPECT_EQ(rb->GetContacts(contacts, true), 0);
}

// Checks the layer table first, then changes the Platform and Player pair before and during a
// fall. The box begins exactly at its resting height, so its final height tells whether the pair
// collided.
TEST_F(PhysicsTest, CollisionMatrixDecidesWhatCollides) {
    EXPECT_EQ(PhysicsLayers::NameToLayer("Platform"), 8);
    EXPECT_EQ(PhysicsLayers::NameToLayer("DeathTrigger"), 9);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(PhysicsLayers::GetMask({"Platform", "DeathTrigger"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(PhysicsLayers::LayerToName(10), "Player");

    struct Case {
        const char* name;
        bool collideAtStart;
        bool collideLater;
        bool restsAtEnd;
    };
    const Case cases[] = {{"colliding", true, true, true},
                          {"ignored from the start", false, false, false},
                          {"ignored while resting", true, false, false},
                          {"allowed while falling", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const int platform = Layer("Platform"), player = Layer("Player");
        // Set after Fresh and before the objects exist, so the first step already uses it.
        PhysicsLayers::SetCollision(platform, player, c.collideAtStart);
        GameObject* floor = scene().CreateObject("Floor");
        floor->SetLayer(platform);
        floor->transform()->SetPosition({0.0f, -0.25f});
        floor->AddComponent<BoxCollider2D>(Vec2{6.0f, 0.5f});
        GameObject* box = scene().CreateObject("Box");
        box->SetLayer(player);
        box->transform()->SetPosition({0.0f, 0.5f});
        auto* rb = box->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        box->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
        h().Frames(5);
        // The layers are given in the opposite order to the first call, and read back below in the
        // original order: a pair has one setting, whichever layer is named first.
        PhysicsLayers::SetCollision(player, platform, c.collideLater);
        EXPECT_EQ(PhysicsLayers::GetCollision(platform, player), c.collideLater);
        // A box that still ignores the floor falls several units in this time, far past the limit
        // of -1. One that fell for five frames before collision was allowed has sunk just a little
        // and must be brought back up to 0.5.
        h().Seconds(1.0);
        if (c.restsAtEnd)
            EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
        else
            EXPECT_LT(rb->position().y, -1.0f);
        // Fresh does not touch the matrix, so the next case would otherwise inherit this one's
        // setting.
        PhysicsLayers::ResetDefaults();
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ForcesImpulsesGravityScaleAndMass) {
    const float dt = Time::fixedDeltaTime();
    struct Case {
        const char* name;
        ForceMode2D mode;
        Vec2 push;
        float gravityScale;
        float mass;
        Vec2 beforeStep;  // velocity right after the push
        Vec2 afterStep;   // velocity after one step
    };
    // An impulse of 10 on mass 2 gives 5 at once; a force of 10 on mass 2 gives nothing before the
    // step and 5 * dt after it. An impulse of 4 on mass 8 gives 0.5. The double gravity case has
    // mass 3 and still expects -2 * 9.81 * dt.
    const Case cases[] = {
        {"impulse", ForceMode2D::Impulse, {0, 10}, 0.0f, 2.0f, {0, 5}, {0, 5}},
        {"force over one step", ForceMode2D::Force, {0, 10}, 0.0f, 2.0f, {0, 0}, {0, 5 * dt}},
        {"heavier", ForceMode2D::Impulse, {4, 0}, 0.0f, 8.0f, {0.5f, 0}, {0.5f, 0}},
        {"gravity", ForceMode2D::Force, {0, 0}, 1.0f, 1.0f, {0, 0}, {0, -9.81f * dt}},
        {"double gravity", ForceMode2D::Force, {0, 0}, 2.0f, 3.0f, {0, 0}, {0, -2 * 9.81f * dt}},
        {"impulse against gravity",
         ForceMode2D::Impulse,
         {0, 3},
         1.0f,
         1.0f,
         {0, 3},
         {0, 3 - 9.81f * dt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* o = scene().CreateObject("Body");
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>(Vec2{0.3f, 2.0f});  // the area does not set the mass
        // Set after the collider has been added, so it also shows that an explicit mass is not
        // replaced by one derived from the shape.
        rb->SetMass(c.mass);
        rb->SetGravityScale(c.gravityScale);
        EXPECT_FLOAT_EQ(rb->mass(), c.mass);
        rb->AddForce(c.push, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.beforeStep.x, 1e-5f);
        EXPECT_NEAR(rb->velocity().y, c.beforeStep.y, 1e-5f);
        // Steps the physics directly, so exactly one step of dt separates the two velocity checks.
        Physics2D::Simulate(dt);
        EXPECT_NEAR(rb->velocity().x, c.afterStep.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.afterStep.y, 1e-4f);
    }
}

TEST_F(PhysicsTest, KinematicBodiesMoveByVelocityAndMovePosition) {
    GameObject* o = scene().CreateObject("Lift");
    auto* rb = o->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    o->AddComponent<BoxCollider2D>(Vec2{2.0f, 0.2f});
    rb->SetVelocity({1.0f, 0.0f});
    h().Seconds(1.0);
    EXPECT_NEAR(o->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(o->transform()->position().y, 0.0f, 1e-6f);  // no gravity on kinematic bodies

    rb->SetVelocity({0.0f, 0.0f});
    // Clearing the velocity first means that the target alone moves the body, from about (1, 0) to
    // (1, 2) in one step.
    rb->MovePosition({1.0f, 2.0f});
    h().Frames(1);
    EXPECT_NEAR(rb->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f) << "the move is not left in the velocity";
}

// ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    if (test::MallocCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    GameObject* feed = scene().CreateObject("Feed");
    for (int i = 0; i < 20; ++i)
        Box("Item", {(i % 2) * 1.5f - 0.75f, -2.0f * i}, {2.5f, 0.5f}, "Platform",
            feed->transform());
    GameObject* zone = Box("Zone", {0.0f, -30.0f}, {8.0f, 6.0f}, "DeathTrigger");
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    // Reserved so that recording hits does not count as an allocation of the physics step. At most
    // four items overlap the zone at once, so 840 steps stay far below this capacity. The object
    // names are also short enough for the usual in-place storage of std::string; longer ones could
    // allocate with each hit.
    zone->AddComponent<ContactLog>()->hits.reserve(100000);
    GameObject* box = Body("Box", {-0.75f, 1.0f}, {0.6f, 0.6f});
    box->AddComponent<ContactLog>()->hits.reserve(100000);
    const float dt = Time::fixedDeltaTime();
    // Moves the feed by hand and calls Simulate instead of running frames, so the count covers the
    // move, the step, its hooks and the sweep, but no other work of a frame.
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            feed->transform()->Translate({0.0f, 1.5f * dt, 0.0f});
            Physics2D::Simulate(dt);
            Physics2D::BoxCast(box->transform()->position().xy(), {0.6f, 0.1f}, 0.0f, {0, -1}, 2.0f,
                               kPlatformMask);
        }
    };
    // Any buffer that still grows after this would be counted below, so the warm-up must be long
    // enough to reach the steady state.
    run(240);  // warm: contacts made, pools and buffers grown
    const long long before = test::MallocCount();
    run(600);
    EXPECT_EQ(test::MallocCount() - before, 0);
    // Declared after the count has been checked, because filling it allocates. The one contact
    // shows that the box was really riding and the steps were not trivially empty.
    std::vector<Collider2D*> contacts;
    EXPECT_EQ(box->GetComponent<Rigidbody2D>()->GetContacts(contacts), 1) << "still riding";
}

}  // namespace
}  // namespace bw
