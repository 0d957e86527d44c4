// The routine passes skip what cannot need them: the end-of-frame pass looks only after a
// routine waited for it, and finished or stopped routines are dropped (their frames destroyed,
// locals and all) at the same moments as when every pass looked at everything.
#include <gtest/gtest.h>

#include <algorithm>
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

// Waits a number of times, noting the frame of each resume.
class Waiter : public Component {
  public:
    std::vector<int64_t> resumed[4];
    Routine Wait(int slot, float seconds, bool real, int times) {
        for (int i = 0; i < times; ++i) {
            if (real)
                co_await WaitForSecondsRealtime{seconds};
            else
                co_await WaitForSeconds{seconds};
            resumed[slot].push_back(Time::frameCount());
        }
    }
    Routine Next(int slot) {
        co_await NextFrame{};
        resumed[slot].push_back(Time::frameCount());
    }
};

// The routines pass skips frames in which no timed wait can be over; every wait still resumes in
// the first frame after its own whose clock has reached its end, with routines started while
// others wait, clocks stopped and slowed, and an untimed wait among them.
TEST(RoutinePasses, TimedWaitsResumeInTheFirstFrameTheirClockReachesTheirEnd) {
    test::Harness h;
    auto* w = h.scene().CreateObject("w")->AddComponent<Waiter>();
    h.Frames(1);
    struct Wait {
        int startAt;  // frames into the run
        float seconds;
        bool real;
        int times;
    };
    const Wait waits[] = {
        {0, 0.5f, false, 3},    // a long scaled wait, again and again
        {0, 0.2f, true, 6},     // an unscaled one beside it
        {10, 0.05f, false, 4},  // started while both wait, due before either
        {45, 0.1f, false, 2},   // started while the scaled clock stands
    };
    struct Expected {
        double until = 0.0;
        int64_t since = 0;
        int left = 0;
        std::vector<int64_t> frames;
    } expected[4];
    auto clock = [](bool real) { return real ? Time::unscaledTime() : Time::time(); };
    std::vector<int64_t> nextFrames, nextExpected;
    for (int frame = 0; frame < 260; ++frame) {
        for (int i = 0; i < 4; ++i) {
            if (waits[i].startAt != frame) continue;
            w->StartCoroutine(w->Wait(i, waits[i].seconds, waits[i].real, waits[i].times));
            expected[i] = {
                clock(waits[i].real) + waits[i].seconds, Time::frameCount(), waits[i].times, {}};
        }
        if (frame == 20) Time::SetTimeScale(0.0f);
        if (frame == 60) Time::SetTimeScale(0.5f);
        if (frame == 70) {
            w->StartCoroutine(w->Next(0));
            nextExpected.push_back(Time::frameCount() + 1);
        }
        h.Frames(1);
        for (int i = 0; i < 4; ++i) {
            Expected& e = expected[i];
            if (e.left == 0 || Time::frameCount() <= e.since || clock(waits[i].real) < e.until)
                continue;
            e.frames.push_back(Time::frameCount());
            e.since = Time::frameCount();
            e.until = clock(waits[i].real) + waits[i].seconds;
            --e.left;
        }
    }
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].left, 0) << "every wait ends within the run";
        std::vector<int64_t> timed;
        for (int64_t f : w->resumed[i])
            if (i != 0 || f != nextExpected[0]) timed.push_back(f);
        EXPECT_EQ(timed, expected[i].frames);
    }
    EXPECT_NE(std::find(w->resumed[0].begin(), w->resumed[0].end(), nextExpected[0]),
              w->resumed[0].end())
        << "the wait for the next frame resumes in the next frame";
}

}  // namespace
}  // namespace bw
