// The guest's like stream on the headless clock: timing, bursts, the shared busy flag, the
// pause, the choice of guest and the second chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "avatar/SecondChance.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "scoring/BossShower.h"
#include "selection/PersonUI.h"
#include "support/Harness.h"

namespace bw {
namespace {

using Type = BossShower::ETypeAddLike;

std::shared_ptr<PersonSO> MakePerson(const std::string& name, int index = 0) {
    auto p = std::make_shared<PersonSO>();
    p->name = name;
    p->index = index;
    return p;
}

// A league of Ann, Bob and its boss Cat (unless told otherwise); the player is Pat with a net score
// of 10. The round's guest is built as the round scene builds it.
class GuestTest : public ::testing::Test {
  protected:
    void Build(int likesPerMinute, int dislikesPerMinute, int opponentIndex = 0,
               std::vector<std::string> names = {"Ann", "Bob", "Cat"}) {
        StateGame::player();  // the first use loads the catalogue; the pair below replaces its pick
        league = std::make_shared<LeagueSO>();
        league->name = "Test League";
        for (const std::string& name : names)
            league->persons.push_back(MakePerson(name, league->personsCount()));
        opponent = league->persons[static_cast<size_t>(opponentIndex)];
        opponent->power.additionsLikesInMinute = likesPerMinute;
        opponent->power.additionsDislikesInMinute = dislikesPerMinute;
        opponent->score = Score(5, 0, 5);
        player = MakePerson("Pat");
        player->score = Score(10, 0, 10);
        StateGame::SetPlayer(player, league);
        StateGame::SetOpponent(opponent, league);
        {
            AwakeBatch batch;
            BuildGuest(h.scene());
            batch.End();
        }
        shower = h.engine().FindObjectOfType<BossShower>(true);
        ASSERT_NE(shower, nullptr);
        showerObject = shower->gameObject();
        shower->OnAdd.Subscribe([this](Type type) { adds.emplace_back(type, Time::time()); });
        h.Frames(1);  // the first frame starts the stream
        start = Time::time();
    }
    // Scaled seconds since the stream started.
    void RunTo(double seconds) {
        while (Time::time() - start < seconds - 1e-9)
            h.Frames(1);
    }
    std::vector<double> TimesOf(Type type) const {
        std::vector<double> out;
        for (const auto& [t, at] : adds)
            if (t == type) out.push_back(at - start);
        return out;
    }
    bool Shown() {
        Animator* animator = shower->bossUI()->animator();
        return animator && animator->GetBool("Show");
    }

    LogCapture log;
    test::Harness h{5};
    std::shared_ptr<LeagueSO> league;
    std::shared_ptr<PersonSO> opponent, player;
    BossShower* shower = nullptr;
    Ref<GameObject> showerObject;
    std::vector<std::pair<Type, double>> adds;
    double start = 0.0;
};

// One frame of the headless clock: the waits end on the first frame at or after their time.
constexpr double kFrame = 1.0 / 60.0;

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_GE(actual[i], expected[i] - 1e-6) << "item " << i;
        EXPECT_LE(actual[i], expected[i] + 2 * kFrame) << "item " << i;
    }
}

TEST(BossShowerTiming, BurstSizeAndPeriodFollowTheRate) {
    struct Case {
        int rate;
        int count;
        float period;
        const char* line;
    };
    const Case cases[] = {
        {6, 1, 10.5f, "delay: 12   likes: 1"},
        {20, 2, 7.0f, "delay: 8.5   likes: 2"},
        {60, 8, 12.0f, "delay: 13.5   likes: 8"},
        // A base of exactly the shortest interval is doubled too.
        {12, 2, 11.0f, "delay: 12.5   likes: 2"},
    };
    BossShower shower;
    for (const Case& c : cases) {
        LogCapture log;
        const BossShower::StreamTiming timing = shower.AssignValueForTime(c.rate);
        EXPECT_EQ(timing.count, c.count) << "R = " << c.rate;
        EXPECT_FLOAT_EQ(timing.period, c.period) << "R = " << c.rate;
        EXPECT_TRUE(log.Contains(c.line)) << "R = " << c.rate << ": " << log.Text();
    }
}

TEST_F(GuestTest, ARateOfTwentyGivesTwoLikesEverySevenSeconds) {
    Build(20, 0);
    EXPECT_TRUE(log.Contains("Activate"));
    RunTo(6.9);
    EXPECT_FALSE(Shown());
    RunTo(7.0 + 2 * kFrame);
    EXPECT_TRUE(Shown()) << "the guest shows up 7 s after the start";
    EXPECT_TRUE(shower->busy());
    RunTo(10.1);
    EXPECT_FALSE(Shown()) << "and leaves after its last like's pause";
    EXPECT_FALSE(shower->busy());
    RunTo(15.0);
    ExpectTimes(TimesOf(Type::Like), {9.0, 9.5});
    RunTo(17.0);
    ExpectTimes(TimesOf(Type::Like), {9.0, 9.5, 16.0, 16.5});
    EXPECT_EQ(opponent->score, Score(9, 0, 9)) << "like + 1 and net + 1 per like";
    EXPECT_FALSE(opponent->playLike) << "the stream does not make the portraits react";
    EXPECT_EQ(player->score, Score(10, 0, 10));
    EXPECT_TRUE(GuestReport::Last().present);
    EXPECT_EQ(GuestReport::Last().name, "Cat");
    EXPECT_EQ(GuestReport::Last().likes, 4);
    EXPECT_EQ(GuestReport::Last().dislikes, 0);
}

TEST_F(GuestTest, ABurstOfOneStreamDelaysTheOtherInStepsOfTheBusyDelay) {
    Build(20, 20);
    // Both periods end at 7 s. The like burst takes the guest until 10 s; the dislike stream
    // tests again at 9 s (still busy) and at 11 s, and only then starts.
    RunTo(10.5);
    EXPECT_FALSE(Shown()) << "free since 10 s, but nobody looks before 11 s";
    RunTo(11.0 + 2 * kFrame);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(shower->busy());
    RunTo(13.9);
    ExpectTimes(TimesOf(Type::Like), {9.0, 9.5});
    ExpectTimes(TimesOf(Type::Dislike), {13.0, 13.5});
    EXPECT_EQ(player->score, Score(10, 2, 8));
    EXPECT_EQ(opponent->score, Score(7, 0, 7));
}

TEST_F(GuestTest, StoppedTimeStopsTheStreams) {
    Build(20, 0);
    RunTo(8.0);
    Time::SetTimeScale(0.0f);
    h.Seconds(30.0);
    EXPECT_TRUE(adds.empty()) << "no like while time stands still";
    EXPECT_TRUE(Shown());
    Time::SetTimeScale(1.0f);
    RunTo(9.6);
    ExpectTimes(TimesOf(Type::Like), {9.0, 9.5});
}

TEST_F(GuestTest, OnlyADislikeRateGivesThePlayerDislikesFromTheMirrorPlace) {
    Build(0, 6);
    EXPECT_EQ(shower->dislikeCount(), 1);
    RunTo(10.5 + 2 * kFrame);
    Transform* guest = shower->bossUI()->transform();
    EXPECT_EQ(guest->localPosition().x, shower->dislikePosition().x);
    EXPECT_LT(guest->localPosition().x, 0.0f) << "the player's side";
    EXPECT_EQ(guest->localEulerAngles().y, 0.0f);
    RunTo(25.0);
    ExpectTimes(TimesOf(Type::Dislike), {12.5, 23.0});
    EXPECT_TRUE(TimesOf(Type::Like).empty());
    EXPECT_EQ(opponent->score, Score(5, 0, 5));
    EXPECT_EQ(player->score, Score(10, 2, 8));
    EXPECT_FALSE(player->playDislike);
    EXPECT_EQ(GuestReport::Last().dislikes, 2);
}

TEST_F(GuestTest, TheLikePoseIsTheAuthoredPlaceTurnedRound) {
    Build(20, 0);
    RunTo(7.0 + 2 * kFrame);
    Transform* guest = shower->bossUI()->transform();
    EXPECT_GT(guest->localPosition().x, 0.0f) << "the opponent's side";
    EXPECT_EQ(guest->localEulerAngles().y, 180.0f);
    EXPECT_EQ(shower->dislikePosition().x, -shower->likePosition().x);
    EXPECT_EQ(shower->dislikePosition().y, shower->likePosition().y);
}

// Where the guest's body is on the 1080 × 1920 reference screen: x from the left edge, y from
// the top edge.
struct ScreenBox {
    float left, right, top, bottom;
};
ScreenBox BodyOnScreen(BossShower& shower) {
    auto* canvas = RectTransform::Of(shower.gameObject());
    auto* body = RectTransform::Of(shower.bossUI()->transform()->GetChild(0)->gameObject());
    canvas->ForceUpdate();
    Vec2 c[4], b[4];
    canvas->GetWorldCorners(c);
    body->GetWorldCorners(b);
    const float sx = 1080.0f / (c[2].x - c[0].x), sy = 1920.0f / (c[2].y - c[0].y);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const Vec2& p : b) {
        left = std::min(left, (p.x - c[0].x) * sx);
        right = std::max(right, (p.x - c[0].x) * sx);
        top = std::min(top, (c[2].y - p.y) * sy);
        bottom = std::max(bottom, (c[2].y - p.y) * sy);
    }
    return {left, right, top, bottom};
}

TEST_F(GuestTest, TheGuestSlidesInBesideTheChatBelowTheScoreboardAndBackOut) {
    struct Case {
        int likes, dislikes;
        double shownAt;
        bool rightSide;
    };
    // With both streams the like stream's pose comes first, and the guest waits in it.
    for (const Case& c :
         {Case{20, 0, 7.0, true}, Case{0, 6, 10.5, false}, Case{4, 2, 15.5, true}}) {
        SCOPED_TRACE(c.rightSide ? "like pose" : "dislike pose");
        Build(c.likes, c.dislikes);
        RunTo(1.0);
        ScreenBox waiting = BodyOnScreen(*shower);
        if (c.rightSide)
            EXPECT_GE(waiting.left, 1080.0f) << "waits past the right edge for its first burst";
        else
            EXPECT_LE(waiting.right, 0.0f) << "waits past the left edge for its first burst";
        RunTo(c.shownAt + 0.8);  // the slide has settled
        ScreenBox shown = BodyOnScreen(*shower);
        EXPECT_GE(shown.left, 0.0f);
        EXPECT_LE(shown.right, 1080.0f);
        EXPECT_GT(shown.top, 330.0f) << "clear of the scoreboard strip";
        EXPECT_LT(shown.bottom, 1920.0f);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, 960.0f, 200.0f) << "about mid height";
        if (c.rightSide)
            EXPECT_GT(shown.left, 540.0f);
        else
            EXPECT_LT(shown.right, 540.0f);
        RunTo(c.shownAt + 4.0);  // the burst is over and the slide out done
        ScreenBox hidden = BodyOnScreen(*shower);
        if (c.rightSide)
            EXPECT_GE(hidden.left, 1080.0f) << "gone past the right edge";
        else
            EXPECT_LE(hidden.right, 0.0f) << "gone past the left edge";
        Destroy(showerObject.Get());
        h.Frames(1);
        adds.clear();
    }
}

TEST_F(GuestTest, ADislikeAgainstANetOfZeroChangesNothingButStillHappens) {
    Build(0, 6);
    player->score = Score(3, 3, 0);
    RunTo(13.0);
    ASSERT_EQ(TimesOf(Type::Dislike).size(), 1u) << "the dislike is still given out";
    EXPECT_EQ(player->score, Score(3, 3, 0));
    EXPECT_EQ(GuestReport::Last().dislikes, 0);
}

TEST_F(GuestTest, NoRatesMeansNoGuest) {
    Build(0, 0);
    EXPECT_FALSE(showerObject) << "the stream's object, portrait included, is gone";
    EXPECT_FALSE(GuestReport::Last().present);
    h.Seconds(20.0);
    EXPECT_TRUE(adds.empty());
    EXPECT_EQ(opponent->score, Score(5, 0, 5));
}

TEST_F(GuestTest, ASecondChanceAbandonsTheBurstAndRestartsTheTiming) {
    Build(20, 0);
    RunTo(9.2);
    ASSERT_EQ(TimesOf(Type::Like).size(), 1u);
    SecondChance::OnSecondChance.Invoke();
    EXPECT_TRUE(log.Contains("Boss Shower Restart"));
    EXPECT_EQ(log.Count("Activate"), 2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(shower->busy());
    RunTo(18.0);
    EXPECT_EQ(TimesOf(Type::Like).size(), 1u) << "the rest of the burst is never given";
    RunTo(19.0);
    // A fresh period from 9.2: the guest is back at 16.2 and likes at 18.2 and 18.7.
    const std::vector<double> likes = TimesOf(Type::Like);
    ASSERT_EQ(likes.size(), 3u);
    EXPECT_NEAR(likes[1], 18.2, 3 * kFrame);
    EXPECT_NEAR(likes[2], 18.7, 3 * kFrame);
}

TEST_F(GuestTest, ADestroyedStreamLeavesTheSecondChance) {
    Build(20, 0);
    const size_t before = SecondChance::OnSecondChance.ListenerCount();
    Destroy(showerObject.Get());
    h.Frames(1);
    EXPECT_EQ(SecondChance::OnSecondChance.ListenerCount(), before - 1);
    SecondChance::OnSecondChance.Invoke();
    EXPECT_FALSE(log.Contains("Boss Shower Restart"));
}

TEST_F(GuestTest, TheGuestIsTheBossUnlessTheOpponentIsTheBoss) {
    Build(20, 0, /*opponentIndex=*/1);
    EXPECT_EQ(shower->bossUI()->person()->name, "Cat");
}

TEST_F(GuestTest, NobodyLeftMeansNoGuestAndNoStream) {
    // The boss is the opponent and the only other character shares the player's name.
    Build(20, 20, /*opponentIndex=*/1, {"Pat", "Cat"});
    EXPECT_FALSE(showerObject);
    EXPECT_TRUE(log.Contains("no guest for Cat")) << log.Text();
    EXPECT_FALSE(GuestReport::Last().present);
    h.Seconds(20.0);
    EXPECT_TRUE(adds.empty());
}

// Over the real leagues, with the boss as the opponent and every other character in turn as
// the player's namesake: the guest is never the boss and never the player's name.
TEST(BossShowerGuest, ABossOpponentGetsAnotherCharacterOfItsLeague) {
    test::Harness h{11};
    const auto& data = StateGame::data();
    ASSERT_TRUE(data);
    ASSERT_GE(data->leaguesCount(), 3);
    for (const auto& league : data->leagues) {
        const auto boss = league->GetBoss();
        ASSERT_TRUE(boss) << league->name;
        for (const auto& namesake : league->persons) {
            if (namesake == boss) continue;
            auto player = MakePerson(namesake->name);
            std::set<std::string> seen;
            for (int draw = 0; draw < 40; ++draw) {
                const auto guest = BossShower::ChooseGuest(*league, *boss, player);
                ASSERT_TRUE(guest) << league->name;
                EXPECT_NE(guest->name, boss->name) << league->name;
                EXPECT_NE(guest->name, player->name) << league->name;
                seen.insert(guest->name);
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(league->personsCount() - 2))
                << league->name << ": every other character can come";
        }
        // Against anyone but the boss, the boss is the guest.
        const auto first = league->GetPerson(0);
        EXPECT_EQ(BossShower::ChooseGuest(*league, *first, MakePerson("Pat")), boss)
            << league->name;
    }
}

}  // namespace
}  // namespace bw
