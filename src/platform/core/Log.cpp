/*
 * Sends log lines to stderr or to one replaceable sink, after dropping those below a global level.
 * A capture borrows both globals while it lives, so lines logged meanwhile land in its text
 * instead.
 */
#include "platform/core/Log.h"

namespace bw {

namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < g_level) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::Level() {
    return g_level;
}
void Log::SetSink(Sink sink) {
    g_sink = std::move(sink);
}

LogCapture::LogCapture() : oldLevel_(Log::Level()) {
    Log::SetLevel(LogLevel::Debug);
    // The sink holds this object's address, so the destructor has to remove it before text_ goes.
    Log::SetSink([this](LogLevel, std::string_view m) {
        text_.append(m);
        text_.push_back('\n');
    });
}
LogCapture::~LogCapture() {
    Log::SetSink({});
    Log::SetLevel(oldLevel_);
}
// Matches do not overlap, as the search resumes past the whole needle: "aa" counts twice in
// "aaaa".
int LogCapture::Count(std::string_view needle) const {
    int n = 0;
    for (size_t pos = text_.find(needle); pos != std::string::npos;
         pos = text_.find(needle, pos + needle.size()))
        ++n;
    return n;
}

}  // namespace bw
