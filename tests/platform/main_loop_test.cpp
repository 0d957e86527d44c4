#include "platform/core/MainLoop.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// Each frame writes 'f', the finish writes 'x': the order shows that the finish comes once,
// after the frame that said stop, and that no frame runs after it.
TEST(MainLoop, RunsFramesUntilOneSaysStopThenFinishesOnce) {
    struct Case {
        int frames;
        std::string trace;
    };
    const Case cases[] = {{1, "fx"}, {2, "ffx"}, {5, "fffffx"}};
    for (const Case& c : cases) {
        std::string trace;
        int left = c.frames;
        MainLoop::Run(
            [&] {
                trace += 'f';
                return --left > 0;
            },
            [&] { trace += 'x'; });
        EXPECT_EQ(trace, c.trace) << c.frames << " frames";
    }
}

TEST(MainLoop, NoFinishIsAllowed) {
    int frames = 0;
    MainLoop::Run([&] { return ++frames < 3; }, nullptr);
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace bw
