/*
 * Keeps the wheel's spin count and last offer time in the preferences and answers whether a new
 * period is due. One instance is made on first use; it loads the tuning data and listens for the
 * progress reset until it is destroyed. Counts and times are read from the preferences on each
 * call, so no second copy has to be kept in step.
 */
#include "economy/RouletProxy.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "characters/ResetProgress.h"
#include "characters/RouletItems.h"
#include "characters/StateGame.h"
#include "economy/RouletBtn.h"
#include "economy/RouletData.h"
#include "economy/RouletView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"
#include "shell/ads/Interstitial.h"

namespace bw {

namespace {
std::unique_ptr<RouletProxy>& Slot() {
    static std::unique_ptr<RouletProxy> instance;
    return instance;
}
}  // namespace

RouletProxy& RouletProxy::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new RouletProxy());
    return *slot;
}

void RouletProxy::ForgetForTests() {
    Slot().reset();
}

// The listener captures this, so the destructor has to unsubscribe it before the object goes.
RouletProxy::RouletProxy() : _data(Resources::Load<RouletData>(RouletData::Name)) {
    _resetToken = ResetProgress::OnResetAction.Subscribe([this] { Reset(); });
}

RouletProxy::~RouletProxy() {
    if (_resetToken) ResetProgress::OnResetAction.Unsubscribe(_resetToken);
}

RouletView* RouletProxy::View() {
    return FindObjectOfType<RouletView>(true);
}

RouletBtn* RouletProxy::Button() {
    return FindObjectOfType<RouletBtn>(true);
}

int RouletProxy::StartTurnCount() const {
    return _data->TurnCount();
}

// With nothing stored the count is 0, not a full period; Reset or TurnCountReset has to store the
// full count.
int RouletProxy::CurTurnCount() const {
    return Prefs::GetInt(TURN_COUNT, 0);
}

void RouletProxy::SetCurTurnCount(int count) {
    Prefs::SetInt(TURN_COUNT, count);
}

std::time_t RouletProxy::LastStart() const {
    const std::string stored = Prefs::GetString(LAST_START, "");
    if (stored.empty()) return kEarliest;
    // The stored times' one reading; a text it cannot read counts as empty.
    if (std::optional<std::time_t> time = Interstitial::ParseTime(stored)) return *time;
    Log::Warning(std::string(LAST_START) + " '" + stored + "' cannot be read; a new period starts");
    return kEarliest;
}

// The earliest time is stored as empty text, which LastStart turns back into kEarliest.
void RouletProxy::SetLastStart(std::time_t time) {
    Prefs::SetString(LAST_START, time == kEarliest ? "" : Interstitial::FormatTime(time));
}

const std::vector<int>& RouletProxy::RouletItems() const {
    const std::optional<Person> opponent = StateGame::opponent();
    if (opponent && opponent->league && opponent->league->rouletItems.HasRewards())
        return opponent->league->rouletItems.GetRewards();
    return RouletItems::Default.GetRewards();
}

void RouletProxy::Reset() {
    Log::Debug("Roulet Reset");
    SetLastStart(kEarliest);
    SetCurTurnCount(StartTurnCount());
}

void RouletProxy::TurnCountReset() {
    SetCurTurnCount(_data->TurnCount());
}

// An unset start counts as the longest possible wait. Other gaps are limited before the cast,
// because converting a double outside the int range is undefined.
int RouletProxy::ElapsedSeconds(std::time_t from, std::time_t to) {
    if (from == kEarliest) return INT_MAX;
    const double seconds = std::trunc(std::difftime(to, from));
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

// With the default 8 hours the period is 28800 seconds, so a gap of 28799 is too short and 28800
// passes. A start 60 seconds ahead gives -60 and does not pass.
bool RouletProxy::IsTimePassed() const {
    return ElapsedSeconds(LastStart(), Now()) >= _data->PeriodSecond();
}

std::time_t RouletProxy::Now() {
    return clock_ ? clock_() : std::time(nullptr);
}

}  // namespace bw
