// The avatar's place in the real round scene: spawning, the zones, the camera and the
// bottom decoration.
#include <gtest/gtest.h>

#include "avatar/ActivatePlayer.h"
#include "avatar/AutoplayBot.h"
#include "avatar/AvatarReport.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "round/GameDataSO.h"
#include "round/LevelController.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// Runs frames until the round's avatar exists (at most ten seconds); null if it never came.
PlayerController* UntilSpawned(Harness& h) {
    for (int i = 0; i < 600 && !PlayerController::instance(); ++i)
        h.Frames(1);
    return PlayerController::instance();
}

TEST(RoundAvatar, SpawnsOnceTheFeedHoldsTwoItemsAboveTheFirstOne) {
    Harness h;
    h.Load(2);
    auto* feed = FindObjectOfType<LevelController>();
    auto* spawner = FindObjectOfType<ActivatePlayer>();
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(spawner, nullptr);
    int frames = 0;
    while (feed->ContentCount() < 2 && frames < 600) {
        EXPECT_EQ(PlayerController::instance(), nullptr) << "no avatar before two items";
        h.Frames(1);
        ++frames;
    }
    h.Frames(2);
    PlayerController* pc = PlayerController::instance();
    ASSERT_NE(pc, nullptr);
    EXPECT_TRUE(spawner->IsPlace());
    EXPECT_EQ(pc->transform()->parent(), feed->transform()) << "rides the feed container";
    EXPECT_NEAR(pc->transform()->position().x, feed->FirstMessagePos().x, 1e-4f);
    EXPECT_EQ(pc->gameObject()->tag(), "Player");
    const int player = pc->gameObject()->layer();
    EXPECT_EQ(PhysicsLayers::LayerToName(player), "Player");
    EXPECT_FALSE(PhysicsLayers::GetCollision(player, player));
    EXPECT_TRUE(PhysicsLayers::GetCollision(player, PhysicsLayers::NameToLayer("Platform")));
    EXPECT_TRUE(PhysicsLayers::GetCollision(player, PhysicsLayers::NameToLayer("DeathTrigger")));
}

TEST(RoundAvatar, ZonesCameraAndDecorationAreInPlace) {
    Harness h;
    h.Load(2);
    h.Frames(2);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Fitted to the 10-unit-wide background, top edges together.
    EXPECT_NEAR(cam->HalfWidth(), 5.0f, 1e-3f);
    EXPECT_NEAR(cam->transform()->position().y + cam->orthographicSize, 8.8888889f, 1e-3f);
    const float top = cam->transform()->position().y + cam->orthographicSize;
    const float bottom = top - 2.0f * cam->orthographicSize;

    GameObject* topZone = h.engine().Find("DeathTop");
    GameObject* bottomZone = h.engine().Find("DeathBottom");
    ASSERT_NE(topZone, nullptr);
    ASSERT_NE(bottomZone, nullptr);
    auto* topBox = topZone->GetComponent<BoxCollider2D>();
    auto* bottomBox = bottomZone->GetComponent<BoxCollider2D>();
    ASSERT_NE(topBox, nullptr);
    ASSERT_NE(bottomBox, nullptr);
    EXPECT_FALSE(topBox->isTrigger());
    EXPECT_TRUE(bottomBox->isTrigger());
    EXPECT_EQ(topZone->tag(), "DeathTrigger");
    EXPECT_EQ(PhysicsLayers::LayerToName(topZone->layer()), "DeathTrigger");
    EXPECT_EQ(bottomZone->tag(), "DeathTrigger");
    EXPECT_NEAR(topBox->bounds().max().y, top, 1e-4f);
    EXPECT_NEAR(bottomBox->bounds().min().y, bottom, 1e-4f);

    // The opponent's league dresses the bottom zone.
    auto opponent = StateGame::opponent();
    ASSERT_TRUE(opponent && opponent->league);
    GameObject* holder = h.engine().Find("BottomDecoration");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(),
              opponent->league->deathBottomTemplate);
}

TEST(RoundAvatar, AFingerAlreadyDownAtTheSpawnDoesNotMoveTheAvatar) {
    Harness h;
    h.Load(2);
    h.Frames(1);
    // Down well away from both the template's x and the first item, then held still.
    Input::FeedPointerDown({420.0f, 900.0f});
    h.Frames(1);
    ASSERT_EQ(PlayerController::instance(), nullptr) << "the finger must go down first";
    PlayerController* pc = UntilSpawned(h);
    ASSERT_NE(pc, nullptr);
    ASSERT_TRUE(Input::PointerHeld());
    const float placed = FindObjectOfType<LevelController>()->FirstMessagePos().x;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        ASSERT_EQ(PlayerController::instance(), pc);
        ASSERT_NEAR(pc->transform()->position().x, placed, 1e-4f) << "frame " << i;
    }
    // Finger movement still steers it, by the movement alone.
    Input::FeedPointerMove({420.0f + 54.0f, 900.0f});
    h.Frames(90);
    EXPECT_GT(pc->transform()->position().x, placed + 0.5f);
    Input::FeedPointerUp({474.0f, 900.0f});
}

TEST(RoundAvatar, SpawnsClearOfTheTopZone) {
    Harness h;
    h.Load(2);
    // Seen before any physics step has moved it: the frame it was made in.
    PlayerController* pc = UntilSpawned(h);
    ASSERT_NE(pc, nullptr);
    const Bounds2D zone = h.engine().Find("DeathTop")->GetComponent<BoxCollider2D>()->bounds();
    const Bounds2D avatar = pc->gameObject()->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_LT(avatar.max().y, zone.min().y) << "inside the top zone at the spawn";
    // Left to fall, it is never pushed down faster than gravity alone would take it.
    auto* body = pc->gameObject()->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    const float y0 = pc->transform()->position().y;
    h.Frames(1);
    EXPECT_GT(body->velocity().y, -1.0f);
    EXPECT_GT(pc->transform()->position().y, y0 - 0.1f);
}

TEST(RoundAvatar, TheGameDataFindsTheLivingAvatar) {
    Harness h;
    h.Load(2);
    Reference& reference = Resources::Load<GameDataSO>("GameData")->reference;
    EXPECT_EQ(reference.player(), nullptr) << "no avatar before the spawn";
    PlayerController* pc = UntilSpawned(h);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(reference.player(), pc);
    Destroy(pc->gameObject());
    h.Frames(1);
    EXPECT_EQ(reference.player(), nullptr) << "a destroyed avatar counts as absent";
}

// The alive time as the run report gives it: closed lives, plus the current one if any.
double ReportedAliveSeconds() {
    const AvatarReport& r = AvatarReport::Last();
    return r.aliveSeconds + (r.lifeStart >= 0.0 ? Time::time() - r.lifeStart : 0.0);
}

TEST(RoundAvatar, TheLifeEndsWhenTheRoundSceneCloses) {
    Harness h;
    h.Load(2);
    ASSERT_NE(UntilSpawned(h), nullptr);
    h.Seconds(3.0);
    // The opponent reaches the target: the round closes with the avatar alive.
    StateGame::opponent()->personData->score = Score(1000, 0, 1000);
    for (int i = 0; i < 600 && h.scene().buildIndex() != kSceneResult; ++i)
        h.Frames(1);
    ASSERT_EQ(h.scene().buildIndex(), kSceneResult);
    EXPECT_TRUE(AvatarReport::Last().deaths.empty());
    const double alive = ReportedAliveSeconds();
    EXPECT_GT(alive, 3.0);
    h.Seconds(5.0);
    EXPECT_DOUBLE_EQ(ReportedAliveSeconds(), alive) << "counted on the result screen";
}

// A round scene loaded again straight after the avatar died (a restart, or a benchmark's next
// round) is a new round: nobody in it is dead, and its avatar spawns and plays.
TEST(RoundAvatar, ARoundLoadedRightAfterADeathStartsAlive) {
    struct Case {
        const char* path;
        bool atOnce;  // loaded at once, or at the end of the frame like the game's restart
    };
    for (const Case c : {Case{"at once", true}, Case{"at the end of a frame", false}}) {
        SCOPED_TRACE(c.path);
        Harness h;
        h.Load(kSceneRound);
        StateGame::opponent()->personData->power.scoreTarget = 1'000'000;
        PlayerController* pc = UntilSpawned(h);
        ASSERT_NE(pc, nullptr);
        pc->gameObject()->GetComponent<PlayerDeath>()->Die(false);
        h.Frames(1);
        ASSERT_TRUE(PlayerDeath::IsDie());

        if (c.atOnce) {
            h.Load(kSceneRound);
        } else {
            LoadScene::LoadSceneByIndex(kSceneRound, false);
            h.Frames(1);
        }
        ASSERT_EQ(h.scene().buildIndex(), kSceneRound);
        ASSERT_EQ(PlayerController::instance(), nullptr) << "the new avatar is not there yet";
        EXPECT_FALSE(PlayerDeath::IsDie()) << "the new round's first frame";
        StateGame::opponent()->personData->power.scoreTarget = 1'000'000;

        AutoplayBot bot(1.0f, 7);
        int steered = 0;
        for (int f = 0; f < 60 * 20; ++f) {
            bot.Tick(Time::kHeadlessFrame);
            h.Frames(1);
            const PlayerController* now = PlayerController::instance();
            if (now && !PlayerDeath::IsDie() && now->isActiveAndEnabled() && now->clampX() > 0.0f)
                ++steered;
        }
        EXPECT_GT(steered, 60 * 10) << "the bot steered a living avatar for most of the round";
        EXPECT_EQ(h.scene().buildIndex(), kSceneRound) << "the round goes on";
    }
}

}  // namespace
}  // namespace bw::test
