// Where the game's analytics and social app events go. A sink takes one event at a time (a
// kind such as "analytics" or "social", a name and text parameters) and must never make the
// caller wait on a disk or a network. The game's sink is the local event log below; tests
// install a scripted one (tests/support/ScriptedAnalyticsSink).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bw {

struct AnalyticsParam {
    std::string_view name;
    std::string_view value;
};

struct AnalyticsCounts {
    int64_t written = 0;  // events that reached the log
    int64_t dropped = 0;  // events lost: a full buffer, a full disk, an unwritable folder
};

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(std::string_view kind, std::string_view name,
                        std::span<const AnalyticsParam> params) = 0;
    // Waits until everything recorded so far is written (or lost). Exit and tests only.
    virtual void Flush() {}
    // Forgets everything recorded and removes what was written.
    virtual void DeleteLog() {}
    virtual AnalyticsCounts Counts() const { return {}; }
};

// The installed sink. Until one is installed events go nowhere and nothing is counted.
class Analytics {
  public:
    // The caller keeps the sink alive until it installs another one or nullptr.
    static void Install(AnalyticsSink* sink);
    static AnalyticsSink* Current();
};

// Appends events as JSON lines {"time","kind","name","params"} to "events.jsonl" in a folder.
// Record formats the line into a slot of a fixed ring reserved up front and wakes a writer
// thread, so the caller never touches the file; a full ring drops the event. When the log
// would pass `maxBytes` it becomes "events.1.jsonl" (replacing the older one) and a new log
// starts. A write that fails (a full disk, a folder in the log's place, no permission) loses
// its events; the first such loss gives one warning, from the thread that records or flushes.
class LocalAnalyticsSink final : public AnalyticsSink {
  public:
    static constexpr std::string_view kFileName = "events.jsonl";
    static constexpr std::string_view kOldFileName = "events.1.jsonl";
    static constexpr uintmax_t kDefaultMaxBytes = 1u << 20;
    static constexpr size_t kSlots = 128;
    static constexpr size_t kSlotBytes = 512;

    explicit LocalAnalyticsSink(std::filesystem::path folder,
                                uintmax_t maxBytes = kDefaultMaxBytes);
    ~LocalAnalyticsSink() override;  // writes what is pending, then joins the writer
    LocalAnalyticsSink(const LocalAnalyticsSink&) = delete;
    LocalAnalyticsSink& operator=(const LocalAnalyticsSink&) = delete;

    void Record(std::string_view kind, std::string_view name,
                std::span<const AnalyticsParam> params) override;
    void Flush() override;
    void DeleteLog() override;
    AnalyticsCounts Counts() const override;

    std::filesystem::path LogFile() const { return folder_ / kFileName; }
    std::filesystem::path OldLogFile() const { return folder_ / kOldFileName; }

  private:
    void WriterLoop();
#ifdef __EMSCRIPTEN__
    // The page has no threads: the pending lines are written at once, on the caller's.
    void WritePending();
#endif
    // Writer thread, without the lock: appends the batch, rotating first where needed.
    void WriteBatch(size_t first, size_t count);
    void WarnOnce();

    std::filesystem::path folder_;
    uintmax_t maxBytes_;
    std::vector<std::string> slots_;
    size_t head_ = 0;     // oldest pending slot
    size_t count_ = 0;    // pending slots
    size_t writing_ = 0;  // slots taken by the writer and not yet released
    bool stop_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> dropped_{0};
    std::atomic<int> failedErrno_{0};  // the first write failure's errno; 0 while none
    std::atomic<bool> overflowed_{false};
    bool warned_ = false;  // caller's thread only
    std::thread writer_;
};

}  // namespace bw
