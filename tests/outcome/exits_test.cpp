// The round's exits: the campaign-end panel offered until dismissed once, the sharing panel
// that pays only for a card really written, and the tutorial's panel between duels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "achievements/Achievements.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "outcome/GameEnd.h"
#include "outcome/ShareInSocial.h"
#include "outcome/TransitionChangeOpponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Changes the live catalogue in place, so call it after the Harness is made and before the start
// screen loads. Leagues and characters carry separate flags, and both are set.
void CompleteCampaign() {
    for (const auto& l : StateGame::data()->leagues) {
        l->completed = true;
        for (const auto& p : l->persons)
            p->defeated = true;
    }
}

// The true argument lets the search find the panel while its object is inactive, so a closed panel
// is still returned and can be asked about. Each call loads the scene again, so use the new
// pointer and drop the old one.
GameEnd* OpenStart(test::Harness& h) {
    h.Load(kSceneStart);
    h.Frames(2);
    return FindObjectOfType<GameEnd>(true);
}

TEST(ExitsGameEnd, ShownOnEveryVisitUntilDismissedOnce) {
    // Closing and rating must both count as dismissal. Each gets a fresh Harness, so the first
    // cannot hide the panel from the second.
    for (const char* how : {"close", "rate"}) {
        SCOPED_TRACE(how);
        test::Harness h;
        CompleteCampaign();
        // Two visits without a dismissal: merely having been shown must not use up the offer.
        for (int visit = 0; visit < 2; ++visit) {
            GameEnd* end = OpenStart(h);
            ASSERT_NE(end, nullptr);
            EXPECT_TRUE(end->IsOpen()) << "visit " << visit;
        }
        GameEnd* end = FindObjectOfType<GameEnd>(true);
        // Wrapped in std::string because comparing two const char* would compare addresses and not
        // text.
        if (std::string(how) == "close")
            end->OnClose();
        else
            end->OnRate();
        EXPECT_FALSE(end->IsOpen());
        EXPECT_EQ(Prefs::GetInt(GameEnd::KEY_SHOW), 1);
        h.Frames(1);
        EXPECT_FALSE(OpenStart(h)->IsOpen()) << "dismissed once, never again";
    }
}

TEST(ExitsGameEnd, AnOpenCampaignNeverShowsIt) {
    test::Harness h;
    GameEnd* end = OpenStart(h);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->IsOpen());
    // The object itself has to be inactive, besides the panel reporting that it is closed.
    EXPECT_FALSE(end->gameObject()->activeSelf());
}

// Puts the boss of the first league up for sharing and opens the start screen. CurOpponent is
// static, so it is set before the load for the panel to find, and cleared in the destructor so
// that the next test does not inherit it.
struct ShareFixture {
    test::Harness h;
    std::shared_ptr<PersonSO> boss;
    ShareInSocial* share = nullptr;

    ShareFixture() {
        boss = StateGame::data()->GetLeague(0)->GetBoss();
        ShareInSocial::CurOpponent = boss;
        h.Load(kSceneStart);
        h.Frames(2);
        share = FindObjectOfType<ShareInSocial>(true);
    }
    ~ShareFixture() { ShareInSocial::CurOpponent.reset(); }

    std::string Status() const { return share->statusTxt.Get()->text(); }
};

TEST(ExitsShare, AFailedWritePaysNothingAndSaysWhy) {
    ShareFixture f;
    ASSERT_NE(f.share, nullptr);
    ASSERT_TRUE(f.share->IsOpen()) << "a league boss with a card opens the panel";
    // A file where the folder should be: no card can be written there.
    const fs::path notAFolder = f.h.dataDir() / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is already on disk
    // when OnShare tries to use it as a folder.
    std::ofstream(notAFolder) << "x";
    f.share->folder = notAFolder;
    const int before = Money::Instance().getValue();
    const int64_t shares = Achievements::GrowCount(EAchievement::Social);

    f.share->OnShare();
    // Gives a delayed payment time to arrive before the balance is compared; the paying test below
    // also waits some seconds before it looks at the money.
    f.h.Seconds(3.0);
    EXPECT_EQ(Money::Instance().getValue(), before);
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Social), shares);
    EXPECT_FALSE(f.share->paid());
    EXPECT_TRUE(f.share->imagePath.empty());
    EXPECT_TRUE(f.share->IsOpen()) << "the panel stays for another try";
    // This is the system's own error text for a path that runs through a plain file, so the status
    // must pass on the real cause.
    EXPECT_NE(f.Status().find("Not a directory"), std::string::npos) << f.Status();
    EXPECT_FALSE(f.share->openPicture.Get()->activeSelf());
}

TEST(ExitsShare, AWrittenCardIsAPngNamedByDateAndPaysTheWinOnce) {
    ShareFixture f;
    ASSERT_TRUE(f.share->IsOpen());
    f.share->folder = f.h.dataDir();
    const int before = Money::Instance().getValue();

    f.share->OnShare();
    // Read with no frame in between: OnShare writes the card and sets the path before it returns.
    ASSERT_FALSE(f.share->imagePath.empty()) << f.Status();
    const fs::path card(f.share->imagePath);
    EXPECT_EQ(card.parent_path(), f.h.dataDir());
    // regex_match has to fit the whole name: eight digits, a hyphen and six digits, with nothing
    // before or after the pattern.
    EXPECT_TRUE(
        std::regex_match(card.filename().string(), std::regex(R"(league-win-\d{8}-\d{6}\.png)")))
        << card.filename();
    std::ifstream in(card, std::ios::binary);
    // A PNG file opens with an eight-byte signature whose bytes 1 to 3 spell "PNG"; byte 0 is not
    // a letter and is skipped. The array starts as zeros, so a short read fails the comparison
    // instead of reading garbage.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(card), 10000u) << "a drawn card, not an empty canvas";
    EXPECT_TRUE(f.share->openPicture.Get()->activeSelf());

    f.h.Seconds(4.0);
    // Exactly one win reward on top of the starting balance. The same sum is expected again after
    // the second press, so a repeated payment would show.
    EXPECT_EQ(Money::Instance().getValue(), before + f.boss->reward.win);
    EXPECT_TRUE(f.share->IsOpen()) << "the offer to open the picture stays";

    f.share->OnShare();  // pressed again: pays nothing more and closes
    f.h.Seconds(2.0);
    EXPECT_EQ(Money::Instance().getValue(), before + f.boss->reward.win);
    EXPECT_EQ(ShareInSocial::CurOpponent, nullptr) << "offered once";
    EXPECT_FALSE(f.share->IsOpen());
}

TEST(ExitsShare, ABossWithoutACardNeverOpensThePanel) {
    test::Harness h;
    // Not a league boss: the panel has no card for this character.
    const auto other = StateGame::data()->GetLeague(0)->GetPerson(1);
    // Set before the load, as in ShareFixture. The fixture itself is not used because it would put
    // the boss here.
    ShareInSocial::CurOpponent = other;
    h.Load(kSceneStart);
    h.Frames(2);
    ShareInSocial* share = FindObjectOfType<ShareInSocial>(true);
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->IsOpen());
    EXPECT_EQ(ShareInSocial::CurOpponent, other) << "kept until a league win replaces it";
    // There is no fixture destructor in this test to clear the static, so it is done by hand.
    ShareInSocial::CurOpponent.reset();
}

// Darker takes the blackout from red, green and blue and clamps each to 0..1: 0.05 - 0.1 becomes
// 0, and 0.3 - (-0.8) = 1.1 becomes 1. A negative blackout therefore lightens, and alpha is not
// touched.
TEST(ExitsTransition, TheDarkerLeagueColour) {
    struct Case {
        Color league;
        float blackout;
        Color expected;
    };
    const Case cases[] = {
        {{0.5f, 0.6f, 0.7f, 1.0f}, 0.1f, {0.4f, 0.5f, 0.6f, 1.0f}},
        {{0.05f, 0.0f, 1.0f, 0.5f}, 0.1f, {0.0f, 0.0f, 0.9f, 0.5f}},  // clamped, alpha kept
        {{0.3f, 0.3f, 0.3f, 1.0f}, -0.8f, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const Color got = TransitionChangeOpponent::Darker(c.league, c.blackout);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

struct TransitionFixture {
    test::Harness h;
    TransitionChangeOpponent* panel = nullptr;
    GameObject* win = nullptr;
    GameObject* lose = nullptr;

    TransitionFixture() {
        RegisterScenes();
        Scene& scene = h.engine().CreateEmptyScene();
        GameObject* root = scene.CreateObject("Transition");
        GameObject* face = scene.CreateObject("Face", root->transform());
        auto* image = face->AddComponent<Image>();
        win = scene.CreateObject("Win", root->transform());
        lose = scene.CreateObject("Lose", root->transform());
        GameObject* shown = scene.CreateObject("Panel", root->transform());
        shown->SetActive(false);
        panel = root->AddComponent<TransitionChangeOpponent>();
        // The references are filled in before the first frame runs, and so is the opponent below,
        // whose league gives the face its colour.
        panel->_image = image;
        panel->_win = win;
        panel->_lose = lose;
        panel->_panel = shown;
        StateGame::SetOpponent(StateGame::data()->GetLeague(1)->GetPerson(0),
                               StateGame::data()->GetLeague(1));
        h.Frames(1);
    }
    // The tutorial's event and flags are static. A test's listener captures a local counter by
    // reference, so it must not stay subscribed once the test is over, and a leftover IsLast would
    // send the next win to the result scene.
    ~TransitionFixture() {
        TutorialDuel::OnStartTutorial.Clear();
        TutorialDuel::IsWin = false;
        TutorialDuel::IsLast = false;
    }
};

TEST(ExitsTransition, ShowsTheOutcomeAndRestartsTheNextDuel) {
    struct Case {
        bool won;
        bool winShown, loseShown;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(c.won);
        TransitionFixture f;
        const Color league = StateGame::data()->GetLeague(1)->color;
        // The face is the opponent's league colour darkened by 0.1, stopping at 0.
        EXPECT_NEAR(f.panel->_image.Get()->color.r, std::max(0.0f, league.r - 0.1f), 1e-5f);
        int starts = 0;
        TutorialDuel::OnStartTutorial.Subscribe([&starts] { ++starts; });
        // Set before the event, because the panel picks its side while OnStopTutorial is being
        // invoked; the checks below run without a frame in between.
        TutorialDuel::IsWin = c.won;
        TutorialDuel::OnStopTutorial.Invoke();
        EXPECT_TRUE(f.panel->IsOpen());
        EXPECT_EQ(f.win->activeSelf(), c.winShown);
        EXPECT_EQ(f.lose->activeSelf(), c.loseShown);
        f.panel->OnRestart();
        EXPECT_FALSE(f.panel->IsOpen());
        EXPECT_EQ(starts, 1);
    }
}

TEST(ExitsTransition, WinningTheLastDuelOpensTheResult) {
    TransitionFixture f;
    TutorialDuel::IsWin = true;
    TutorialDuel::IsLast = true;
    TutorialDuel::OnStopTutorial.Invoke();
    // Asked before the next frame, since the scene change may take the panel with it. The new
    // scene is only looked for after that frame.
    EXPECT_FALSE(f.panel->IsOpen());
    f.h.Frames(1);
    EXPECT_EQ(f.h.scene().buildIndex(), kSceneResult);
}

}  // namespace
}  // namespace bw
