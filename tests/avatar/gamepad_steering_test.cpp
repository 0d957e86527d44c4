// A game controller steers the avatar through SDL's controller events: the d-pad at the key
// speed, the left stick in proportion to its tilt, and the stick let go is a lift for the slow
// motion, as a released steering key is.
#include <gtest/gtest.h>

#include "Stage.h"
#include "avatar/PauseController.h"
#include "avatar/PlayerData.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "scenes/RoundHud.h"
#include "support/SdlEvents.h"

namespace bw::test {
namespace {

constexpr int kPad = 50;

// The avatar bouncing on a wide floor under the round's slow-motion overlay.
struct PadStage {
    SdlEvents sdl;
    Stage st;
    PlayerController* avatar = nullptr;

    PadStage() {
        BuildPauseOverlay(st.h.scene());
        st.Box("Floor", {0.0f, -2.25f}, {12.0f, 0.5f}, "Platform");
        avatar = st.Avatar({0.0f, -1.0f});
        Frames(2);
    }
    ~PadStage() {
        SdlEvents::PadRemoved(kPad);
        SdlEvents::Pump();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            SdlEvents::Pump();
            st.h.Frames(1);
        }
    }
    float X() const { return Stage::X(avatar); }
    // How far the avatar goes in half a second of this input, held from the start.
    template <class Press, class Release>
    float HalfSecondOf(Press press, Release release) {
        press();
        Frames(1);
        const float from = X();
        Frames(30);
        const float moved = X() - from;
        release();
        Frames(1);
        return moved;
    }
    static float KeySpeed() {
        return Resources::Load<PlayerData>("PlayerData")->playerMove.keySpeed;
    }
};

void Stick(float tilt) {
    SdlEvents::PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(tilt * 32767));
}

TEST(GamepadSteering, TheDpadAndTheStickMoveTheAvatar) {
    const float halfSecond = PadStage::KeySpeed() * 0.5f;
    const float dz = Input::kStickDeadZone;
    const struct Case {
        const char* label;
        SDL_GameControllerButton dpad;  // or the stick, with INVALID
        float tilt;
        float expected;  // distance in half a second, signed
    } cases[] = {
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0.0f, -halfSecond},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0.0f, halfSecond},
        {"stick full right", SDL_CONTROLLER_BUTTON_INVALID, 1.0f, halfSecond},
        {"stick half over left", SDL_CONTROLLER_BUTTON_INVALID, -(dz + (1.0f - dz) * 0.5f),
         -halfSecond * 0.5f},
        {"stick resting in its dead zone", SDL_CONTROLLER_BUTTON_INVALID, dz * 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PadStage s;
        const bool dpad = c.dpad != SDL_CONTROLLER_BUTTON_INVALID;
        const float moved =
            s.HalfSecondOf([&] { dpad ? SdlEvents::PadButton(kPad, c.dpad, true) : Stick(c.tilt); },
                           [&] { dpad ? SdlEvents::PadButton(kPad, c.dpad, false) : Stick(0.0f); });
        EXPECT_NEAR(moved, c.expected, halfSecond * 0.1f + 0.01f);
    }
}

TEST(GamepadSteering, LettingTheStickGoSlowsTheRoundAndPushingItSpeedsItUp) {
    PadStage s;
    auto* pause = FindObjectOfType<PauseController>(true);
    ASSERT_NE(pause, nullptr);
    Stick(-0.9f);
    s.Frames(20);
    EXPECT_FALSE(pause->isActiveAndEnabled()) << "steering: nothing lifted yet";
    Stick(0.0f);
    s.Frames(1);
    EXPECT_TRUE(pause->isActiveAndEnabled());
    s.Frames(60);
    EXPECT_LT(Time::timeScale(), 0.1f);
    Stick(0.9f);
    s.Frames(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a tilted stick is a finger down";
}

}  // namespace
}  // namespace bw::test
