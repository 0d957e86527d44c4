#include "platform/core/Routine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Time.h"

namespace bw {

namespace {
// Finished frames wait in a free list per 64-byte size class, up to 4 KiB; a larger frame
// goes straight to the heap. Routines run on the main thread only. Under the address
// sanitizer every frame is a plain allocation, so a use after the end is still caught.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[kFrameClasses] = {};
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif
// Set by every wait for the end of the frame: the end-of-frame pass looks at the routines only
// when one may be waiting for it.
bool g_endOfFrameAsked = false;
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kRecycleFrames || c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = g_freeFrames[c]) {
        g_freeFrames[c] = f->next;
        return f;
    }
    return ::operator new(c* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kRecycleFrames || c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_freeFrames[c];
    g_freeFrames[c] = f;
}

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double until) {
    auto& p = h.promise();
    p.kind = kind;
    p.until = until;
    p.frame = Time::frameCount();
    if (kind == WaitKind::EndOfFrame) g_endOfFrameAsked = true;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::Seconds, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::RealSeconds, Time::unscaledTime() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::NextFrame, 0.0);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::EndOfFrame, 0.0);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SuspendOn(h, WaitKind::Until, 0.0);
    h.promise().predicate = std::move(predicate);
}
bool WaitRoutine::await_ready() const {
    return !RoutineScheduler::Instance().IsRunning(routine);
}
void WaitRoutine::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::Routine, 0.0);
    h.promise().awaited = routine.id;
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = ++nextId_;
    entries_.push_back({h, owner, id, false});
    // Run to the first suspension now, as a started routine does.
    ResumeEntry(entries_.size() - 1);
    if (resuming_ == 0) Compact();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) e.stopped = ended_ = true;
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = ended_ = true;
    if (resuming_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& e : entries_)
        if (e.id == handle.id) return !e.stopped && !e.handle.done();
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e.stopped && !e.handle.done()) ++n;
    return n;
}

size_t RoutineScheduler::RunningCount(ObjectId owner) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.owner == owner && !e.stopped && !e.handle.done()) ++n;
    return n;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const auto& p = e.handle.promise();
    if (p.kind == WaitKind::EndOfFrame) return false;
    if (Time::frameCount() <= p.frame) return false;
    switch (p.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::time() >= p.until;
        case WaitKind::RealSeconds:
            return Time::unscaledTime() >= p.until;
        case WaitKind::Until:
            return !p.predicate || p.predicate();
        case WaitKind::Routine:
            return !IsRunning({p.awaited});
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeEntry(size_t index) {
    Routine::Handle h = entries_[index].handle;
    h.promise().kind = WaitKind::None;
    h.promise().predicate = nullptr;
    waitsChanged_ = true;  // a start runs to its first wait through here too
    ++resuming_;
    h.resume();
    --resuming_;
    if (h.done()) ended_ = true;
}

void RoutineScheduler::ResumeWaiting() {
    if (!waitsChanged_ && Time::time() < nextScaled_ && Time::unscaledTime() < nextReal_) {
        Compact();
        return;
    }
    waitsChanged_ = false;
    double nextScaled = std::numeric_limits<double>::infinity();
    double nextReal = nextScaled;
    bool untimed = false;  // a wait that no clock decides: every pass looks
    ++resuming_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (e.stopped || e.handle.done()) continue;
        if (Ready(e)) {
            ResumeEntry(i);  // which marks the waits changed
            continue;
        }
        const auto& p = e.handle.promise();
        switch (p.kind) {
            case WaitKind::Seconds:
                nextScaled = std::min(nextScaled, p.until);
                break;
            case WaitKind::RealSeconds:
                nextReal = std::min(nextReal, p.until);
                break;
            case WaitKind::EndOfFrame:  // never resumed here; resuming it marks the change
                break;
            default:
                untimed = true;
                break;
        }
    }
    --resuming_;
    if (untimed) waitsChanged_ = true;
    nextScaled_ = nextScaled;
    nextReal_ = nextReal;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (!g_endOfFrameAsked) {
        Compact();
        return;
    }
    // Cleared first: a routine that waits for the end of the frame again from this pass is
    // resumed by the next one.
    g_endOfFrameAsked = false;
    ++resuming_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (e.stopped || e.handle.done() || e.handle.promise().kind != WaitKind::EndOfFrame)
            continue;
        ResumeEntry(i);
    }
    --resuming_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (resuming_ != 0 || !ended_) return;
    ended_ = false;
    std::erase_if(entries_, [](Entry& e) {
        if (!e.stopped && !e.handle.done()) return false;
        e.handle.destroy();
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        e.stopped = ended_ = true;
    Compact();
}

}  // namespace bw
