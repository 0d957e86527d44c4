// The routine passes skip what cannot need them: the end-of-frame pass looks only after a
// routine waited for it, and finished or stopped routines are dropped (their frames destroyed,
// locals and all) at the same moments as when every pass looked at everything.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Notes its own destruction (a moved-from one stays quiet). Held as a routine's parameter it
// lives in the routine's frame, so it shows when the frame itself is destroyed.
struct Tracer {
    std::vector<std::string>* log;
    std::string name;
    Tracer(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    Tracer(Tracer&& o) noexcept : log(std::exchange(o.log, nullptr)), name(std::move(o.name)) {}
    Tracer& operator=(Tracer&&) = delete;
    ~Tracer() {
        if (log) log->push_back(name + " freed");
    }
};

class Runner : public Component {
  public:
    std::vector<std::string> log;
    void Note(const std::string& what) {
        log.push_back(what + " @" + std::to_string(Time::frameCount()));
    }

    // Waits for the end of the frame `times` times.
    Routine Ends(std::string name, int times) {
        Tracer t(&log, name);
        for (int i = 0; i < times; ++i) {
            co_await WaitForEndOfFrame{};
            Note(name + " end");
        }
    }
    // At the end of a frame starts another routine that waits for the end of a frame too.
    Routine Chain() {
        co_await WaitForEndOfFrame{};
        Note("chain end");
        StartCoroutine(Ends("inner", 1));
    }
    Routine Sleeper(Tracer) { co_await WaitForSeconds{100.0f}; }
    Routine Quick(Tracer) {
        co_await NextFrame{};
        Note("quick done");
    }
};

TEST(RoutinePasses, EndOfFrameWaitsResumeAtTheEndOfTheirFrameAfterQuietFrames) {
    test::Harness h;
    auto* r = h.scene().CreateObject("r")->AddComponent<Runner>();
    h.Frames(5);  // frames with no routine at all
    const int64_t f = Time::frameCount();
    auto at = [&](int64_t frame) { return " @" + std::to_string(frame); };

    // Started between frames: resumed at the end of the next frame, then each frame after.
    r->StartCoroutine(r->Ends("loop", 3));
    h.Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"loop end" + at(f + 1)}));
    h.Frames(4);
    EXPECT_EQ(r->log, (std::vector<std::string>{"loop end" + at(f + 1), "loop end" + at(f + 2),
                                                "loop end" + at(f + 3), "loop freed"}));

    // One started by an end-of-frame resume waits for the next frame's end, after quiet ones.
    r->log.clear();
    h.Frames(3);
    const int64_t g = Time::frameCount();
    r->StartCoroutine(r->Chain());
    h.Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"chain end" + at(g + 1), "inner end" + at(g + 2),
                                                "inner freed"}));
}

TEST(RoutinePasses, FinishedAndStoppedRoutinesAreFreedWhenTheyEnd) {
    test::Harness h;
    auto* r = h.scene().CreateObject("r")->AddComponent<Runner>();
    h.Frames(1);
    RoutineHandle sleeper = r->StartCoroutine(r->Sleeper(Tracer(&r->log, "sleeper")));
    r->StartCoroutine(r->Quick(Tracer(&r->log, "quick")));
    h.Frames(3);
    // The quick one finished in the routines pass of the next frame and its frame was freed
    // right after that pass.
    const int64_t done = Time::frameCount() - 2;
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"quick done @" + std::to_string(done), "quick freed"}));
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(r->Id()), 1u);
    r->StopCoroutine(sleeper);  // freed at once, outside any pass
    EXPECT_EQ(r->log.back(), "sleeper freed");
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(r->Id()), 0u);
}

}  // namespace
}  // namespace bw
