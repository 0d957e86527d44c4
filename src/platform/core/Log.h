// The debug log. Lines carry no behaviour; tests may capture them to check that a step ran.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace bw {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    // Lines below this level are dropped. Default Info; --verbose lowers it.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Replaces stderr as the destination (tests capture); an empty function restores it.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

// Collects log lines while it lives; for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int Count(std::string_view needle) const;

  private:
    std::string text_;
    LogLevel oldLevel_;
};

}  // namespace bw
