// The bot's cheap strip top: it skips the exact bounds of strips far from the feet, so its
// bound must hold for every hierarchy an item can sit in, and stay tight enough to skip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "avatar/AutoplayBot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

struct Level {
    Vec3 position;
    float turn = 0.0f;  // degrees about z
    Vec3 scale{1.0f, 1.0f, 1.0f};
    float flipY = 0.0f;  // degrees about y: 180 mirrors
    float tipX = 0.0f;   // degrees about x: squeezes the height
};

struct Case {
    const char* name;
    Level outer, feed, item;
    Vec2 size, offset;
    // For the item under the feed, and for the same item straight under the outer object: an
    // estimate within this much (a looser one would skip nothing), or 0: no estimate at all,
    // the exact bounds are needed (a turned or squeezed item or chain).
    float tight, loneTight;
};

GameObject* Make(Harness& h, const char* name, const Level& l, Transform* parent) {
    GameObject* o = h.scene().CreateObject(name);
    if (parent) o->transform()->SetParent(parent, false);
    o->transform()->SetLocalPosition(l.position);
    o->transform()->SetLocalEulerAngles({l.tipX, l.flipY, l.turn});
    o->transform()->SetLocalScale(l.scale);
    return o;
}

TEST(RoughTop, StaysWithinItsSlackOfTheExactTop) {
    const Case cases[] = {
        {"feed early",
         {},
         {{0.0f, 12.5f, 0.0f}},
         {{-2.1f, -9.3f, 0.0f}},
         {3.2f, 0.5f},
         {0.0f, -0.95f},
         0.1f,
         0.1f},
        {"feed an hour in",
         {},
         {{0.0f, 9876.54f, 0.0f}},
         {{2.3f, -8.71f, 0.0f}},
         {2.6f, 0.5f},
         {0.0f, -1.3f},
         2.2f,
         0.1f},
        {"scaled item",
         {},
         {{0.0f, 3.0f, 0.0f}},
         {{-1.0f, 0.5f, 0.0f}, 0.0f, {1.3f, 0.8f, 1.0f}},
         {2.0f, 0.5f},
         {0.3f, -0.6f},
         0.1f,
         0.1f},
        {"mirrored, scaled feed",
         {{0.0f, -2.0f, 0.0f}, 0.0f, {1.0f, 1.5f, 1.0f}},
         {{0.5f, 7.0f, 0.0f}, 0.0f, {0.8f, 1.2f, 1.0f}, 180.0f},
         {{1.5f, -4.4f, 0.0f}},
         {2.2f, 0.5f},
         {-0.2f, -0.7f},
         0.1f,
         0.1f},
        {"far out, shrunk",
         {{-3000.0f, 4000.0f, 0.0f}},
         {{0.0f, -1234.5f, 0.0f}, 0.0f, {0.25f, 0.25f, 1.0f}},
         {{8.0f, -6.0f, 0.0f}},
         {4.0f, 0.5f},
         {0.0f, -2.0f},
         1.5f,
         1.5f},
        {"tilted sticker",
         {},
         {{0.0f, 40.25f, 0.0f}},
         {{1.7f, -3.3f, 0.0f}, 7.5f},
         {1.4f, 0.5f},
         {0.1f, -0.8f},
         0.0f,
         0.0f},
        {"mirrored item",
         {},
         {{0.0f, 3.0f, 0.0f}},
         {{-1.0f, 0.5f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}, 180.0f},
         {2.0f, 0.5f},
         {0.3f, -0.6f},
         0.1f,
         0.1f},
        {"tipped item",
         {},
         {{0.0f, 3.0f, 0.0f}},
         {{-1.0f, 0.5f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}, 0.0f, 40.0f},
         {2.0f, 0.5f},
         {0.3f, -0.6f},
         0.0f,
         0.0f},
        {"tipped feed",
         {},
         {{0.0f, 3.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}, 0.0f, 25.0f},
         {{-1.0f, 0.5f, 0.0f}},
         {2.0f, 0.5f},
         {0.3f, -0.6f},
         0.0f,
         0.1f},
        {"turned feed",
         {{5.0f, -7.0f, 0.0f}, 30.0f, {2.0f, 2.0f, 1.0f}},
         {{1.0f, 20.0f, 0.0f}, -12.0f},
         {{0.4f, -2.2f, 0.0f}},
         {1.8f, 0.5f},
         {-0.2f, -0.7f},
         0.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        AwakeBatch batch;
        GameObject* outer = Make(h, "Outer", c.outer, nullptr);
        GameObject* feed = Make(h, "Feed", c.feed, outer->transform());
        GameObject* item = Make(h, "Item", c.item, feed->transform());
        auto* strip = item->AddComponent<BoxCollider2D>(c.size, c.offset);
        // A second item on a parent of its own: the parent's matrix must not carry over.
        Level loneLevel = c.item;
        loneLevel.position.x += 0.5f;
        GameObject* lone = Make(h, "Lone", loneLevel, outer->transform());
        auto* loneStrip = lone->AddComponent<BoxCollider2D>(c.size, c.offset);
        batch.End();

        AutoplayBot::RoughTops rough;
        for (int pass = 0; pass < 2; ++pass) {
            for (const BoxCollider2D* s : {strip, loneStrip}) {
                const AutoplayBot::RoughTop r = rough.Of(s);
                const float tight = s == strip ? c.tight : c.loneTight;
                const std::string who = s->gameObject()->name();
                if (tight == 0.0f) {
                    EXPECT_TRUE(std::isinf(r.slack)) << who << ": " << r.slack;
                    continue;
                }
                EXPECT_LE(std::abs(r.top - s->bounds().max().y), r.slack) << who;
                EXPECT_LE(r.slack, tight) << who;
            }
        }
    }
}

TEST(RoughTop, WithoutAStripIsFarBelowEverything) {
    AutoplayBot::RoughTops rough;
    const AutoplayBot::RoughTop r = rough.Of(nullptr);
    EXPECT_LT(r.top + r.slack, -1e8f);
}

}  // namespace
}  // namespace bw::test
