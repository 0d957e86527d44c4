// The avatar's place in the real round scene: spawning, the zones, the camera and the
// bottom decoration.
#include <gtest/gtest.h>

#include "avatar/ActivatePlayer.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "characters/LeagueSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "round/LevelController.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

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

}  // namespace
}  // namespace bw::test
