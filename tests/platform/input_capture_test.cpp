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
