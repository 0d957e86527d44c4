// The small round-scene parts: the one-way platform, the mirroring and the steady rise.
#include <gtest/gtest.h>

#include "Stage.h"
#include "avatar/CheckPlayer.h"
#include "avatar/SimpleMoveUp.h"
#include "avatar/Weight.h"
#include "platform/core/Time.h"

namespace bw::test {
namespace {

TEST(CheckPlayer, HoldsTheAvatarOnlyWhileItsCentreIsAboveAndStaysOffUntilReenabled) {
    Stage st;
    GameObject* ledge = nullptr;
    {
        AwakeBatch batch;
        // The ledge is 0.5 high and centred at -0.25, so its top lies at y = 0. The heights 2.0
        // and -0.1 used below are therefore just a matter of sign.
        ledge = st.Box("Ledge", {0.0f, -0.25f}, {3.0f, 0.5f}, "Platform");
        ledge->AddComponent<CheckPlayer>();
        batch.End();
    }
    auto* box = ledge->GetComponent<BoxCollider2D>();
    auto* check = ledge->GetComponent<CheckPlayer>();
    PlayerController* pc = st.Avatar({0.0f, 2.0f});
    // Without gravity the avatar stays at the height each step gives it.
    Stage::Body(pc)->SetGravityScale(0.0f);
    // Moved by hand through the ledge: only the rule is under test, not the collision.
    pc->gameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
    st.h.Frames(3);
    EXPECT_TRUE(box->enabled()) << "centre above the top";
    pc->transform()->SetPosition({0.0f, -0.1f, 0.0f});
    st.h.Frames(1);
    EXPECT_FALSE(box->enabled()) << "centre below the top";
    pc->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    st.h.Frames(3);
    EXPECT_FALSE(box->enabled()) << "stays off";
    // The avatar is above the ledge again, yet only this off and on brings the box back. It is
    // checked without a frame, so enabling does it directly.
    check->SetEnabled(false);
    check->SetEnabled(true);
    EXPECT_TRUE(box->enabled());
}

TEST(Weight, MirrorsOnlyLeftSideElements) {
    struct Case {
        float x;
        float yaw;
    };
    // The element at exactly 0 is the boundary: it counts as not left and keeps its yaw of 0.
    for (const Case& k : {Case{-2.0f, 180.0f}, Case{2.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        Stage st;
        GameObject* o = nullptr;
        {
            AwakeBatch batch;
            o = st.h.scene().CreateObject("Element");
            // Placed before Weight is added, so the component never sees the default x of 0, which
            // would not be mirrored.
            o->transform()->SetPosition({k.x, 1.0f, 0.0f});
            o->AddComponent<Weight>();
            batch.End();
        }
        st.h.Frames(1);
        EXPECT_FLOAT_EQ(o->transform()->localEulerAngles().y, k.yaw) << "x " << k.x;
    }
}

TEST(SimpleMoveUp, RisesAlongItsOwnUpInScaledTime) {
    Stage st;
    GameObject* o = nullptr;
    {
        AwakeBatch batch;
        o = st.h.scene().CreateObject("Riser");
        // Turning the object tells its own up from the world's: a rise along world y would fail
        // both checks below.
        o->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // up points to -x
        o->AddComponent<SimpleMoveUp>(3);
        batch.End();
    }
    st.h.Frames(1);
    // Taken after the first frame, so only the next 60 count: one second at speed 3 gives 3 units.
    const Vec3 start = o->transform()->position();
    st.h.Frames(60);
    EXPECT_NEAR(o->transform()->position().x - start.x, -3.0f, 1e-3f);
    EXPECT_NEAR(o->transform()->position().y - start.y, 0.0f, 1e-3f);
    Time::SetTimeScale(0.0f);
    const Vec3 frozen = o->transform()->position();
    // Half a second of frames would add 1.5 units if the rise ignored the time scale.
    st.h.Frames(30);
    EXPECT_NEAR(o->transform()->position().x, frozen.x, 1e-6f);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace bw::test
