// Decides on a scene's first frame whether an interstitial is due: never right after launch,
// then only when more than `_timeIntervalMinute` minutes passed since the interval last
// restarted. The restart time is kept as local date-and-time text in the preference store.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace bw {

class Interstitial : public Component {
  public:
    static constexpr const char* INTERSTITIAL_LAST_PLAY = "Interstitial_last_play";
    // True when the application starts; the first Interstitial to start clears it.
    static inline bool firstStart = true;
    int _timeIntervalMinute = 1;

    // The stored restart time. No text, or text that cannot be read back (another locale
    // wrote it), is replaced by the current time, which is then used.
    static std::time_t LastPlay();
    static void SetLastPlay(std::time_t time);
    // Restarts the interval now.
    static void ResetTime();

    // The stored text form of a local time and its reading; nothing when it cannot be read.
    static std::string FormatTime(std::time_t time);
    static std::optional<std::time_t> ParseTime(const std::string& text);

    // The local clock; tests replace it.
    using Clock = std::time_t (*)();
    static void SetClock(Clock clock) { clock_ = clock; }
    static std::time_t Now();

    // What the first frame does. Returns whether an interstitial was asked for.
    bool Check();

  protected:
    void Start() override { Check(); }

  private:
    static inline Clock clock_ = nullptr;
};

}  // namespace bw
