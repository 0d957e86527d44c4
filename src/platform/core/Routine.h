// Resumable routines as C++20 coroutines. A routine belongs to the component that started it
// and stops when that component stops it, when its object is deactivated or destroyed.
//
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5f}; Toggle(); } }
//   StartCoroutine(Blink());
//
// Scaled waits freeze while the time scale is 0; WaitForSecondsRealtime does not.
// A routine never resumes in the frame it suspended in, except for WaitForEndOfFrame.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's libc++ (emscripten 3.1.6) has coroutines only under their draft name,
// which its clang also looks them up by.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace bw {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Routine };

class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        int64_t frame = 0;
        uint64_t awaited = 0;
        std::function<bool()> predicate;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames are recycled: a routine started in play allocates nothing once a routine of
        // its size has finished before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double until);
}

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Waits for another routine to finish (or be stopped).
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Owns every running routine; the frame loop drives its two phases.
class RoutineScheduler {
  public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;
    size_t RunningCount(ObjectId owner) const;

    // After Update: routines waiting on time, frames, conditions or other routines.
    void ResumeWaiting();
    // After render: routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Drops every routine (scene teardown in tests).
    void Clear();

  private:
    struct Entry {
        Routine::Handle handle;
        ObjectId owner;
        uint64_t id = 0;
        bool stopped = false;
    };
    bool Ready(const Entry& e) const;
    void ResumeEntry(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int resuming_ = 0;
    bool ended_ = false;  // an entry may be stopped or done: Compact has something to drop
    // What the last routines pass left waiting: while no routine has started or resumed since
    // and only timed waits remain, none is due before the earliest of their times, and the pass
    // has nothing to look at until then.
    bool waitsChanged_ = true;
    double nextScaled_ = 0.0;  // the earliest scaled wait's end
    double nextReal_ = 0.0;    // the earliest unscaled wait's end
};

}  // namespace bw
