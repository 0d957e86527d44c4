// Squash and fall deaths, the zones and the edge placement.
#include <gtest/gtest.h>

#include <vector>

#include "Stage.h"
#include "avatar/DeathBottomTrigger.h"
#include "avatar/DeathTopTrigger.h"
#include "avatar/IDie.h"
#include "avatar/PlayerDeath.h"
#include "avatar/PlayerSize.h"
#include "avatar/PutInPlace.h"
#include "effects/ParticleBurst.h"
#include "platform/core/Time.h"

namespace bw::test {
namespace {

// Drives the avatar, or a probe in its place, into the death zones and checks two separate
// signals: the AvatarReport entry, present as soon as it dies, and PlayerDeath::OnDeath, raised
// once the death effect has run. The counter here records how often the event came and at what
// game time, with -1 for not yet. Its listener captures the counter's address, so the counter must
// stay in place until its destructor unsubscribes. A separate table test checks that a zone's
// collider lands on the view edge.
struct DeathCounter {
    int deaths = 0;
    double at = -1.0;
    ListenerToken token;
    DeathCounter() {
        token = PlayerDeath::OnDeath.Subscribe([this] {
            ++deaths;
            at = Time::time();
        });
    }
    ~DeathCounter() { PlayerDeath::OnDeath.Unsubscribe(token); }
};

// The top zone's lower edge at y = 2; a platform strip below it that can rise.
struct SquashStage : Stage {
    GameObject* top;
    GameObject* lift;
    PlayerController* pc;
    SquashStage() {
        AwakeBatch batch;
        top = Box("DeathTop", {0.0f, 2.25f}, {12.0f, 0.5f}, "DeathTrigger", "DeathTrigger");
        top->AddComponent<DeathTopTrigger>();
        lift = Box("Lift", {0.0f, -0.25f}, {4.0f, 0.5f}, "Platform");
        batch.End();
    }
    // Spawning is separate from building so a test can change the stage or subscribe first; pc is
    // unset until this runs. The feet start at 0.42 - 0.4 = 0.02, just above the lift's top at y =
    // 0.
    void Spawn() { pc = Avatar({0.0f, 0.42f}); }
    void Raise(float dy) {
        Vec3 p = lift->transform()->position();
        p.y += dy;
        lift->transform()->SetPosition(p);
    }
};

TEST(AvatarSquash, PressedAgainstTheTopShrinksAndDiesOnceBelowTheThreshold) {
    SquashStage st;
    DeathCounter dc;
    st.Spawn();
    st.h.Frames(2);
    float last = Stage::ScaleY(st.pc);
    float lastAlive = last;
    double diedAt = -1.0;
    // The lift rises at the feed's speed, 1.2 units a second.
    for (int f = 0; f < 200 && diedAt < 0.0; ++f) {
        // The gap starts at 2 units and closes by 0.02 a frame, so it passes the 0.3 threshold
        // after about 85 frames, well within the 200 allowed.
        st.Raise(1.2f / 60.0f);
        st.h.Frames(1);
        const float now = Stage::ScaleY(st.pc);
        EXPECT_LE(now, last + 1e-4f) << "never grows while pressed";
        last = now;
        if (PlayerDeath::IsDie())
            diedAt = Time::time();
        else
            lastAlive = now;
    }
    ASSERT_GE(diedAt, 0.0) << "the avatar was flattened to death";
    EXPECT_LT(last, 0.3f);
    EXPECT_GE(last, 0.1f);
    // The scale never grows, so the last living value is also the smallest and checking it covers
    // every earlier frame.
    EXPECT_GE(lastAlive, 0.3f) << "alive at every scale down to the threshold";
    // One report and one hand-over, after the death effect has run.
    ASSERT_EQ(AvatarReport::Last().deaths, std::vector<std::string>{"Top_Flatten_Death"});
    EXPECT_EQ(dc.deaths, 0) << "not at once";
    // Two more seconds outlast the effect, and the lift keeps pressing so that a repeated death
    // would show up in the counts.
    for (int f = 0; f < 120; ++f) {
        st.Raise(1.2f / 60.0f);
        st.h.Frames(1);
    }
    EXPECT_EQ(dc.deaths, 1);
    EXPECT_GE(dc.at - diedAt, 1.0 - 1e-6) << "after the effect's duration";
    EXPECT_EQ(AvatarReport::Last().deaths.size(), 1u);
    EXPECT_EQ(PlayerController::instance(), nullptr) << "the avatar is gone";
}

TEST(AvatarSquash, TouchingOnlyTheTopDoesNotSquash) {
    SquashStage st;
    // Without the lift the top zone is the only thing left to touch.
    st.lift->SetActive(false);
    st.Spawn();
    // Pushed up against the top zone by a launch, with nothing else touching.
    Stage::Body(st.pc)->SetGravityScale(-1.0f);
    st.h.Frames(60);
    EXPECT_NEAR(Stage::ScaleY(st.pc), 0.8f, 1e-5f);
    EXPECT_TRUE(AvatarReport::Last().deaths.empty());
}

TEST(AvatarSquash, SlippingOutSidewaysRegainsFullHeightAtOnce) {
    SquashStage st;
    st.Spawn();
    st.h.Frames(2);
    // Stops at half scale or just under, still above the 0.3 where the avatar dies, so there is a
    // squash left to undo.
    while (Stage::ScaleY(st.pc) > 0.5f) {
        st.Raise(1.2f / 60.0f);
        st.h.Frames(1);
        ASSERT_FALSE(PlayerDeath::IsDie());
    }
    // Out past the lift's end, where nothing is near above or below.
    Vec3 p = st.pc->transform()->position();
    // The lift ends at x = 2 but the top zone reaches x = 6, so moving sideways is not enough; the
    // 1-unit drop clears the zone as well.
    st.pc->transform()->SetPosition({4.0f, p.y - 1.0f, 0.0f});
    st.h.Frames(2);
    EXPECT_NEAR(Stage::ScaleY(st.pc), 0.8f, 1e-5f);
    EXPECT_TRUE(AvatarReport::Last().deaths.empty());
}

// Counts the deaths the bottom zone hands out.
class DieProbe : public Component, public IDie {
  public:
    int calls = 0;
    // Only counts, so the report expected for the Player case has to come from the zone's side.
    void Die(bool) override { ++calls; }
};

TEST(AvatarFall, TheBottomZoneKillsOnlyWhatIsTaggedPlayer) {
    struct Case {
        const char* tag;
        int expectedDies;
        size_t expectedReports;
    };
    // The faller's layer is Player in each case, which leaves the tag as the only difference.
    for (const Case& k :
         {Case{"Untagged", 0, 0}, Case{"DeathTrigger", 0, 0}, Case{"Player", 1, 1}}) {
        // A new stage per case also resets AvatarReport, so reports do not carry over.
        Stage st;
        DieProbe* probe = nullptr;
        {
            AwakeBatch batch;
            GameObject* zone =
                st.Box("DeathBottom", {0.0f, -5.0f}, {12.0f, 1.0f}, "Default", "DeathTrigger");
            // A trigger detects the overlap without holding the body up.
            zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
            zone->AddComponent<DeathBottomTrigger>();
            GameObject* faller = st.Box("Faller", {0.0f, 0.0f}, {0.8f, 0.8f}, "Player", k.tag);
            faller->AddComponent<Rigidbody2D>();
            probe = faller->AddComponent<DieProbe>();
            batch.End();
        }
        st.h.Frames(120);
        EXPECT_EQ(probe->calls, k.expectedDies) << k.tag;
        // Stops the test on a wrong count, so the [0] below reads an entry that exists.
        ASSERT_EQ(AvatarReport::Last().deaths.size(), k.expectedReports) << k.tag;
        if (k.expectedReports) {
            EXPECT_EQ(AvatarReport::Last().deaths[0], "Bottom_Death");
        }
    }
}

TEST(AvatarFall, TheRealAvatarFallingOutDiesOnceAndIsHandedOverAfterTheEffect) {
    Stage st;
    DeathCounter dc;
    {
        AwakeBatch batch;
        GameObject* zone =
            st.Box("DeathBottom", {0.0f, -5.0f}, {12.0f, 1.0f}, "Default", "DeathTrigger");
        zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
        zone->AddComponent<DeathBottomTrigger>();
        batch.End();
    }
    PlayerController* pc = st.Avatar({0.0f, 0.0f});
    st.h.Frames(60);
    ASSERT_TRUE(PlayerDeath::IsDie());
    GameObject* fx = st.h.engine().Find("DeathEffect");
    ASSERT_NE(fx, nullptr) << "the death effect plays";
    EXPECT_NEAR(fx->transform()->position().x, 0.0f, 1e-4f);
    // The zone's top is at -4.5 and the avatar is 0.4 from centre to feet, so contact begins with
    // its centre near -4.1.
    EXPECT_LT(fx->transform()->position().y, -3.5f) << "where the avatar died, in the zone";
    EXPECT_GT(fx->GetComponent<ParticleBurst>()->liveCount(), 0);
    // pc can still be read here because the avatar outlives its death until the effect ends.
    EXPECT_FALSE(pc->enabled()) << "no more steering or jumping";
    EXPECT_FALSE(pc->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(dc.deaths, 0);
    st.h.Seconds(1.2);
    EXPECT_EQ(dc.deaths, 1);
    EXPECT_EQ(AvatarReport::Last().deaths, std::vector<std::string>{"Bottom_Death"});
}

TEST(PutInPlace, SnapsTheColliderEdgeToTheViewEdge) {
    struct Case {
        PutInPlace::ETypePut type;
        float height, offset, scaleY;
        bool removeCollider;
        float edge;  // the collider's top (Top) or bottom (Bottom) in world y
    };
    // Equals the stage camera's orthographicSize; with the camera at y = 0 the view runs from -s
    // to s.
    const float s = 8.8888889f;
    const Case cases[] = {
        {PutInPlace::ETypePut::Top, 0.5f, 0.0f, 1.0f, false, s},
        {PutInPlace::ETypePut::Top, 1.0f, 0.3f, 2.0f, true, s},
        {PutInPlace::ETypePut::Bottom, 1.2f, 0.0f, 1.0f, false, -s},
        {PutInPlace::ETypePut::Bottom, 2.0f, -0.25f, 0.5f, true, -s},
    };
    for (const Case& k : cases) {
        Stage st;
        GameObject* o = nullptr;
        {
            AwakeBatch batch;
            o = st.h.scene().CreateObject("Zone");
            o->transform()->SetPosition({1.5f, 3.0f, 0.0f});
            o->transform()->SetLocalScale({1.0f, k.scaleY, 1.0f});
            o->AddComponent<BoxCollider2D>(Vec2{4.0f, k.height}, Vec2{0.0f, k.offset});
            o->AddComponent<PutInPlace>(k.type, k.removeCollider);
            batch.End();
        }
        st.h.Frames(1);
        // Worked out from the case's numbers because the collider may already be removed. Offset
        // and height are local, so both scale: for height 1, offset 0.3 and scale 2, the object
        // must sit at 8.889 - 1 - 0.6 = 7.289 for its top edge to meet the view's.
        const float centre = o->transform()->position().y + k.offset * k.scaleY;
        const float half = k.height * k.scaleY * 0.5f;
        const float edge = k.type == PutInPlace::ETypePut::Top ? centre + half : centre - half;
        EXPECT_NEAR(edge, k.edge, 1e-4f);
        EXPECT_FLOAT_EQ(o->transform()->position().x, 1.5f);
        EXPECT_EQ(o->GetComponent<PutInPlace>(), nullptr) << "removes itself";
        EXPECT_EQ(o->GetComponent<BoxCollider2D>() == nullptr, k.removeCollider);
    }
}

}  // namespace
}  // namespace bw::test
