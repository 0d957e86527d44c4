// Box queries work out an unturned box's pose and bounds without sinf, cosf or the polygon;
// both must be the very values Box2D's own path gives, bit for bit, and the fixtures found the
// same ones in the same order.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/Harness.h"

namespace bw {
namespace {

bool SameBits(b2Vec2 a, b2Vec2 b) {
    return bw::SameBits(a.x, b.x) && bw::SameBits(a.y, b.y);
}

// Box2D's own answer: the rotation from sinf and cosf, the bounds of the core polygon.
PhysicsWorld::QueryPose Box2DPose(Vec2 center, Vec2 size, float angle) {
    PhysicsWorld::QueryPose pose;
    pose.xf = b2Transform({center.x, center.y}, b2Rot(angle * kDeg2Rad));
    const float minCore = 0.25f * b2_linearSlop;
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f - b2_polygonRadius, minCore),
                 std::max(std::fabs(size.y) * 0.5f - b2_polygonRadius, minCore));
    box.ComputeAABB(&pose.area, pose.xf, 0);
    return pose;
}

TEST(QueryPoseTest, UnturnedAndTurnedPosesAreBox2DsBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 centers[] = {{0.0f, 0.0f},      {-0.0f, -0.0f},    {0.3f, -2.7f}, {-1234.5f, 0.1f},
                            {1.0e7f, -1.0e7f}, {1e-30f, -1e-38f}, {inf, -inf}};
    // Sizes below the smallest core, around the skin, plain, negative and huge.
    const Vec2 sizes[] = {{0.0f, 0.0f},   {0.001f, 0.02f}, {0.02f, 0.021f},  {0.6f, 0.1f},
                          {-1.5f, 0.75f}, {3.0f, -0.0f},   {1.0e6f, 2.0e-7f}};
    const float angles[] = {0.0f, -0.0f, 1e-30f, 30.0f, -90.0f, 180.0f};
    for (Vec2 center : centers)
        for (Vec2 size : sizes)
            for (float angle : angles) {
                SCOPED_TRACE(testing::Message()
                             << "center " << center.x << "," << center.y << " size " << size.x
                             << "," << size.y << " angle " << angle);
                const PhysicsWorld::QueryPose ours = PhysicsWorld::PoseOfQuery(center, size, angle);
                const PhysicsWorld::QueryPose box2d = Box2DPose(center, size, angle);
                EXPECT_TRUE(SameBits(ours.xf.p, box2d.xf.p));
                EXPECT_TRUE(bw::SameBits(ours.xf.q.s, box2d.xf.q.s));
                EXPECT_TRUE(bw::SameBits(ours.xf.q.c, box2d.xf.q.c));
                EXPECT_TRUE(SameBits(ours.area.lowerBound, box2d.area.lowerBound));
                EXPECT_TRUE(SameBits(ours.area.upperBound, box2d.area.upperBound));
            }
}

// A row of items under a wide query box, some just within reach of its ends and its bottom:
// the unturned query (either zero) finds what a query turned by a hair finds, in its order.
TEST(QueryPoseTest, UnturnedOverlapFindsWhatAHairTurnedOneFinds) {
    test::Harness harness;
    InstallPhysics(harness.engine());
    const float xs[] = {-2.06f, -2.02f, -1.5f, -0.7f, 0.0f, 0.4f, 1.1f, 1.99f, 2.03f, 2.2f};
    for (size_t i = 0; i < std::size(xs); ++i) {
        GameObject* item = harness.scene().CreateObject("Item");
        // Alternate heights: touching the query's bottom, a skin below it, a gap below it.
        const float y = -0.5f - 0.25f - (i % 3 == 0 ? 0.0f : i % 3 == 1 ? 0.008f : 0.03f);
        item->transform()->SetPosition({xs[i], y, 0.0f});
        item->AddComponent<BoxCollider2D>(Vec2{0.2f, 0.5f});
    }
    harness.Frames(1);
    const Vec2 center{0.0f, 0.0f};
    const Vec2 size{4.0f, 1.0f};
    std::vector<Collider2D*> hair, zero, minusZero;
    const int found = Physics2D::OverlapBoxAll(center, size, 1e-30f, hair);
    EXPECT_EQ(Physics2D::OverlapBoxAll(center, size, 0.0f, zero), found);
    EXPECT_EQ(Physics2D::OverlapBoxAll(center, size, -0.0f, minusZero), found);
    EXPECT_GT(found, 2);
    EXPECT_LT(found, static_cast<int>(std::size(xs)));
    EXPECT_EQ(zero, hair);
    EXPECT_EQ(minusZero, hair);
    ASSERT_FALSE(hair.empty());
    EXPECT_EQ(Physics2D::OverlapBox(center, size, 0.0f), hair.front());
    EXPECT_EQ(Physics2D::OverlapBox(center, size, -0.0f), hair.front());
}

}  // namespace
}  // namespace bw
