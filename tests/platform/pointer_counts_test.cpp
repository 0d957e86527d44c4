/*
 * Plays scripted pointer feeds through the static Input and checks how many presses, releases and
 * drags it counts. Each case is a list of frames whose feeds go in first and are then latched by
 * one BeginFrame call. The counts add up across frames until Input::Reset, so each run starts with
 * a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace bw {
namespace {

// One frame of feeds: 'd' down, 'm' move, 'u' up, each at the position that follows it.
struct Feed {
    char kind;
    Vec2 at;
};
using Frame = std::vector<Feed>;

struct Case {
    std::string name;
    std::vector<Frame> frames;
    bool captured;
    // Drags count frames, not moves: a press at x 5 followed by frames at 9 and 14 gives 2, while
    // three moves in one frame give 1.
    Input::PointerCounts want;
};

void Play(const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        for (const Feed& f : frame) {
            if (f.kind == 'd') Input::FeedPointerDown(f.at);
            if (f.kind == 'm') Input::FeedPointerMove(f.at);
            if (f.kind == 'u') Input::FeedPointerUp(f.at);
        }
        // Runs after the feeds so that it latches them, and for an empty frame too, which is how a
        // held finger passes time.
        Input::BeginFrame();
    }
}

TEST(PointerCounts, CountWhatTheFramesLatched) {
    const std::vector<Case> cases = {
        {"a tap inside one frame", {{{'d', {5, 5}}, {'u', {5, 5}}}}, false, {1, 1, 0}},
        {"a drag over three frames",
         {{{'d', {5, 5}}}, {{'m', {9, 5}}}, {{'m', {14, 5}}}, {{'u', {14, 5}}}},
         false,
         {1, 1, 2}},
        {"a finger held still",
         {{{'d', {5, 5}}}, {}, {{'m', {5, 5}}}, {{'u', {5, 5}}}},
         false,
         {1, 1, 0}},
        {"many moves in one frame are one frame of drag",
         {{{'d', {5, 5}}}, {{'m', {6, 5}}, {'m', {7, 5}}, {'m', {8, 9}}}, {{'u', {8, 9}}}},
         false,
         {1, 1, 1}},
        {"a mouse moving with no button down",
         {{{'m', {5, 5}}}, {{'m', {50, 60}}}},
         false,
         {0, 0, 0}},
        {"lifting somewhere else is no drag",
         {{{'d', {5, 5}}}, {{'u', {40, 5}}}},
         false,
         {1, 1, 0}},
        {"a tap an advert captured",
         {{{'d', {5, 5}}}, {{'m', {9, 5}}}, {{'u', {9, 5}}}},
         true,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        // Must be in place before the first feed; the handler does nothing, and all three counts
        // are expected to stay zero.
        if (c.captured) Input::SetPointerCapture([](PointerPhase, Vec2) {});
        Play(c.frames);
        const Input::PointerCounts got = Input::Counts();
        EXPECT_EQ(got.presses, c.want.presses);
        EXPECT_EQ(got.releases, c.want.releases);
        EXPECT_EQ(got.drags, c.want.drags);
    }
    // Input's state outlives the test, so the last case is cleared here.
    Input::Reset();
}

TEST(PointerCounts, AddUpOverTapsAndDragsUntilReset) {
    Input::Reset();
    // The tap gives one press and one release in a single frame; the second press, moved from 5 to
    // 8, adds one of each and one drag.
    Play({{{'d', {5, 5}}, {'u', {5, 5}}}, {{'d', {5, 5}}}, {{'m', {8, 8}}}, {{'u', {8, 8}}}});
    EXPECT_EQ(Input::Counts().presses, 2);
    EXPECT_EQ(Input::Counts().releases, 2);
    EXPECT_EQ(Input::Counts().drags, 1);
    Input::Reset();
    EXPECT_EQ(Input::Counts().presses, 0);
    EXPECT_EQ(Input::Counts().drags, 0);
}

}  // namespace
}  // namespace bw
