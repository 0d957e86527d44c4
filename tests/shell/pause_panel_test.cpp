// The round's pause: Esc or the window going out of sight freezes the real round scene under
// the pause panel, driven through the window's own events.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "achievements/Achievements.h"
#include "avatar/PauseController.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "avatar/SecondChance.h"
#include "characters/OpponentController.h"
#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "round/FeedReport.h"
#include "round/LevelController.h"
#include "scoring/BossShower.h"
#include "shell/LoadScene.h"
#include "shell/PausePanel.h"
#include "shell/ads/AdMobManager.h"
#include "support/Harness.h"
#include "support/Pixels.h"
#include "support/ScriptedAdNetwork.h"
#include "support/SdlEvents.h"

namespace bw::test {
namespace {

using Kind = ScriptedAdNetwork::Kind;

// Where the panel's buttons sit on the 540×960 viewport (the card is centred; see PauseMenu).
constexpr int kResumeX = 270, kResumeY = 524;
constexpr int kBackX = 270, kBackY = 619;

// What moves while a round runs: the clock, the feed, the boosts and both like streams.
struct Motion {
    // Fields whose source object is not in the scene keep these zeros, so two snapshots stay
    // comparable even before a match or a level exists.
    double time = 0.0;
    double feedSeconds = 0.0;
    float feedY = 0.0f;
    int created = 0;
    int boosts = 0;
    int opponentLikes = 0;
    int guestMarks = 0;

    // Takes one snapshot from the live objects and the static reports. Tests compare two of them
    // to tell a running round from a frozen one.
    static Motion Now() {
        Motion m;
        m.time = Time::time();
        const FeedReport& feed = FeedReport::Last();
        m.feedSeconds = feed.seconds;
        // Messages and stickers are added up, so either kind appearing counts as the feed moving.
        m.created = feed.createdMessages + feed.createdStickers;
        m.boosts = feed.boosts;
        if (auto* level = FindObjectOfType<LevelController>())
            m.feedY = level->transform()->position().y;
        if (auto* match = FindObjectOfType<OpponentController>(); match && match->opponent())
            m.opponentLikes = match->opponent()->score.like;
        m.guestMarks = GuestReport::Last().likes + GuestReport::Last().dislikes;
        return m;
    }
    // Compares each field exactly, floats included. A frozen round must not drift at all, so no
    // tolerance is wanted.
    bool operator==(const Motion&) const = default;
};

// Plays the real round scene with scripted adverts. Tests queue window events through sdl and then
// call Step, which delivers them; panel is valid only after StartRound.
class PauseRound : public ::testing::Test {
  protected:
    void SetUp() override {
        AdMobManager::ForgetForTests();
        network = ScriptedAdNetwork::Install();
    }
    void TearDown() override {
        // This runs before the members are destroyed, so the scripted network is taken out while
        // the harness is still alive.
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
    }
    // The order matters: the advert service exists and has run a frame before the network reports
    // a loaded advert, and that report comes before the round scene loads. Only the second-chance
    // test asks for it.
    void StartRound(bool advertReady = false) {
        AdMobManager::CreateService(false);
        h.Frames(1);
        if (advertReady) network->FireLoaded(Kind::Rewarded);
        h.Load(2);
        Step(1);
        panel = FindObjectOfType<PausePanel>();
        ASSERT_NE(panel, nullptr);
    }
    // One frame of the application: the window's events, then the engine.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Pumping first means that an event queued before Step is seen by the engine in the
            // same step, so a single Step(1) is enough for a key to act.
            SdlEvents::Pump();
            h.Frames(1);
        }
    }
    // Checks the card on screen, while panel->isOpen() gives the panel's own state. The tests ask
    // both, so that the two cannot drift apart.
    bool Shown() {
        GameObject* card = h.engine().Find("PauseCard");
        return card && card->activeInHierarchy();
    }

    // Declared before the harness, so it is set up earlier and torn down later than the engine
    // that receives its events.
    SdlEvents sdl{false};
    Harness h;
    std::shared_ptr<ScriptedAdNetwork> network;
    PausePanel* panel = nullptr;
};

TEST_F(PauseRound, HiddenUntilAskedAndTheRoundRuns) {
    StartRound();
    Step(1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(panel->isOpen());
    const Motion before = Motion::Now();
    Step(120);
    // Both the clock and the feed must advance: the clock alone could run on with a stuck feed.
    EXPECT_GT(Motion::Now().time, before.time);
    EXPECT_GT(Motion::Now().feedSeconds, before.feedSeconds);
}

// The keyboard, the pointer, and a game controller (Start pauses; Start, B or A resumes).
enum class Way { Esc, Enter, Click, PadStart, PadBack, PadMain };
// The same id goes with each button event, so all of them come from one controller.
constexpr int kPad = 30;
bool ByPad(Way way) {
    return way == Way::PadStart || way == Way::PadBack || way == Way::PadMain;
}
// Press and release are queued together, so the whole tap arrives in the next Step.
void PadTap(SDL_GameControllerButton button) {
    SdlEvents::PadButton(kPad, button, true);
    SdlEvents::PadButton(kPad, button, false);
}
// Runs the test body below once per Way; the parameter selects how the panel is opened and how it
// is closed.
class PauseResume : public PauseRound, public ::testing::WithParamInterface<Way> {};

TEST_P(PauseResume, EscFreezesEverythingUntilEscEnterOrResume) {
    StartRound();
    Step(60);
    const Motion running = Motion::Now();
    Step(60);
    // Proves first that the snapshot changes in a running round. Without this, the equality check
    // during the pause would also pass for a feed that never moved.
    ASSERT_NE(Motion::Now().feedY, running.feedY) << "the feed moves while the round runs";

    // Only the device matters for opening: the three controller ways use Start and the others Esc.
    // PadBack, for example, opens with Start and closes with B.
    if (ByPad(GetParam()))
        PadTap(SDL_CONTROLLER_BUTTON_START);
    else
        sdl.Tap(SDL_SCANCODE_ESCAPE);
    Step(1);
    ASSERT_TRUE(panel->isOpen());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(GamePause::IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Taken after the step that opened the panel, so whatever that frame still moved is not
    // counted against the pause.
    const Motion paused = Motion::Now();
    Step(600);  // ten seconds with the panel up
    EXPECT_TRUE(Motion::Now() == paused) << "nothing of the round moves while paused";
    EXPECT_TRUE(panel->isOpen());

    switch (GetParam()) {
        case Way::Esc:
            sdl.Tap(SDL_SCANCODE_ESCAPE);
            break;
        case Way::Enter:
            sdl.Tap(SDL_SCANCODE_RETURN);
            break;
        case Way::Click:
            sdl.Click(kResumeX, kResumeY);
            break;
        case Way::PadStart:
            PadTap(SDL_CONTROLLER_BUTTON_START);
            break;
        case Way::PadBack:
            PadTap(SDL_CONTROLLER_BUTTON_B);
            break;
        case Way::PadMain:
            PadTap(SDL_CONTROLLER_BUTTON_A);
            break;
    }
    Step(1);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Step(30);
    // Time scale alone would not prove a resumed round, so the feed's own seconds must grow past
    // the paused snapshot.
    EXPECT_GT(Motion::Now().feedSeconds, paused.feedSeconds);
}

// The names stand in the order of the enumerators, and the cast value is the index. A new Way
// needs its name at the same position.
const char* Name(Way way) {
    const char* names[] = {"Esc", "Enter", "ResumeButton", "PadStart", "PadBack", "PadMain"};
    return names[static_cast<int>(way)];
}
// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes when
// a check fails.
void PrintTo(Way way, std::ostream* out) {
    *out << Name(way);
}
// GoogleTest accepts only unique names of letters, digits and underscores here, so the table above
// has no spaces.
std::string WayName(const ::testing::TestParamInfo<Way>& way) {
    return Name(way.param);
}
// The values are listed by hand, so a new Way is not tested until it is added here.
INSTANTIATE_TEST_SUITE_P(Pause, PauseResume,
                         ::testing::Values(Way::Esc, Way::Enter, Way::Click, Way::PadStart,
                                           Way::PadBack, Way::PadMain),
                         WayName);

TEST_F(PauseRound, TheWindowOutOfSightPauses) {
    // The event field holds a window event id or an application event type, and the window flag
    // says which, so the right cast and sender are chosen below.
    struct Case {
        const char* label;
        bool window;
        int event;
        bool pauses;
    } cases[] = {
        {"focus lost", true, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {"minimised", true, SDL_WINDOWEVENT_MINIMIZED, true},
        {"to the background", false, SDL_APP_WILLENTERBACKGROUND, true},
        {"focus gained", true, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {"restored", true, SDL_WINDOWEVENT_RESTORED, false},
    };
    StartRound();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Five running frames separate a case from the resume that ended the one before.
        Step(5);
        if (c.window)
            sdl.Window(static_cast<SDL_WindowEventID>(c.event));
        else
            sdl.App(static_cast<SDL_EventType>(c.event));
        Step(1);
        EXPECT_EQ(panel->isOpen(), c.pauses);
        EXPECT_EQ(Time::timeScale() == 0.0f, c.pauses);
        Step(5);
        EXPECT_EQ(panel->isOpen(), c.pauses) << "it stays paused until the player is back";
        // Closes the panel for the next case. Otherwise "focus gained" would find it still open
        // from "to the background" and fail.
        if (panel->isOpen()) panel->Resume();
    }
}

TEST_F(PauseRound, ThePauseWinsOverTheSlowMotionAndHandsItBack) {
    StartRound();
    // The player appears only some way into the round, so this waits up to 900 frames, about
    // fifteen seconds, and stops at the first frame that has one.
    for (int i = 0; i < 900 && !PlayerController::instance(); ++i)
        Step(1);
    ASSERT_NE(PlayerController::instance(), nullptr);
    sdl.Click(270, 800);  // lifted: the slow motion starts
    Step(30);
    auto* slow = FindObjectOfType<PauseController>();
    ASSERT_NE(slow, nullptr);
    const float crawl = Time::timeScale();
    // The range catches the scale halfway down, still falling. A value that had already settled
    // could not show whether the fall continues after the pause.
    ASSERT_LT(crawl, 0.7f);
    ASSERT_GT(crawl, 0.3f);

    sdl.Tap(SDL_SCANCODE_ESCAPE);
    Step(1);
    ASSERT_TRUE(panel->isOpen());
    Step(120);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the slow motion does not take the time back";
    EXPECT_FALSE(PlayerController::instance()->IsMove()) << "a drag waits too";
    sdl.Tap(SDL_SCANCODE_ESCAPE);
    Step(1);
    // The scale drops by one frame's length per frame. Resuming takes one more such step from the
    // stored value: at 60 frames a second, 0.5 would become about 0.483, not jump back to 1.
    EXPECT_NEAR(Time::timeScale(), crawl - Time::kHeadlessFrame, 1e-4f)
        << "the crawl goes on from where it was";
    EXPECT_TRUE(PlayerController::instance()->IsMove());
}

TEST_F(PauseRound, RefusedWhileTheSecondChanceOfferHasTheRoundFrozen) {
    StartRound(true);
    for (int i = 0; i < 900 && !PlayerController::instance(); ++i)
        Step(1);
    ASSERT_NE(PlayerController::instance(), nullptr);
    // Dying with a rewarded advert ready brings up the offer, which stops the time by itself.
    PlayerController::instance()->gameObject()->GetComponent<PlayerDeath>()->Die(false);
    Step(3);
    auto* offer = FindObjectOfType<SecondChance>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->isOpen());

    sdl.Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step(1);
    EXPECT_FALSE(panel->isOpen());
    // Time scale is zero in both kinds of freeze, so GamePause is what tells the offer's freeze
    // from the panel's.
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "still the offer's freeze";

    // Esc on the offer is its skip, and the round ends: no pause opens over the way out.
    sdl.Tap(SDL_SCANCODE_ESCAPE);
    Step(1);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_FALSE(panel->isOpen());
    // sceneIndex() already names the destination here, while the closing transition is still to
    // play.
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
    sdl.Tap(SDL_SCANCODE_ESCAPE);
    Step(1);
    EXPECT_FALSE(panel->isOpen()) << "nor while the closing transition plays";
}

TEST_F(PauseRound, BackToStartLeavesThroughTheTransitionAndTimeRunsAgain) {
    // The counts are cleared first, so the zero checked at the end speaks for this round alone.
    Achievements::ResetCountsForTests();
    StartRound();
    Step(120);
    sdl.Tap(SDL_SCANCODE_ESCAPE);
    Step(1);
    ASSERT_TRUE(panel->isOpen());
    sdl.Click(kBackX, kBackY);
    Step(1);
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneStart);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the round stays frozen behind the transition";
    // The requested scene differs from the loaded one until the transition ends. The loop allows
    // 120 frames, about two seconds, and stops as soon as the switch happens.
    for (int i = 0; i < 120 && h.scene().buildIndex() != kSceneStart; ++i)
        Step(1);
    EXPECT_EQ(h.scene().buildIndex(), kSceneStart);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Pause), 0)
        << "a round left half-way was not played without slowing down";
}

// The panel as a player sees it, saved for a look.
TEST(PausePanelPicture, ADimmedRoundUnderTheCard) {
    // There is no fixture here, so the test does the same set-up and tear-down itself.
    AdMobManager::ForgetForTests();
    auto network = ScriptedAdNetwork::Install();
    {
        // Passing true gives a renderer to take pictures with. The inner block ends before the
        // network is removed, so the harness and SDL are gone by then.
        SdlEvents sdl(true);
        ASSERT_NE(sdl.renderer(), nullptr);
        Harness h;
        AdMobManager::CreateService(false);
        h.Load(2);
        h.Seconds(3.0);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bw_pause_test";
        std::filesystem::create_directories(dir);
        const std::string running = (dir / "round.png").string();
        const std::string paused = (dir / "pause_panel.png").string();
        Graphics::RenderFrame();
        ASSERT_TRUE(sdl.renderer()->SaveScreenshot(running));
        // The same order as Step: queue the key, pump the events, then run the frame that opens
        // the panel.
        sdl.Tap(SDL_SCANCODE_ESCAPE);
        SdlEvents::Pump();
        h.Frames(1);
        Graphics::RenderFrame();
        ASSERT_TRUE(sdl.renderer()->SaveScreenshot(paused));

        // The pixels are read back from the saved files, so the checks cover the very pictures a
        // person would look at.
        SDL_Surface* before = IMG_Load(running.c_str());
        SDL_Surface* after = IMG_Load(paused.c_str());
        ASSERT_TRUE(before && after) << IMG_GetError();
        auto light = [](Pixel p) { return p.r + p.g + p.b; };
        // Outside the card the round shows through, darker; the card is light.
        EXPECT_LT(light(At(after, 20, 60)), light(At(before, 20, 60)) / 2 + 30);
        // With 8-bit channels the sum reaches 765 for white, so 600 asks for a clearly light
        // colour.
        EXPECT_GT(light(At(after, 120, 300)), 600) << "the card's face";
        EXPECT_NE(light(At(after, kResumeX, kResumeY)), light(At(after, 120, 300)))
            << "the Resume button on it";
        SDL_FreeSurface(before);
        SDL_FreeSurface(after);
    }
    AdNetwork::Install(nullptr);
    AdMobManager::ForgetForTests();
}

}  // namespace
}  // namespace bw::test
