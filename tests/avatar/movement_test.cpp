// Steering and bouncing of the avatar, on hand-built stages and in the real round.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Stage.h"
#include "avatar/PlayerData.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "round/AContent.h"

namespace bw::test {
namespace {

// A platform top at y = 0: a 0.5-high strip centred at -0.25.
constexpr float kFloorTop = 0.0f;

struct Counters {
    int jumps = 0, touches = 0, starts = 0;
    ListenerToken j, t, s;
    Counters() {
        j = PlayerController::OnJump.Subscribe([this] { ++jumps; });
        t = PlayerController::OnTouch.Subscribe([this](AContent*) { ++touches; });
        s = PlayerController::OnStartPlayer.Subscribe([this] { ++starts; });
    }
    ~Counters() {
        PlayerController::OnJump.Unsubscribe(j);
        PlayerController::OnTouch.Unsubscribe(t);
        PlayerController::OnStartPlayer.Unsubscribe(s);
    }
};

TEST(AvatarBounce, OffANonItemSurfaceLaunchesButRaisesNothing) {
    Stage st;
    Counters c;
    st.Box("Floor", {0.0f, kFloorTop - 0.25f}, {10.0f, 0.5f}, "Platform");
    PlayerController* pc = st.Avatar({0.0f, 3.0f});
    float peak = -1e9f;
    float landedAt = -1.0f;
    for (int f = 0; f < 180; ++f) {
        st.h.Frames(1);
        if (pc->bounces() > 0 && landedAt < 0.0f) landedAt = static_cast<float>(Time::time());
        if (pc->bounces() == 1) peak = std::max(peak, pc->transform()->position().y);
    }
    EXPECT_EQ(c.starts, 1);
    ASSERT_GE(pc->bounces(), 2) << "the avatar keeps bouncing on the floor";
    EXPECT_EQ(c.jumps, 0);
    EXPECT_EQ(c.touches, 0);
    EXPECT_EQ(AvatarReport::Last().jumps, 0);
    // One bounce clears about one bubble height (feet from 0 to the peak).
    const float clearance = peak - 0.4f - kFloorTop;
    EXPECT_GT(clearance, 1.5f);
    EXPECT_LT(clearance, 2.5f);
}

TEST(AvatarBounce, OnlyWhileFallingOrAtRest) {
    struct Case {
        float vy;
        bool bounces;
    };
    for (const Case& k : {Case{3.0f, false}, Case{0.0f, true}, Case{-3.0f, true}}) {
        Stage st;
        st.Box("Floor", {0.0f, kFloorTop - 0.25f}, {10.0f, 0.5f}, "Platform");
        PlayerController* pc = st.Avatar({0.0f, kFloorTop + 0.42f});
        // Gravity off so the case's velocity holds through the check.
        Stage::Body(pc)->SetGravityScale(0.0f);
        Stage::Body(pc)->SetVelocity({0.0f, k.vy});
        st.h.Frames(1);
        EXPECT_EQ(pc->bounces() > 0, k.bounces) << "vy " << k.vy;
    }
}

// The bounce follows the downward sweep's verdict exactly, whatever lies near the feet: level
// strips just within and just beyond reach, a strip only under the detector's edge, a slope,
// a wall beside the avatar, and something far below.
TEST(AvatarBounce, FollowsTheSweepForEverySurfaceNearTheFeet) {
    struct Case {
        const char* what;
        Vec2 centre, size;
        float angle;  // degrees about z
    };
    const float feet = -0.4f;  // the avatar's centre stays at 0, its feet 0.4 below
    const Case cases[] = {
        {"resting on it", {0.0f, feet - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"0.03 below", {0.0f, feet - 0.03f - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"0.055 below", {0.0f, feet - 0.055f - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"0.065 below", {0.0f, feet - 0.065f - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"0.1 below", {0.0f, feet - 0.1f - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"0.45 below", {0.0f, feet - 0.45f - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"1.5 below", {0.0f, feet - 1.5f - 0.25f}, {10.0f, 0.5f}, 0.0f},
        {"under the detector's edge", {2.0f + 0.29f, feet - 0.02f - 0.25f}, {4.0f, 0.5f}, 0.0f},
        {"beside the detector's edge", {2.0f + 0.31f, feet - 0.02f - 0.25f}, {4.0f, 0.5f}, 0.0f},
        {"a slope", {0.0f, feet - 0.3f}, {10.0f, 0.5f}, 5.0f},
        {"a wall beside", {0.45f, 0.0f}, {0.1f, 3.0f}, 0.0f},
    };
    int bounced = 0, stayed = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Stage st;
        GameObject* surface = st.Box("Surface", k.centre, k.size, "Platform");
        surface->transform()->SetEulerAngles({0.0f, 0.0f, k.angle});
        PlayerController* pc = st.Avatar({0.0f, 0.0f});
        Stage::Body(pc)->SetGravityScale(0.0f);
        st.h.Frames(1);  // Start, and the first check
        // Held in place, so every check sees the surface where the case put it.
        const int before = pc->bounces();
        Stage::Body(pc)->SetVelocity({0.0f, 0.0f});
        pc->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        st.h.Frames(1);
        const Vec2 origin = pc->collider()->bounds().center;
        const float contact = pc->transform()->localScale().y * 0.5f + 0.01f;
        const RaycastHit2D hit =
            Physics2D::BoxCast(origin, {pc->_sizeDetectJump, 0.1f}, 0.0f, {0.0f, -1.0f}, 2.0f,
                               PhysicsLayers::MaskOf(PhysicsLayers::NameToLayer("Platform")));
        const bool sweepFinds = hit && hit.distance <= contact;
        EXPECT_EQ(pc->bounces() > before, sweepFinds) << "sweep distance " << hit.distance;
        (sweepFinds ? bounced : stayed) += 1;
    }
    // The table holds both verdicts, several times each.
    EXPECT_GE(bounced, 3);
    EXPECT_GE(stayed, 3);
}

TEST(AvatarBounce, NotWhileSquashed) {
    Stage st;
    st.Box("Floor", {0.0f, -0.25f}, {10.0f, 0.5f}, "Platform");
    // A ceiling 0.6 above the floor: the 0.8-high avatar is pressed to fit.
    st.Box("Top", {0.0f, 0.6f + 0.25f}, {10.0f, 0.5f}, "DeathTrigger", "DeathTrigger");
    PlayerController* pc = st.Avatar({0.0f, 0.3f});
    st.h.Frames(30);
    EXPECT_LT(Stage::ScaleY(pc), pc->startScaleY());
    EXPECT_EQ(pc->bounces(), 0);
}

// Drags on a wide floor with gravity off, so only steering moves the avatar.
struct SteerStage : Stage {
    PlayerController* pc;
    explicit SteerStage(float speed) {
        Resources::Load<PlayerData>("PlayerData")->playerMove.speed = speed;
        Box("Floor", {0.0f, -5.25f}, {10.0f, 0.5f}, "Platform");
        pc = Avatar({0.0f, 0.0f});
        Body(pc)->SetGravityScale(0.0f);
        h.Frames(1);
    }
};

TEST(AvatarSteering, FollowsTheDragByTheBlendFactor) {
    struct Case {
        float speed;
        float afterOneFrame;  // of a 2-unit drag
        float afterTwoFrames;
    };
    for (const Case& k :
         {Case{1.0f, 2.0f, 2.0f}, Case{0.2f, 0.4f, 0.72f}, Case{3.0f, 2.0f, 2.0f}}) {
        SteerStage st(k.speed);
        Input::FeedPointerDown({ScreenX(-3.0f), 500.0f});
        st.h.Frames(1);
        EXPECT_NEAR(Stage::X(st.pc), 0.0f, 1e-4f) << "pressing alone does not move it";
        Input::FeedPointerMove({ScreenX(-1.0f), 500.0f});
        st.h.Frames(1);
        EXPECT_NEAR(Stage::X(st.pc), k.afterOneFrame, 1e-3f) << "speed " << k.speed;
        st.h.Frames(1);
        EXPECT_NEAR(Stage::X(st.pc), k.afterTwoFrames, 1e-3f) << "speed " << k.speed;
    }
}

TEST(AvatarSteering, IsRelativeAndReanchorsOnEveryPress) {
    SteerStage st(1.0f);
    Input::FeedPointerDown({ScreenX(0.0f), 500.0f});
    st.h.Frames(1);
    Input::FeedPointerMove({ScreenX(1.5f), 500.0f});
    st.h.Frames(1);
    ASSERT_NEAR(Stage::X(st.pc), 1.5f, 1e-3f);
    // Lift, put the finger down far away: the avatar stays.
    Input::FeedPointerUp({ScreenX(1.5f), 500.0f});
    st.h.Frames(1);
    Input::FeedPointerDown({ScreenX(-4.0f), 500.0f});
    st.h.Frames(2);
    EXPECT_NEAR(Stage::X(st.pc), 1.5f, 1e-3f);
    Input::FeedPointerMove({ScreenX(-3.0f), 500.0f});
    st.h.Frames(1);
    EXPECT_NEAR(Stage::X(st.pc), 2.5f, 1e-3f) << "moves by the finger's movement since the press";
}

TEST(AvatarSteering, TurningSteeringBackOnWhileHeldDoesNotJump) {
    SteerStage st(1.0f);
    Input::FeedPointerDown({ScreenX(0.0f), 500.0f});
    st.h.Frames(1);
    st.pc->SetIsMove(false);
    Input::FeedPointerMove({ScreenX(3.0f), 500.0f});
    st.h.Frames(2);
    EXPECT_NEAR(Stage::X(st.pc), 0.0f, 1e-3f) << "no steering while off";
    st.pc->SetIsMove(true);
    st.h.Frames(2);
    EXPECT_NEAR(Stage::X(st.pc), 0.0f, 1e-3f) << "re-anchored where the finger is";
    Input::FeedPointerMove({ScreenX(2.0f), 500.0f});
    st.h.Frames(1);
    EXPECT_NEAR(Stage::X(st.pc), -1.0f, 1e-3f);
}

TEST(AvatarSteering, NeverLeavesTheClamp) {
    SteerStage st(1.0f);
    ASSERT_NEAR(st.pc->clampX(), 5.0f - 0.4f, 1e-3f) << "the edge stops at the screen side";
    Input::FeedPointerDown({ScreenX(0.0f), 500.0f});
    st.h.Frames(1);
    for (float to : {30.0f, -30.0f}) {
        Input::FeedPointerMove({ScreenX(to), 500.0f});
        for (int f = 0; f < 20; ++f) {
            st.h.Frames(1);
            ASSERT_LE(std::abs(Stage::X(st.pc)), st.pc->clampX() + 1e-4f);
        }
        EXPECT_NEAR(std::abs(Stage::X(st.pc)), st.pc->clampX(), 1e-4f);
    }
    // The keys steer too, and stop at the same clamp.
    Input::FeedPointerUp({ScreenX(0.0f), 500.0f});
    Input::FeedKey(Key::Right, true);
    st.h.Frames(120);
    Input::FeedKey(Key::Right, false);
    EXPECT_NEAR(Stage::X(st.pc), st.pc->clampX(), 1e-4f);
}

// The real round: the avatar falls onto the feed and bounces on the items with no input.
TEST(AvatarTouch, CoolDownKeepsTouchesApartAndRunsOnScaledTime) {
    struct Case {
        float minPeriodTouch;
        bool everyJumpTouches;
    };
    for (const Case& k : {Case{0.3f, true}, Case{2.5f, false}}) {
        Harness h;
        Resources::Load<PlayerData>("PlayerData")->minPeriodTouch = k.minPeriodTouch;
        std::vector<double> touches;
        int jumps = 0;
        auto jt = PlayerController::OnJump.Subscribe([&] { ++jumps; });
        auto tt = PlayerController::OnTouch.Subscribe([&](AContent* item) {
            EXPECT_NE(item, nullptr);
            touches.push_back(Time::time());
        });
        h.Load(2);
        h.Seconds(8.0);
        PlayerController::OnJump.Unsubscribe(jt);
        PlayerController::OnTouch.Unsubscribe(tt);
        ASSERT_GE(jumps, 3) << "cool-down " << k.minPeriodTouch;
        EXPECT_EQ(AvatarReport::Last().jumps, jumps);
        EXPECT_EQ(AvatarReport::Last().touches, static_cast<int>(touches.size()));
        EXPECT_EQ(static_cast<int>(touches.size()) == jumps, k.everyJumpTouches);
        for (size_t i = 1; i < touches.size(); ++i)
            EXPECT_GE(touches[i] - touches[i - 1], k.minPeriodTouch - 1e-6);

        // Paused, the cool-down does not run.
        PlayerController* pc = PlayerController::instance();
        ASSERT_NE(pc, nullptr);
        Time::SetTimeScale(0.0f);
        const float before = pc->curPeriodTouch();
        h.Frames(30);
        EXPECT_EQ(pc->curPeriodTouch(), before);
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace bw::test
