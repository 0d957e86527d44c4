// Grants the "returned on another day" achievement step when the game starts on a later
// calendar day than the stored start time.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace bw {

class ReturnedToGame : public Component {
  public:
    static constexpr const char* START_TIME = "StartTime";
    bool _reset = false;  // debugging switch: forget the stored time first

    // The stored text form of a local date and time, and its reading; nothing when the text
    // cannot be read back.
    static std::string FormatTime(const std::tm& local);
    static std::optional<std::tm> ParseTime(const std::string& text);
    // True when `stored` is on an earlier day, month or year than `now` by the field rule.
    static bool IsAnotherDay(const std::tm& stored, const std::tm& now);

    // The local clock; tests replace it.
    using Clock = std::tm (*)();
    static void SetClock(Clock clock) { clock_ = clock; }
    static std::tm Now();

    // Runs the check once (what the first frame does). Returns whether the step was granted.
    bool Check();

  protected:
    void Start() override { Check(); }

  private:
    static inline Clock clock_ = nullptr;
};

}  // namespace bw
