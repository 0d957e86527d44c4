// Copies of the page's data folder out to the browser's store: one at a time, and every write
// followed by a copy that began after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/storage/PageStore.h"

namespace bw {
namespace {

// A script of 'w' (a file written) and 'f' (the running copy ends). `starts` counts the copies
// begun; the last write must be covered by a copy still running or begun after it.
TEST(SyncQueue, CopiesOneAtATimeAndNeverMissesTheLastWrite) {
    struct Case {
        const char* script;
        int starts;
        bool running;
        bool waiting;
    };
    const Case cases[] = {
        {"w", 1, true, false},        {"wf", 1, false, false},
        {"ww", 1, true, true},       // the second waits for the first
        {"wwwww", 1, true, true},    // a burst gathers into one more copy
        {"wwwwwf", 2, true, false},  // ...which begins when the first ends
        {"wwwwwff", 2, false, false}, {"wfwf", 2, false, false},
        {"wwfwf", 3, true, false},  // the write during the second copy starts a third
        {"wwfwff", 3, false, false},  {"f", 0, false, false},  // a stray end starts nothing
    };
    for (const Case& c : cases) {
        int starts = 0;
        int runningAtOnce = 0;
        int mostAtOnce = 0;
        SyncQueue queue([&] {
            ++starts;
            mostAtOnce = std::max(mostAtOnce, ++runningAtOnce);
        });
        for (const char* p = c.script; *p; ++p) {
            if (*p == 'w') {
                queue.Request();
            } else {
                if (queue.running()) --runningAtOnce;
                queue.Finished();
            }
        }
        EXPECT_EQ(starts, c.starts) << c.script;
        EXPECT_EQ(queue.running(), c.running) << c.script;
        EXPECT_EQ(queue.waiting(), c.waiting) << c.script;
        EXPECT_LE(mostAtOnce, 1) << c.script;
    }
}

// A store that answers at once (refused storage answers before returning) still gets one copy
// per write and leaves nothing waiting.
TEST(SyncQueue, AnAnswerWithinTheStartIsTakenAsTheEnd) {
    SyncQueue* self = nullptr;
    int starts = 0;
    SyncQueue queue([&] {
        ++starts;
        self->Finished();
    });
    self = &queue;
    for (int i = 0; i < 3; ++i)
        queue.Request();
    EXPECT_EQ(starts, 3);
    EXPECT_FALSE(queue.running());
    EXPECT_FALSE(queue.waiting());
}

}  // namespace
}  // namespace bw
