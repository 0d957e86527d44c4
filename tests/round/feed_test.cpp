/*
 * Checks a rising feed of messages and stickers: the order of sides and kinds, spacing, placement,
 * pooling, restart and event cleanup. The fixture builds a small scene around one shared config,
 * and its tests call Begin first, because the opening message is placed on the first simulated
 * frame. Tests then advance time through the harness and compare the feed's state with figures
 * derived from that config. The last two tests skip the fixture: one draws from a bag alone, the
 * other plays a loaded round scene to its end.
 */
#include <gtest/gtest.h>

#include <map>

#include "avatar/SecondChance.h"
#include "characters/OpponentController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "round/AContent.h"
#include "round/CoreSystem.h"
#include "round/FeedReport.h"
#include "round/LevelController.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Exposes the feed's bookkeeping to the tests.
class TestLevel : public LevelController {
  public:
    using LevelController::_bagContentOpponent;
    using LevelController::_bagContentPlayer;
    using LevelController::_bagDirection;
    using LevelController::_contentsDistance;
    using LevelController::_deactivationDistance;
    using LevelController::_halfHeightLevel;
    using LevelController::_halfWidthLevel;
};

std::shared_ptr<GameDataSO> Config() {
    auto data = std::make_shared<GameDataSO>();
    // The first two values are the speed (2 units per second) and the vertical gap (0.5). Some
    // tests repeat them as literals, such as 2.0f / 60.0f per frame and 1.5f for a 1-high item
    // plus the gap, so change them together.
    data->gameSetup = {2.0f, 0.5f, 0.25f};
    // These weights are counts per bag cycle: 7 messages and 3 stickers make the cycle of ten that
    // the kinds test counts.
    data->contentSetup.chanceMessage = 7;
    data->contentSetup.chanceStickers = 3;
    data->stickerSetup.stickersAsset = std::make_shared<StickersDataSO>();
    data->replicas.SetReplicasForPerson("hello there\nnice one", "boo\nnope");
    return data;
}

class FeedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRoundTemplates();
        // With an orthographic size of 8 this portrait shape gives a view 8 units high and 8 * 540
        // / 960 = 4.5 units wide on each side of the centre.
        Camera::SetViewportSize(540, 960);
        // Built like a scene load: everything exists before anything wakes.
        AwakeBatch batch;
        Scene& s = h.scene();
        GameObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 8.0f;
        s.CreateObject("core")->AddComponent<CoreSystem>(data);
        s.CreateObject("opponents")->AddComponent<OpponentController>();
        feed = s.CreateObject("Feed")->AddComponent<TestLevel>();
        // Components wake here and not as they are added, so the camera size and the config are in
        // place before any wake code runs.
        batch.End();
    }
    void Begin() { h.Frames(1); }
    // Takes a snapshot, oldest item first. The pointers are not owned, and items are pooled, so
    // one held across later frames may refer to an item that has been hidden or reused.
    std::vector<AContent*> Live() const {
        std::vector<AContent*> out;
        for (size_t i = 0; i < feed->liveItems().Count(); ++i)
            out.push_back(feed->liveItems()[i].Get());
        return out;
    }

    test::Harness h{4};
    std::shared_ptr<GameDataSO> data = Config();
    Camera* camera = nullptr;
    TestLevel* feed = nullptr;
};

TEST_F(FeedTest, OpensWithThreeStartMessagesPlayerOpponentPlayer) {
    Begin();
    ASSERT_EQ(feed->ContentCount(), 1) << "the first start message comes on the first frame";
    h.Seconds(10.0);
    ASSERT_GE(feed->firstNames().size(), 4u);
    const auto& names = feed->firstNames();
    auto* opponents = FindObjectOfType<OpponentController>();
    const std::string player = opponents->GetPerson(EDirection::Left)->name;
    const std::string opponent = opponents->GetPerson(EDirection::Right)->name;
    ASSERT_NE(player, opponent);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(names[0].rfind(player + "_Message_", 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind(opponent + "_Message_", 0), 0u) << names[1];
    EXPECT_EQ(names[2].rfind(player + "_Message_", 0), 0u) << names[2];
    EXPECT_NE(names[0].find("_0"), std::string::npos);
    EXPECT_NE(names[3].find("_3"), std::string::npos) << "the running number counts every item";
    // Indexes into the live list match the opening order only while nothing has been recycled, so
    // the wait above must stay short.
    auto live = Live();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(live[static_cast<size_t>(i)]->size().x, 5.0f);
        EXPECT_GE(live[static_cast<size_t>(i)]->size().y, 1.5f);
    }
    // One cycle of the player's sentiment bag: the two player start messages differ.
    EXPECT_NE(live[0]->sent(), live[2]->sent());
}

TEST_F(FeedTest, SecondItemWaitsForTheFirstToRiseByItsHeightAndTheGap) {
    Begin();
    const float first = Live()[0]->size().y;
    const float rise = first + data->gameSetup.indentY;
    // A 1.75-high first item needs a rise of 2.25, which at 1/30 unit per frame is 67.5, rounded
    // up to 68. The feed must still hold one item after 67 more frames and two after 69, leaving a
    // frame of slack around the exact crossing.
    const int framesNeeded = static_cast<int>(std::ceil(rise / (2.0f / 60.0f)));
    h.Frames(framesNeeded - 1);
    EXPECT_EQ(feed->ContentCount(), 1);
    h.Frames(2);
    EXPECT_EQ(feed->ContentCount(), 2);
}

TEST_F(FeedTest, ItemsEnterJustBelowTheViewOnTheirSide) {
    Begin();
    h.Seconds(30.0);
    const float halfW = 8.0f * 540.0f / 960.0f;
    EXPECT_FLOAT_EQ(feed->_halfWidthLevel, halfW);
    EXPECT_FLOAT_EQ(feed->_halfHeightLevel, 8.0f);
    EXPECT_FLOAT_EQ(feed->_deactivationDistance, 20.0f);
    const Vec2 container = feed->transform()->position().xy();
    // Positions relative to the container at the moment each item was placed are fixed, so
    // check the side rule on every live item.
    bool sawSticker = false, sawMessage = false;
    for (AContent* item : Live()) {
        const float x = item->transform()->position().x - container.x;
        // Stickers sit midway between centre and edge, at 4.5 * 0.5 = 2.25. Messages keep their
        // outer edge indentX inside the view, so a 5-wide one is centred at 4.5 - 2.5 - 0.25 =
        // 1.75.
        const float expected = item->type() == EContent::Sticker
                                   ? halfW * 0.5f
                                   : halfW - item->size().x * 0.5f - data->gameSetup.indentX;
        EXPECT_NEAR(std::abs(x), expected, 1e-4f) << item->Name();
        EXPECT_EQ(x > 0, item->direction() == EDirection::Right) << item->Name();
        sawSticker |= item->type() == EContent::Sticker;
        sawMessage |= item->type() == EContent::Message;
    }
    EXPECT_TRUE(sawSticker && sawMessage);
    // The newest item's top edge started on the view's bottom edge and has risen since.
    AContent* newest = Live().back();
    // The destination is the container height at which the next item is due: the height when the
    // newest was placed, plus that item's height and the gap. Undoing the sum recovers the placing
    // height. With a destination of 30 and a 1.5-high item it was 28, so a container now at 29 has
    // risen 1 and the top edge should be at -7.
    const float risen =
        feed->transform()->position().y - (feed->destination().y - newest->size().y - 0.5f);
    const float top = newest->transform()->position().y + newest->size().y * 0.5f;
    EXPECT_NEAR(top, -8.0f + risen, 1e-3f);
}

TEST_F(FeedTest, SidesComeInShuffledPairsAndKindsInCyclesOfTen) {
    Begin();
    std::map<EDirection, std::vector<EContent>> kinds;
    std::vector<EDirection> sides;
    // Drawing straight from the feed's own bag checks pairs from index 0, which works only if the
    // bag stands on a pair boundary after the single opening frame.
    for (int i = 0; i < 200; ++i) {
        sides.push_back(feed->_bagDirection->GetElement());
    }
    for (size_t i = 0; i + 1 < sides.size(); i += 2)
        EXPECT_NE(sides[i], sides[i + 1]) << "pair " << i;
    // Drain what the feed left in the current cycles, then count whole cycles.
    while (feed->_bagContentPlayer->Remaining())
        feed->_bagContentPlayer->GetElement();
    for (int cycle = 0; cycle < 5; ++cycle) {
        int messages = 0;
        for (int i = 0; i < 10; ++i)
            messages += feed->_bagContentPlayer->GetElement() == EContent::Message;
        EXPECT_EQ(messages, 7) << "cycle " << cycle;
    }
}

TEST_F(FeedTest, PoolingKeepsTheItemCountSmallAndRecycles) {
    Begin();
    h.Seconds(180.0);
    const int created = feed->Created(EContent::Message) + feed->Created(EContent::Sticker);
    // The live items never stand taller than the limit plus one item, and the smallest
    // step is a 1-high item plus the gap: that bounds how many can ever be out at once.
    const int bound = static_cast<int>(std::ceil(feed->deactivationDistance() / 1.5f)) + 2;
    EXPECT_LE(feed->Created(EContent::Message), bound);
    EXPECT_LE(feed->Created(EContent::Sticker), bound);
    EXPECT_GT(feed->recycled(), 8 * created) << "items are reused many times over";
    EXPECT_LE(feed->contentsDistance(), feed->deactivationDistance() + 4.0f);
    for (AContent* item : Live())
        EXPECT_TRUE(item->gameObject()->activeSelf());
}

TEST_F(FeedTest, RecyclesOnlyWhenStrictlyOverTheLimit) {
    Begin();
    h.Seconds(5.0);
    const int live = feed->ContentCount();
    // Setting the distance by hand hits the boundary exactly, which simulated movement would
    // rarely do.
    feed->_contentsDistance = feed->_deactivationDistance;
    feed->CheckDeactivating();
    EXPECT_EQ(feed->ContentCount(), live) << "equal is not over";
    // The excess is far smaller than any item's height, so removing one item is enough and exactly
    // one must go.
    feed->_contentsDistance = feed->_deactivationDistance + 0.001f;
    std::vector<AContent*> told;
    feed->OnRemoveContent = [&](AContent* c) { told.push_back(c); };
    // Must be read before the check, which takes this item out of the live list.
    AContent* oldest = Live().front();
    feed->CheckDeactivating();
    EXPECT_EQ(feed->ContentCount(), live - 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], oldest);
    EXPECT_FALSE(oldest->gameObject()->activeSelf()) << "back in its pool, hidden";
}

TEST_F(FeedTest, RestartClearsTheFeedAndOpensAgain) {
    Begin();
    h.Seconds(20.0);
    const Vec2 firstPos = feed->FirstMessagePos();
    // A speed different from the configured one, so the later comparison proves that the restart
    // resets it.
    feed->SetCurSpeed(5.0f);
    LogCapture log;
    // The restart runs inside this call: the checks below pass no frame in between, so the single
    // item they expect was placed by the handler itself.
    SecondChance::OnSecondChance.Invoke();
    EXPECT_TRUE(log.Contains("Level Restart"));
    EXPECT_EQ(feed->ContentCount(), 1) << "all live items gone, the first start message back";
    EXPECT_FLOAT_EQ(feed->CurSpeed(), data->gameSetup.speed);
    EXPECT_EQ(feed->FirstMessagePos(), firstPos);
    const size_t before = feed->ContentCount();
    // Eight seconds at speed 2 is a rise of 16, still under the limit of 20, so the three opening
    // messages remain at the front of the list.
    h.Seconds(8.0);
    auto live = Live();
    ASSERT_GE(live.size(), before + 3);
    EXPECT_EQ(live[0]->direction(), EDirection::Left);
    EXPECT_EQ(live[1]->direction(), EDirection::Right);
    EXPECT_EQ(live[2]->direction(), EDirection::Left);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(live[static_cast<size_t>(i)]->type(), EContent::Message);
}

TEST_F(FeedTest, DestroyingTheFeedLeavesTheSecondChanceEvent) {
    Begin();
    EXPECT_EQ(SecondChance::OnSecondChance.ListenerCount(), 1u);
    Destroy(feed->gameObject());
    // The destroy needs a frame to take effect before listeners are counted. The event is static
    // and outlives the feed, so a listener left behind would be invoked for an object that is
    // gone.
    h.Frames(1);
    EXPECT_EQ(SecondChance::OnSecondChance.ListenerCount(), 0u);
}

TEST(FeedBag, BagYieldsEachVariantItsCountPerCycle) {
    Random::Seed(8);
    // Counts and variants are matched by index: three Bad and one Good, hence four draws per
    // cycle.
    std::vector<int> repeats{3, 1};
    std::vector<ESent> variants{ESent::Bad, ESent::Good};
    LevelController::Bag<ESent> bag(repeats, variants);
    for (int cycle = 0; cycle < 20; ++cycle) {
        int bad = 0;
        for (int i = 0; i < 4; ++i)
            bad += bag.GetElement() == ESent::Bad;
        EXPECT_EQ(bad, 3);
        EXPECT_EQ(bag.Remaining(), 0u) << "refills only when asked while empty";
    }
}

TEST(RoundSceneTest, AnUnsteeredRoundRunsItsFeedThenEndsInTheResultScene) {
    test::Harness h(1);
    LogCapture log;
    h.Load(kSceneRound);
    h.Seconds(5.0);
    auto* feed = FindObjectOfType<LevelController>();
    ASSERT_NE(feed, nullptr);
    EXPECT_GT(feed->ContentCount(), 3);
    // Nobody steers: the avatar falls off the items, and its death ends the round.
    for (int i = 0; i < 60 * 60 && h.scene().buildIndex() == kSceneRound; ++i)
        h.Frames(1);
    EXPECT_EQ(h.scene().buildIndex(), 3);
    EXPECT_EQ(log.Count("End Game"), 1) << "one end, whatever the transition absorbed";
    // The feed pointer must not be used from here on, because its scene has been left. The report
    // is read through a static accessor instead.
    const FeedReport& report = FeedReport::Last();
    EXPECT_TRUE(report.ran);
    EXPECT_GT(report.seconds, 5.0) << "the feed's figures outlive its scene";
    EXPECT_EQ(report.names.size(), 10u);
}

}  // namespace
}  // namespace bw
