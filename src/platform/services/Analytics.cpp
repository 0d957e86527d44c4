/*
 * Turns each event into one JSON line and gets it to a log file without making the caller wait on
 * the disk. Record formats into a ring of strings under the mutex; the writer thread takes all
 * pending slots as a batch, writes them with the mutex released, then frees them and wakes whoever
 * waits in Flush or DeleteLog. Under Emscripten there is no writer thread and the same batch is
 * written inside Record. Failures travel back through atomics, so that the warning is logged on
 * the caller's side.
 */
#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/storage/PageStore.h"
#endif

namespace bw {

namespace {

AnalyticsSink* g_sink = nullptr;

// JSON string body: quotes, backslashes and control characters escaped; other bytes (UTF-8
// names) as they are.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 would be negative,
        // pass the test below 0x20 and be escaped as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out.append(buf);
        } else {
            out.push_back(c);
        }
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    AppendEscaped(out, text);
    out.push_back('"');
}

// UTC with milliseconds: "2026-01-31T12:00:00.250Z".
void AppendTime(std::string& out) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part within the second: 1500250 ms since the epoch gives 250.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms < 0 ? 0 : ms));
    out.append(buf);
}

}  // namespace

void Analytics::Install(AnalyticsSink* sink) {
    g_sink = sink;
}

AnalyticsSink* Analytics::Current() {
    return g_sink;
}

LocalAnalyticsSink::LocalAnalyticsSink(std::filesystem::path folder, uintmax_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes), slots_(kSlots) {
    // Reserving up front lets a line of up to kSlotBytes be built without allocating; a longer one
    // grows its slot, which then keeps the larger buffer.
    for (std::string& slot : slots_)
        slot.reserve(kSlotBytes);
#ifndef __EMSCRIPTEN__
    writer_ = std::thread([this] { WriterLoop(); });
#endif
}

LocalAnalyticsSink::~LocalAnalyticsSink() {
    {
        // Set under the mutex so the writer cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
#ifdef __EMSCRIPTEN__
    WritePending();
#else
    writer_.join();
#endif
    WarnOnce();
}

void LocalAnalyticsSink::Record(std::string_view kind, std::string_view name,
                                std::span<const AnalyticsParam> params) {
    {
        std::lock_guard lock(mutex_);
        // count_ still includes the slots the writer is working on, so a full ring drops the new
        // event rather than overwrite a line being written.
        if (count_ == kSlots) {
            dropped_.fetch_add(1);
            overflowed_ = true;
        } else {
            // The first free slot follows the pending ones and wraps: with head_ 126 and count_ 4
            // it is 130 % 128 = 2.
            std::string& line = slots_[(head_ + count_) % kSlots];
            line.clear();
            line.append("{\"time\":\"");
            AppendTime(line);
            line.append("\",\"kind\":");
            AppendQuoted(line, kind);
            line.append(",\"name\":");
            AppendQuoted(line, name);
            line.append(",\"params\":{");
            for (size_t i = 0; i < params.size(); ++i) {
                if (i) line.push_back(',');
                AppendQuoted(line, params[i].name);
                line.push_back(':');
                AppendQuoted(line, params[i].value);
            }
            line.append("}}\n");
            ++count_;
        }
    }
    wake_.notify_one();
#ifdef __EMSCRIPTEN__
    WritePending();
#endif
    WarnOnce();
}

void LocalAnalyticsSink::Flush() {
    {
        std::unique_lock lock(mutex_);
        // count_ falls only after a batch has been written or given up, so zero means no line is
        // still on its way to the file.
        idle_.wait(lock, [this] { return count_ == 0; });
    }
    WarnOnce();
}

void LocalAnalyticsSink::DeleteLog() {
    std::unique_lock lock(mutex_);
    // A batch being written finishes first, so nothing lands after the removal.
    idle_.wait(lock, [this] { return writing_ == 0; });
    // Skips the pending lines without writing them; head_ moves past them just as if they had been
    // written.
    head_ = (head_ + count_) % kSlots;
    count_ = 0;
    std::error_code ec;
    std::filesystem::remove(LogFile(), ec);
    std::filesystem::remove(OldLogFile(), ec);
#ifdef __EMSCRIPTEN__
    lock.unlock();
    PageStore::Changed();  // else the browser's store would bring the log back next visit
#endif
}

AnalyticsCounts LocalAnalyticsSink::Counts() const {
    return {written_.load(), dropped_.load()};
}

void LocalAnalyticsSink::WarnOnce() {
    if (warned_) return;
    // A write failure takes precedence over a full ring, and either one uses up the single warning
    // of this sink.
    if (const int err = failedErrno_.load()) {
        warned_ = true;
        Log::Warning("analytics: cannot write the event log " + LogFile().string() + " (" +
                     std::strerror(err) + "); events are lost, the game goes on");
    } else if (overflowed_.load()) {
        warned_ = true;
        Log::Warning("analytics: the event log falls behind; events are lost");
    }
}

void LocalAnalyticsSink::WriterLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || count_ > 0; });
        // Stops only once the ring is empty, so events recorded before destruction are still
        // written.
        if (count_ == 0 && stop_) return;
        const size_t first = head_;
        writing_ = count_;
        // The batch's slots stay counted while the lock is released, so Record can add lines
        // behind them but cannot touch them.
        lock.unlock();
        WriteBatch(first, writing_);
        lock.lock();
        head_ = (head_ + writing_) % kSlots;
        count_ -= writing_;
        writing_ = 0;
        idle_.notify_all();
    }
}

#ifdef __EMSCRIPTEN__
void LocalAnalyticsSink::WritePending() {
    {
        std::lock_guard lock(mutex_);
        if (count_ == 0) return;
        const int64_t before = written_.load();
        WriteBatch(head_, count_);
        head_ = (head_ + count_) % kSlots;
        count_ = 0;
        // Nothing reached the file, so there is no change to pass on to the page's store.
        if (written_.load() == before) return;
    }
    // The page's folder is in memory: the new lines go out with the next copy the saves queue
    // too, not only whenever a save happens to follow.
    PageStore::Changed();
}
#endif

void LocalAnalyticsSink::WriteBatch(size_t first, size_t count) {
    const std::string path = LogFile().string();
    auto fail = [&](size_t lost) {
        dropped_.fetch_add(static_cast<int64_t>(lost));
        int expected = 0;
        // Succeeds only while the stored value is 0, which keeps the first error; EIO stands in
        // when errno is 0, as 0 means no failure.
        failedErrno_.compare_exchange_strong(expected, errno ? errno : EIO);
    };
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(count);
        return;
    }
    struct stat st {};
    // Only a regular file has a size that counts towards rotation; a device or pipe starts at 0
    // and is never rotated.
    uintmax_t size = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& line = slots_[(first + i) % kSlots];
        // An empty log is never rotated, so a single line longer than maxBytes_ is still written,
        // alone in its file.
        if (size > 0 && size + line.size() > maxBytes_ && S_ISREG(st.st_mode)) {
            ::close(fd);
            std::error_code ec;
            std::filesystem::rename(LogFile(), OldLogFile(), ec);
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd < 0) {
                fail(count - i);
                return;
            }
            size = 0;
        }
        const ssize_t n = ::write(fd, line.data(), line.size());
        if (n != static_cast<ssize_t>(line.size())) {
            // A short write sets no errno of its own, so it is reported as a full disk.
            if (n >= 0) errno = ENOSPC;
            fail(1);
            continue;
        }
        size += line.size();
        written_.fetch_add(1);
    }
    ::close(fd);
}

}  // namespace bw
