// A whole session played from the keyboard alone, through the game's own frame loop and event
// pump: consent, start, a round with a pause, the second chance and its advert, the result,
// and back to the start screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Options.h"
#include "avatar/SecondChance.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "scoring/RoundReport.h"
#include "shell/LoadScene.h"
#include "shell/PausePanel.h"
#include "shell/ads/AdMobManager.h"
#include "support/SdlEvents.h"

namespace bw {
namespace {

using test::SdlEvents;

int SceneNow() {
    Engine* engine = Engine::Current();
    return engine && engine->activeScene() ? engine->activeScene()->buildIndex() : -1;
}

class KeyboardPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("bw-keys-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AdMobManager::ForgetForTests();
        Input::Reset();  // a quit asked by an earlier run in this process
    }
    void TearDown() override {
        AdMobManager::ForgetForTests();
        Input::Reset();
        std::filesystem::remove_all(dir);
    }
    Options Headless(double seconds) const {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.seedGiven = true;
        o.seconds = seconds;
        o.adDelay = 0.5f;
        o.adVideo = 2.0f;
        o.dataDir = (dir / "data").string();
        o.skipTutorial = true;  // the campaign from the first screen
        return o;
    }
    std::filesystem::path dir;
};

// Plays as a keyboard-only player would: Enter on each screen's main button, Esc to pause a
// round and Enter to resume it, the arrows to steer, Enter on the second chance and on the
// advert once its close button is lit.
struct KeyboardPlayer {
    std::vector<int> scenes;
    int sceneFrames = 0;
    bool pausedSeen = false;
    bool resumedSeen = false;
    int frozenFrames = 0;  // frames the round spent paused with time stopped
    int enterOnUnlitAdvert = 0;
    int advertsClosed = 0;
    bool offerTaken = false;
    bool done = false;

    void operator()(int64_t) {
        const int scene = SceneNow();
        if (scenes.empty() || scenes.back() != scene) {
            scenes.push_back(scene);
            sceneFrames = 0;
        }
        ++sceneFrames;

        AdScreenInfo info;
        if (AdNetwork::Current().ScreenShown(&info)) {
            // A player presses Enter early once; only the lit button closes it.
            if (!info.closeEnabled && enterOnUnlitAdvert == 0) {
                ++enterOnUnlitAdvert;
                SdlEvents::Tap(SDL_SCANCODE_RETURN);
            } else if (info.closeEnabled) {
                ++advertsClosed;
                SdlEvents::Tap(SDL_SCANCODE_RETURN);
            }
            return;
        }
        const bool paced = sceneFrames % 30 == 0;
        switch (scene) {
            case kScenePreload:
                if (paced) SdlEvents::Tap(SDL_SCANCODE_RETURN);  // the consent's Accept
                break;
            case kSceneStart:
                if (scenes.size() > 3) {
                    done = true;
                    Input::FeedQuit();
                } else if (paced) {
                    SdlEvents::Tap(SDL_SCANCODE_RETURN);
                }
                break;
            case 2:
                Round();
                break;
            case kSceneResult:
                if (paced) SdlEvents::Tap(SDL_SCANCODE_RETURN);
                break;
            default:
                break;
        }
    }

    void Round() {
        PausePanel* pause = FindObjectOfType<PausePanel>();
        if (pause && pause->isOpen() && Time::timeScale() == 0.0f) ++frozenFrames;
        if (sceneFrames == 60) SdlEvents::Tap(SDL_SCANCODE_ESCAPE);
        if (sceneFrames == 62) pausedSeen = pause && pause->isOpen() && GamePause::IsPaused();
        if (sceneFrames == 120) SdlEvents::Tap(SDL_SCANCODE_RETURN);
        if (sceneFrames == 122) resumedSeen = pause && !pause->isOpen();
        // Then steers from side to side, a key always held: full speed, no slow motion.
        if (sceneFrames >= 130 && (sceneFrames - 130) % 60 == 0) {
            const bool right = (sceneFrames - 130) % 120 == 0;
            SdlEvents::Key(right ? SDL_SCANCODE_A : SDL_SCANCODE_RIGHT, false);
            SdlEvents::Key(right ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_A, true);
        }
        const SecondChance* offer = FindObjectOfType<SecondChance>();
        if (offer && offer->isOpen() && !offerTaken) {
            offerTaken = true;
            SdlEvents::Tap(SDL_SCANCODE_RETURN);
        }
    }
};

TEST_F(KeyboardPlay, AWholeSessionWithoutThePointer) {
    KeyboardPlayer player;
    Application app(Headless(300.0));
    app.beforeEvents = [&player](int64_t frame) { player(frame); };
    ASSERT_EQ(app.Run(), 0);

    EXPECT_TRUE(player.done) << "back on the start screen after the result";
    const std::vector<int> flow{kScenePreload, kSceneStart, 2, kSceneResult, kSceneStart};
    EXPECT_EQ(player.scenes, flow);
    EXPECT_TRUE(player.pausedSeen) << "Esc paused the round";
    EXPECT_GT(player.frozenFrames, 50) << "the round stood still while paused";
    EXPECT_TRUE(player.resumedSeen) << "Enter resumed it";
    EXPECT_TRUE(player.offerTaken) << "the second chance was offered and taken with Enter";
    EXPECT_EQ(player.enterOnUnlitAdvert, 1);
    EXPECT_GE(player.advertsClosed, 1) << "Enter closed the lit advert";
    EXPECT_STREQ(RoundReport::Last().secondChance, "taken");
}

// While the game is paused the advert network's clocks stand still: a rewarded video asked
// for at start-up loads only once the round runs again.
TEST_F(KeyboardPlay, ThePauseHoldsTheAdvertLoad) {
    Options o = Headless(12.0);
    o.scene = 2;
    o.adDelay = 2.0f;
    bool readyWhilePaused = false;
    bool pausedLong = false;
    int readyAt = -1;
    Application app(o);
    app.beforeEvents = [&](int64_t frame) {
        if (frame == 2) SdlEvents::Tap(SDL_SCANCODE_ESCAPE);
        if (frame > 3 && frame < 400) {
            readyWhilePaused = readyWhilePaused || AdMobManager::RewardedIsReady();
            pausedLong = GamePause::IsPaused();
        }
        if (frame == 400) SdlEvents::Tap(SDL_SCANCODE_ESCAPE);
        if (frame > 400 && readyAt < 0 && AdMobManager::RewardedIsReady())
            readyAt = static_cast<int>(frame);
    };
    ASSERT_EQ(app.Run(), 0);
    EXPECT_TRUE(pausedLong) << "paused for more than six seconds";
    EXPECT_FALSE(readyWhilePaused) << "a two-second load never finished while paused";
    ASSERT_GT(readyAt, 400) << "it loads once the game runs again";
    EXPECT_LT(readyAt, 400 + 2 * 60 + 10);
}

}  // namespace
}  // namespace bw
