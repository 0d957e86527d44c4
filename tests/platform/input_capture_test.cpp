#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Input.h"

namespace bw {
namespace {

struct Seen {
    PointerPhase phase;
    Vec2 at;
};

class InputCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Capture() {
        Input::SetPointerCapture([this](PointerPhase p, Vec2 at) { seen.push_back({p, at}); });
    }
    std::vector<Seen> seen;
};

TEST_F(InputCaptureTest, ACapturedTapNeverReachesTheGame) {
    Capture();
    Input::FeedPointerDown({10, 20});
    Input::FeedPointerMove({12, 22});
    Input::FeedPointerUp({12, 22});
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_FALSE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(seen[2].at.x, 12.0f);

    Input::ClearPointerCapture();
    Input::FeedPointerDown({30, 40});
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(InputCaptureTest, APressHeldBeforeTheCaptureStillEndsInTheGame) {
    Input::FeedPointerDown({10, 20});
    Input::BeginFrame();
    ASSERT_TRUE(Input::PointerHeld());
    Capture();
    Input::FeedPointerMove({50, 60});
    Input::FeedPointerUp({50, 60});
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 50.0f);
    EXPECT_EQ(seen.size(), 2u);  // the capture hears them too
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Esc tapped while a full-screen advert had the screen must not skip anything once the game
// runs again; a key still held is still held.
TEST(InputKeys, PressesDroppedBeforeTheFrameNeverReachIt) {
    Input::Reset();
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, false);
    Input::FeedKey(Key::Left, true);
    Input::DropKeyPresses();
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyPressed(Key::Escape));
    EXPECT_FALSE(Input::KeyPressed(Key::Left));
    EXPECT_TRUE(Input::KeyHeld(Key::Left));

    Input::FeedKey(Key::Enter, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Enter)) << "later presses count as before";
    Input::Reset();
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A screen drawn over the game (a full-screen advert) takes the key presses; a key the game
// already held is still let go in the game, so nothing stays held below.
TEST(InputKeys, ACapturedPressNeverReachesTheGame) {
    Input::Reset();
    Input::FeedKey(Key::Right, true);
    Input::BeginFrame();
    std::vector<Key> heard;
    Input::SetKeyCapture([&heard](Key k) { heard.push_back(k); });
    Input::FeedKey(Key::Enter, true);
    Input::FeedKey(Key::Enter, false);
    Input::FeedKey(Key::Right, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyPressed(Key::Enter));
    EXPECT_FALSE(Input::KeyHeld(Key::Enter));
    EXPECT_FALSE(Input::KeyHeld(Key::Right));
    EXPECT_TRUE(Input::KeyReleased(Key::Right));
    ASSERT_EQ(heard.size(), 1u) << "presses only";
    EXPECT_EQ(heard[0], Key::Enter);

    Input::ClearKeyCapture();
    Input::FeedKey(Key::Escape, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Escape));
    EXPECT_EQ(heard.size(), 1u);
    Input::Reset();
}

TEST(InputKeys, SteeringIsTheFingerOrASideKey) {
    struct Case {
        const char* label;
        bool pointer;
        Key key;
        bool held;
    } cases[] = {
        {"finger", true, Key::Count, true},          {"left", false, Key::Left, true},
        {"right", false, Key::Right, true},          {"up is no steering", false, Key::Up, false},
        {"enter is none", false, Key::Enter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Input::Reset();
        if (c.pointer) Input::FeedPointerDown({5, 5});
        if (c.key != Key::Count) Input::FeedKey(c.key, true);
        Input::BeginFrame();
        EXPECT_EQ(Input::SteeringHeld(), c.held);
        EXPECT_FALSE(Input::SteeringReleased());
        if (c.pointer) Input::FeedPointerUp({5, 5});
        if (c.key != Key::Count) Input::FeedKey(c.key, false);
        Input::BeginFrame();
        EXPECT_FALSE(Input::SteeringHeld());
        EXPECT_EQ(Input::SteeringReleased(), c.held);
        Input::BeginFrame();
        EXPECT_FALSE(Input::SteeringReleased()) << "for one frame only";
    }
    // A tap shorter than a frame still lets go.
    Input::Reset();
    Input::FeedKey(Key::Left, true);
    Input::FeedKey(Key::Left, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::SteeringReleased());
    Input::Reset();
}

// Left and A both steer left: letting go of one while the other is down keeps steering.
TEST(InputKeys, TwoKeysOnOneSideHoldItUntilBothAreUp) {
    Input::Reset();
    Input::FeedKey(Key::Left, true);  // the arrow
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Left));
    Input::FeedKey(Key::Left, true);  // A as well
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyPressed(Key::Left)) << "already held";
    Input::FeedKey(Key::Left, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyHeld(Key::Left));
    EXPECT_FALSE(Input::SteeringReleased());
    Input::FeedKey(Key::Left, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyHeld(Key::Left));
    EXPECT_TRUE(Input::SteeringReleased());
    Input::FeedKey(Key::Left, false);  // a stray release changes nothing
    Input::FeedKey(Key::Left, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyHeld(Key::Left));
    Input::Reset();
}

TEST(InputFocus, ALossIsSeenByTheNextFrameOnce) {
    Input::Reset();
    Input::FeedFocusLost();
    EXPECT_FALSE(Input::FocusLost()) << "latched at the frame's start";
    Input::DropKeyPresses();  // frames skipped behind an advert keep it
    Input::BeginFrame();
    EXPECT_TRUE(Input::FocusLost());
    Input::BeginFrame();
    EXPECT_FALSE(Input::FocusLost());
    Input::Reset();
}

}  // namespace
}  // namespace bw
