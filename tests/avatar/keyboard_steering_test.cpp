// A held steering key is a finger down for the slow motion, through the window's own events.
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

// The avatar bouncing on a wide floor under the round's slow-motion overlay, fed by SDL events.
struct KeyStage {
    SdlEvents sdl;
    Stage st;
    PlayerController* avatar = nullptr;

    KeyStage() {
        BuildPauseOverlay(st.h.scene());
        st.Box("Floor", {0.0f, -2.25f}, {12.0f, 0.5f}, "Platform");
        avatar = st.Avatar({-4.0f, -1.0f});
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            SdlEvents::Pump();
            st.h.Frames(1);
        }
    }
    float X() const { return Stage::X(avatar); }
    static float KeySpeed() {
        return Resources::Load<PlayerData>("PlayerData")->playerMove.keySpeed;
    }
};

TEST(KeyboardSlowMotion, AHeldArrowAfterAMouseReleaseMovesAtFullSpeed) {
    struct Case {
        const char* label;
        SDL_Scancode key;
        float sign;
    } cases[] = {{"Right", SDL_SCANCODE_RIGHT, 1.0f}, {"D", SDL_SCANCODE_D, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KeyStage s;
        // A click switches the slow motion on; with nothing held the round sinks to the crawl.
        s.sdl.Click(100, 500);
        s.Frames(90);
        ASSERT_FLOAT_EQ(Time::timeScale(), PauseController::kMinTime);

        s.sdl.Key(c.key, true);
        s.Frames(30);  // back to full speed in under half a second
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a held steering key is a finger down";
        const float from = s.X();
        s.Frames(30);
        const float fullSpeed = KeyStage::KeySpeed() * 0.5f;
        EXPECT_NEAR((s.X() - from) * c.sign, fullSpeed, fullSpeed * 0.1f)
            << "half a second of full speed, not the crawl's twentieth of it";
        s.sdl.Key(c.key, false);
        s.Frames(60);
        EXPECT_LT(Time::timeScale(), 0.1f) << "let go, the round slows again";
    }
}

TEST(KeyboardSlowMotion, LettingGoOfAKeySwitchesTheSlowMotionOnWithoutAPointer) {
    KeyStage s;
    auto* pause = FindObjectOfType<PauseController>(true);
    ASSERT_NE(pause, nullptr);
    s.sdl.Key(SDL_SCANCODE_LEFT, true);
    s.Frames(20);
    EXPECT_FALSE(pause->isActiveAndEnabled()) << "held: nothing lifted yet";
    s.sdl.Key(SDL_SCANCODE_LEFT, false);
    s.Frames(1);
    EXPECT_TRUE(pause->isActiveAndEnabled());
    s.Frames(60);
    EXPECT_LT(Time::timeScale(), 0.1f);
    EXPECT_TRUE(pause->pauseUsed()) << "a keyboard round that slows down has used the pause";
}

}  // namespace
}  // namespace bw::test
