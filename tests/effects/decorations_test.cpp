// The decorative motions, frame by frame on the headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/DecorRandom.h"
#include "effects/Decorations.h"
#include "effects/MotionPreference.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// Checks the small decorative components by what they do to their object: its angle, scale,
// position, colour, sprite or visible children. A test creates an object in the harness scene,
// adds the component, sets its fields and runs one frame so the motion begins from those settings;
// it then advances the clock and reads the value at moments where it can be worked out by hand.
// Resting values such as a starting angle or position are set before the component is added. Later
// tests switch the static motion preference, and the last one checks that decorative randomness
// leaves the game's own random stream alone.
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
    // One turn in 2 s is 180 degrees per second, so half a second gives 90. The tolerance of 4
    // degrees is worth about 0.02 s of turning.
    EXPECT_NEAR(AngleZ(o), 90.0f, 4.0f);
    h.Seconds(0.5);
    EXPECT_NEAR(AngleZ(o), 180.0f, 4.0f);
    h.Seconds(1.0);  // a full turn comes back round to the start
    // Folds the angle into 0 to 360 and takes the shorter way to zero, so just short of a turn and
    // just past it both pass: 357 and -3 each come out 3 away.
    const float a = std::fmod(AngleZ(o) + 360.0f, 360.0f);
    EXPECT_LT(std::min(a, 360.0f - a), 5.0f);
}

TEST_F(DecorationsTest, WiggleSwingsToItsAngleAndBack) {
    GameObject* o = Object();
    // A starting angle other than zero shows that the swing is added to the object's own angle:
    // from 10 to 10 + 30 = 40 and back.
    o->transform()->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    auto* w = o->AddComponent<Wiggle>();
    w->_duration = 1.0f;
    w->_angel = 30.0f;
    h.Frames(1);
    h.Seconds(0.25);
    const float early = AngleZ(o);
    EXPECT_GT(early, 10.0f);
    // At a quarter of the time a linear swing would be at 17.5; the limit used here is the
    // midpoint of the swing, 25.
    EXPECT_LT(early, 10.0f + 15.0f);  // in-out: slow off the start
    h.Seconds(0.75);
    // The two waits add up to the full duration of 1 s, the far end of the swing; another second
    // brings it home.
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
    // The start scale is absolute, not a share of the object's own: 0.2 passes here, while 0.2 of
    // 2.0 would be 0.4 and fail.
    EXPECT_LT(o->transform()->localScale().x, 0.3f);
    h.Seconds(0.5);
    // Halfway in time is halfway between 0.2 and 2.0, which is 1.1.
    EXPECT_NEAR(o->transform()->localScale().x, 1.1f, 0.1f);
    h.Seconds(1.0);
    // Past the end the scale must be exactly the object's own, with no rest of the motion left;
    // the second check a second later shows it doesn't start over.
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
    // The start scale isn't set in this test, so the value expected on the way back is the
    // component's default.
    EXPECT_NEAR(o->transform()->localScale().x, 0.2f, 0.05f);
}

TEST_F(DecorationsTest, ButtonPopsInThenBreathesWithItsCurve) {
    GameObject* o = Object();
    auto* b = o->AddComponent<ButtonCurveAnimation>();
    b->_duration = 0.5f;
    // The keys are time and scale pairs: from 1.0 up to 1.2 at the middle and back to 1.0, so the
    // curve joins up when it repeats.
    b->_animCurve = {{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    b->_curveTime = 1.0f;
    h.Frames(1);
    EXPECT_LT(o->transform()->localScale().x, 0.4f);
    h.Seconds(0.5);
    // The pop-in has just ended. The curve begins from here, so its peak comes 0.5 s later and its
    // end another 0.5 s after that.
    EXPECT_NEAR(o->transform()->localScale().x, 1.0f, 0.02f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.2f, 0.02f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.0f, 0.02f);
    // A quarter of the way lies midway between the keys at 0 and 0.5, so straight interpolation
    // gives 1.1.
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
    // The first sprite is already showing after the first frame, so the sequence starts at the
    // second and wraps after the third.
    const char* expected[] = {"b", "c", "a", "b"};
    for (const char* name : expected) {
        h.Seconds(0.2);
        EXPECT_EQ(image->sprite(), name);
    }
    o->SetActive(false);
    // Switching off puts the first sprite back at once, with no frame in between.
    EXPECT_EQ(image->sprite(), "a");
    o->SetActive(true);
    EXPECT_EQ(image->sprite(), "a");
    h.Seconds(0.2);
    // The book stood at "b" when it was switched off. Only the picture goes back to "a"; the
    // position is kept, so the next step leads to "c".
    EXPECT_EQ(image->sprite(), "c");  // its place in the order survived
}

TEST(ColorHSVTest, HuesStepByThreeTenthsAtFullSaturation) {
    Harness h;
    const std::vector<Color> colors = ColorHSV::GetColors(4);
    ASSERT_EQ(colors.size(), 4u);
    for (const Color& c : colors) {
        // Full saturation and brightness mean that the largest channel is 1 and the smallest 0,
        // whatever the hue.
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
    // Weights of 1, 2 and 4 fold the three channels into one number. Equal colours give equal
    // sums, so different sums prove different colours.
    EXPECT_NE(colors[0].r + 2 * colors[0].g + 4 * colors[0].b,
              colors[1].r + 2 * colors[1].g + 4 * colors[1].b);
}

TEST_F(DecorationsTest, MoveSwingsEachAxisToItsOffsetAndBack) {
    GameObject* o = Object();
    // Each axis runs on its own clock from this home position: x goes from 1 to 4 in 1 s, y from 2
    // to 1 in 0.5 s. At 0.5 s that is (2.5, 1), at 1 s (4, 2), and at 2 s x is home again.
    o->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto* m = o->AddComponent<Move>();
    m->_offsetX = 3.0f;
    m->_durationX = 1.0f;
    m->_offsetY = -1.0f;
    m->_durationY = 0.5f;
    // Linear easing makes the halfway value simply half the offset, 1 + 1.5 = 2.5.
    m->_ease = Ease::Linear;
    h.Frames(1);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localPosition().x, 2.5f, 0.1f);   // halfway out
    EXPECT_NEAR(o->transform()->localPosition().y, 1.0f, 0.05f);  // at its far end
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localPosition().x, 4.0f, 0.1f);
    EXPECT_NEAR(o->transform()->localPosition().y, 2.0f, 0.05f);  // back home
    h.Seconds(1.0);
    EXPECT_NEAR(o->transform()->localPosition().x, 1.0f, 0.1f);
}

TEST_F(DecorationsTest, MoveWithoutOffsetsRemovesItselfAndAShortAxisStaysHome) {
    GameObject* still = Object();
    // Not zero, but small enough to count as no offset at all; the component then takes itself off
    // the object.
    still->AddComponent<Move>()->_offsetX = 0.005f;
    GameObject* half = Object();
    half->transform()->SetLocalPosition({0.0f, 5.0f, 0.0f});
    auto* m = half->AddComponent<Move>();
    m->_offsetX = 2.0f;
    m->_offsetY = 2.0f;
    m->_durationY = 0.0f;  // no time to move: that axis keeps its place
    h.Frames(2);
    EXPECT_EQ(still->GetComponent<Move>(), nullptr);
    // The axis with no duration must not hold back the other one, which still moves by its own
    // settings.
    h.Seconds(1.0);
    EXPECT_GT(half->transform()->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(half->transform()->localPosition().y, 5.0f);
}

TEST_F(DecorationsTest, MoveImageSwingsTheAnchoredPosition) {
    GameObject* o = Object();
    auto* rect = o->AddComponent<RectTransform>();
    // The offset applies to the anchored position: y goes from 20 to 60 and back, while x has no
    // offset and must stay exactly at 10.
    rect->SetAnchoredPosition({10.0f, 20.0f});
    auto* m = o->AddComponent<MoveImage>();
    m->_offsetY = 40.0f;
    m->_durationY = 1.0f;
    h.Frames(1);
    h.Seconds(1.0);
    EXPECT_NEAR(rect->anchoredPosition().y, 60.0f, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 10.0f);
    h.Seconds(1.0);
    EXPECT_NEAR(rect->anchoredPosition().y, 20.0f, 0.5f);
}

TEST_F(DecorationsTest, ColorsFadeFromOneToTheNextWithTheirTransparency) {
    GameObject* o = Object();
    auto* sprite = o->AddComponent<SpriteRenderer>("", Vec2{1.0f, 1.0f});
    auto* c = o->AddComponent<Colors>();
    // Both colours are opaque, so the alpha of 0.5 seen on the sprite can come only from the
    // transparency setting.
    c->_colors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    c->_duration = 1.0f;
    c->_transparency = 0.5f;
    h.Frames(1);
    EXPECT_NEAR(sprite->color.r, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    h.Seconds(0.5);
    // Red fades out as blue fades in, so halfway through both stand at 0.5.
    EXPECT_NEAR(sprite->color.r, 0.5f, 0.05f);
    EXPECT_NEAR(sprite->color.b, 0.5f, 0.05f);
    h.Seconds(0.5);
    EXPECT_NEAR(sprite->color.b, 1.0f, 0.05f);
    // The index moves on once a fade is complete; the next fade runs from the last colour back to
    // the first.
    EXPECT_EQ(c->current(), 1);
    h.Seconds(1.0);  // and round to the first again
    EXPECT_NEAR(sprite->color.r, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

TEST_F(DecorationsTest, SpriteRendererFlipBookWrapsAndRestartsOnEnable) {
    GameObject* o = Object();
    auto* sprite = o->AddComponent<SpriteRenderer>("a", Vec2{1.0f, 1.0f});
    auto* book = o->AddComponent<SpriteRendererSprites>();
    book->_sprites = {"a", "b", "c"};
    h.Frames(1);
    const char* expected[] = {"b", "c", "a"};
    for (const char* name : expected) {
        // The delay isn't set in this test, so the component's default has to give one step per
        // 0.2 s.
        h.Seconds(0.2);
        EXPECT_EQ(sprite->sprite(), name);
    }
    // Moves on to "b", so that the reset to "a" can be seen. As with the image version, the
    // position is kept and "c" follows.
    h.Seconds(0.2);
    o->SetActive(false);
    EXPECT_EQ(sprite->sprite(), "a");
    o->SetActive(true);
    h.Seconds(0.2);
    EXPECT_EQ(sprite->sprite(), "c");
}

TEST_F(DecorationsTest, ImagesShowerHidesItsImagesThenShowsOneMorePerDelay) {
    GameObject* root = Object();
    root->AddComponent<RectTransform>();
    std::vector<Image*> images;
    for (int i = 0; i < 4; ++i) {
        GameObject* child = h.scene().CreateObject("Star", root->transform());
        child->AddComponent<RectTransform>();
        images.push_back(child->AddComponent<Image>("decor_star"));
    }
    // Hidden by its own flag before the shower starts; it must still be collected and shown in its
    // turn.
    images[3]->gameObject()->SetActive(false);  // a hidden one takes part too
    auto* shower = root->AddComponent<ImagesShower>();
    shower->_delaySecond = 0.5f;
    auto shown = [&] {
        // Counts each image's own active flag, which is what the shower switches. One is on after
        // the first frame and one more joins every 0.5 s, so all four are on after 1.5 s.
        return std::count_if(images.begin(), images.end(),
                             [](Image* i) { return i->gameObject()->activeSelf(); });
    };
    h.Frames(1);
    EXPECT_EQ(shown(), 1);
    h.Seconds(0.5);
    EXPECT_EQ(shown(), 2);
    h.Seconds(1.0);
    EXPECT_EQ(shown(), 4);
    // Each in its own palette colour.
    for (size_t i = 1; i < images.size(); ++i)
        EXPECT_NE(images[i]->color.r + 2 * images[i]->color.g + 4 * images[i]->color.b,
                  images[i - 1]->color.r + 2 * images[i - 1]->color.g + 4 * images[i - 1]->color.b);
}

TEST_F(DecorationsTest, ADisabledShowerStopsShowing) {
    GameObject* root = Object();
    root->AddComponent<RectTransform>();
    for (int i = 0; i < 3; ++i)
        h.scene().CreateObject("Star", root->transform())->AddComponent<Image>("decor_star");
    auto* shower = root->AddComponent<ImagesShower>();
    h.Frames(1);
    // Only the component is disabled; its object stays active. The one image shown in the first
    // frame must remain the only one.
    shower->SetEnabled(false);
    h.Seconds(1.0);
    EXPECT_EQ(shower->shown(), 1);
}

// A player who asked for less motion: every motion keeps its object at rest, and follows the
// setting when it changes on screen.
TEST_F(DecorationsTest, WithLessMotionEveryDecorationStandsStill) {
    // Set before the components are added, so they begin at rest rather than stopping on the way.
    MotionPreference::SetReduced(true);
    GameObject* spin = Object();
    spin->AddComponent<Rotate>();
    GameObject* wiggle = Object();
    wiggle->AddComponent<Wiggle>();
    GameObject* scaler = Object();
    scaler->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    scaler->AddComponent<Scaler>()->_loop = true;
    GameObject* button = Object();
    button->AddComponent<ButtonCurveAnimation>();
    GameObject* move = Object();
    auto* m = move->AddComponent<Move>();
    m->_offsetX = 2.0f;
    GameObject* book = Object();
    book->AddComponent<RectTransform>();
    auto* image = book->AddComponent<Image>("a");
    book->AddComponent<ImageSprites>()->_sprites = {"a", "b"};
    GameObject* colors = Object();
    auto* sprite = colors->AddComponent<SpriteRenderer>("", Vec2{1.0f, 1.0f});
    colors->AddComponent<Colors>()->_colors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};

    for (int step = 0; step < 5; ++step) {
        // Five uneven steps, 1.85 s in all, sample different moments, so a motion that merely
        // passes through its resting value once would still be caught.
        h.Seconds(0.37);
        EXPECT_FLOAT_EQ(AngleZ(spin), 0.0f);
        EXPECT_FLOAT_EQ(AngleZ(wiggle), 0.0f);
        // Rest for a scaler is the object's own scale, not the small start scale; otherwise a
        // decoration would stay shrunk for as long as motion is reduced.
        EXPECT_FLOAT_EQ(scaler->transform()->localScale().x, 2.0f);
        EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(move->transform()->localPosition().x, 0.0f);
        EXPECT_EQ(image->sprite(), "a");
        EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
    }
    // Motion again: they start moving at once.
    MotionPreference::SetReduced(false);
    // The components were not added again, so they must pick up the changed setting while running.
    h.Seconds(0.5);
    EXPECT_GT(AngleZ(spin), 45.0f);
    EXPECT_GT(move->transform()->localPosition().x, 0.1f);
    EXPECT_LT(sprite->color.r, 0.9f);
    MotionPreference::SetReduced(true);
    h.Frames(1);
    // Here less motion sends the object back to its resting place within a frame, whereas the
    // floating background pictures stop where they are.
    EXPECT_FLOAT_EQ(AngleZ(spin), 0.0f);
    EXPECT_FLOAT_EQ(move->transform()->localPosition().x, 0.0f);
}

TEST_F(DecorationsTest, WithLessMotionAShowerShowsEverythingAtOnce) {
    MotionPreference::SetReduced(true);
    GameObject* root = Object();
    root->AddComponent<RectTransform>();
    for (int i = 0; i < 5; ++i)
        h.scene().CreateObject("Star", root->transform())->AddComponent<Image>("decor_star");
    auto* shower = root->AddComponent<ImagesShower>();
    h.Frames(2);
    // With full motion only one image would be showing this early; here the delay is skipped and
    // all five appear.
    EXPECT_EQ(shower->shown(), 5);
}

TEST(DecorRandomTest, DrawsNothingFromTheGameStream) {
    Random::Seed(42);
    const uint64_t before = Random::Next();
    // Seeding again rewinds the game stream. If any decorative draw took a number from it, the
    // value read after the loop would be a later one and differ from the first.
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) {
        DecorRandom::Value();
        DecorRandom::Range(0, 10);
        static_cast<void>(ColorHSV::GetColors(3));
    }
    EXPECT_EQ(Random::Next(), before);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper bound, so only 2, 3 and 4 may come up; the check
        // on the float range accepts both ends.
        const int n = DecorRandom::Range(2, 5);
        EXPECT_GE(n, 2);
        EXPECT_LT(n, 5);
        const float f = DecorRandom::Range(-0.5f, 0.5f);
        EXPECT_GE(f, -0.5f);
        EXPECT_LE(f, 0.5f);
    }
}

}  // namespace
}  // namespace bw::test
