// The coin wallet: one balance for the whole run, kept in the preference "Money" and announced
// to every display and spender on each change. Never below 0, never above the int's top.
#pragma once

#include <string_view>

#include "platform/core/Event.h"

namespace bw {

class Money {
  public:
    static constexpr std::string_view KEY_MONEY = "Money";
    static constexpr int kMax = 2147483647;

    // Created on first use: reads the stored balance and empties itself on every progress
    // reset from then on.
    static Money& Instance();

    int getValue() const { return _money; }
    // Saturates at kMax; the Money achievement grows by the amount added.
    void Add(int value);
    // Floors at 0; callers check IncomeCheck first.
    void Subtract(int value);
    bool IncomeCheck(int verifiable) const { return _money >= verifiable; }
    void Clear();

    // Raised after the balance changed and before it is stored.
    Event<> onChangeMoney;

    // Drops the instance, as a new process would. Tests only.
    static void ForgetForTests();

  private:
    Money();
    void Set(long long value);
    void Change();

    int _money = 0;
    ListenerToken resetToken_ = 0;
};

}  // namespace bw
