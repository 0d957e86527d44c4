// The prize wheel's state for the whole process: spins left in the period ("TurnCount") and
// when the wheel was last offered with spins left ("LastStart", in the same fixed text form
// as the other stored times, so a change of locale cannot make it unreadable).
#pragma once

#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace bw {

class RouletBtn;
class RouletData;
class RouletView;

class RouletProxy {
  public:
    static constexpr const char* TURN_COUNT = "TurnCount";
    static constexpr const char* LAST_START = "LastStart";
    // What an empty, missing or unreadable "LastStart" reads as: long before any period.
    static constexpr std::time_t kEarliest = std::numeric_limits<std::time_t>::min();

    static RouletProxy& Instance();
    // Drops the holder, so the next use loads the data again.
    static void ForgetForTests();
    ~RouletProxy();

    const RouletData& Data() const { return *_data; }
    RouletData& Data() { return *_data; }
    // The scene's wheel screen and entry button, when it has them.
    RouletView* View();
    RouletBtn* Button();

    int StartTurnCount() const;
    int CurTurnCount() const;
    void SetCurTurnCount(int count);
    std::time_t LastStart() const;
    void SetLastStart(std::time_t time);
    // The prizes of the current opponent's league, or the default list.
    const std::vector<int>& RouletItems() const;

    // A fresh period at the next offer.
    void Reset();
    void TurnCountReset();

    // Whole seconds from LastStart to now are at least the period; a future LastStart is not.
    bool IsTimePassed() const;
    // Whole seconds from `from` to `to`, truncated, within the int range.
    static int ElapsedSeconds(std::time_t from, std::time_t to);

    // The clock; tests replace it.
    using Clock = std::time_t (*)();
    static void SetClock(Clock clock) { clock_ = clock; }
    static std::time_t Now();

  private:
    RouletProxy();
    std::shared_ptr<RouletData> _data;
    ListenerToken _resetToken = 0;
    static inline Clock clock_ = nullptr;
};

}  // namespace bw
