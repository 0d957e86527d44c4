// The decorative motions, frame by frame on the headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/Decorations.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

class DecorationsTest : public ::testing::Test {
  protected:
    GameObject* Object() { return h.scene().CreateObject("Decorated"); }
    float AngleZ(GameObject* o) { return o->transform()->localEulerAngles().z; }
    Harness h;
};

TEST_F(DecorationsTest, RotateTurnsOnceAroundPerDuration) {
    GameObject* o = Object();
    o->AddComponent<Rotate>()->_duration = 2.0f;
    h.Frames(1);
    h.Seconds(0.5);
    EXPECT_NEAR(AngleZ(o), 90.0f, 4.0f);
    h.Seconds(0.5);
    EXPECT_NEAR(AngleZ(o), 180.0f, 4.0f);
    h.Seconds(1.0);  // a full turn comes back round to the start
    const float a = std::fmod(AngleZ(o) + 360.0f, 360.0f);
    EXPECT_LT(std::min(a, 360.0f - a), 5.0f);
}

TEST_F(DecorationsTest, WiggleSwingsToItsAngleAndBack) {
    GameObject* o = Object();
    o->transform()->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    auto* w = o->AddComponent<Wiggle>();
    w->_duration = 1.0f;
    w->_angel = 30.0f;
    h.Frames(1);
    h.Seconds(0.25);
    const float early = AngleZ(o);
    EXPECT_GT(early, 10.0f);
    EXPECT_LT(early, 10.0f + 15.0f);  // in-out: slow off the start
    h.Seconds(0.75);
    EXPECT_NEAR(AngleZ(o), 40.0f, 1.0f);
    h.Seconds(1.0);
    EXPECT_NEAR(AngleZ(o), 10.0f, 1.0f);
}

TEST_F(DecorationsTest, ScalerPopsInToItsOwnScaleAndStays) {
    GameObject* o = Object();
    o->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* s = o->AddComponent<Scaler>();
    s->_startScale = 0.2f;
    s->_duration = 1.0f;
    h.Frames(1);
    EXPECT_LT(o->transform()->localScale().x, 0.3f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.1f, 0.1f);
    h.Seconds(1.0);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 2.0f);
    h.Seconds(1.0);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 2.0f);
}

TEST_F(DecorationsTest, LoopingScalerGoesBackAndForth) {
    GameObject* o = Object();
    auto* s = o->AddComponent<Scaler>();
    s->_duration = 1.0f;
    s->_loop = true;
    h.Frames(1);
    h.Seconds(1.0);
    EXPECT_NEAR(o->transform()->localScale().x, 1.0f, 0.05f);
    h.Seconds(1.0);
    EXPECT_NEAR(o->transform()->localScale().x, 0.2f, 0.05f);
}

TEST_F(DecorationsTest, ButtonPopsInThenBreathesWithItsCurve) {
    GameObject* o = Object();
    auto* b = o->AddComponent<ButtonCurveAnimation>();
    b->_duration = 0.5f;
    b->_animCurve = {{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    b->_curveTime = 1.0f;
    h.Frames(1);
    EXPECT_LT(o->transform()->localScale().x, 0.4f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.0f, 0.02f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.2f, 0.02f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(b->Evaluate(0.25f), 1.1f);
}

TEST_F(DecorationsTest, FlipBookStepsThroughItsSpritesAndRestartsOnEnable) {
    GameObject* o = Object();
    o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>("a");
    auto* book = o->AddComponent<ImageSprites>();
    book->_sprites = {"a", "b", "c"};
    book->_delay = 0.2f;
    h.Frames(1);
    EXPECT_EQ(image->sprite(), "a");
    const char* expected[] = {"b", "c", "a", "b"};
    for (const char* name : expected) {
        h.Seconds(0.2);
        EXPECT_EQ(image->sprite(), name);
    }
    o->SetActive(false);
    EXPECT_EQ(image->sprite(), "a");
    o->SetActive(true);
    EXPECT_EQ(image->sprite(), "a");
    h.Seconds(0.2);
    EXPECT_EQ(image->sprite(), "c");  // its place in the order survived
}

TEST(ColorHSVTest, HuesStepByThreeTenthsAtFullSaturation) {
    Harness h;
    const std::vector<Color> colors = ColorHSV::GetColors(4);
    ASSERT_EQ(colors.size(), 4u);
    for (const Color& c : colors) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_FLOAT_EQ(hi, 1.0f);
        EXPECT_FLOAT_EQ(lo, 0.0f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
    // Pure hues: red at 0, green at 1/3, blue at 2/3.
    EXPECT_FLOAT_EQ(ColorHSV::FromHue(0.0f).r, 1.0f);
    EXPECT_FLOAT_EQ(ColorHSV::FromHue(1.0f / 3.0f).g, 1.0f);
    EXPECT_NEAR(ColorHSV::FromHue(1.0f / 3.0f).r, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ColorHSV::FromHue(2.0f / 3.0f).b, 1.0f);
    EXPECT_NE(colors[0].r + 2 * colors[0].g + 4 * colors[0].b,
              colors[1].r + 2 * colors[1].g + 4 * colors[1].b);
}

}  // namespace
}  // namespace bw::test
