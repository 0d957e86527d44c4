/*
 * Keeps the coin balance within 0 and kMax, starting from the stored preference. Add, Subtract and
 * Clear set the balance first and then go through Change, which tells the listeners and stores the
 * value.
 */
#include "economy/Money.h"

#include <algorithm>
#include <memory>

#include "achievements/Achievements.h"
#include "characters/ResetProgress.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace {
std::unique_ptr<Money>& Slot() {
    static std::unique_ptr<Money> instance;
    return instance;
}
}  // namespace

Money& Money::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new Money());
    return *slot;
}

Money::Money() {
    _money = std::clamp(Prefs::GetInt(KEY_MONEY, 0), 0, kMax);
    resetToken_ = ResetProgress::OnResetAction.Subscribe([this] { Clear(); });
}

void Money::ForgetForTests() {
    auto& slot = Slot();
    if (slot) ResetProgress::OnResetAction.Unsubscribe(slot->resetToken_);
    slot.reset();
}

void Money::Set(long long value) {
    // Callers do their sums in long long, so adding 1 to a full wallet gives 2147483648 and is
    // clamped back to kMax instead of overflowing an int.
    _money = static_cast<int>(std::clamp<long long>(value, 0, kMax));
}

void Money::Add(int value) {
    Set(static_cast<long long>(_money) + value);
    Change();
    Achievements::Grow(EAchievement::Money, &value);
}

void Money::Subtract(int value) {
    Set(static_cast<long long>(_money) - value);
    Change();
}

void Money::Clear() {
    _money = 0;
    Change();
}

void Money::Change() {
    if (onChangeMoney.HasListeners()) onChangeMoney.Invoke();
    Prefs::SetInt(KEY_MONEY, _money);
}

}  // namespace bw
