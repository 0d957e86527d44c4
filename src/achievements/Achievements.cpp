/*
 * Passes reports from play to the matching kits and answers what is done or can be claimed. The
 * data is shared by the whole game and loaded at first use through data(); when that gives null,
 * reports are dropped and queries come back empty. Grow only records progress, so IsUnlock and
 * Status run CheckAll before they look at the stages.
 */
#include "achievements/Achievements.h"

#include "characters/ResetProgress.h"
#include "platform/core/Resources.h"

namespace bw {

namespace {
std::size_t Slot(EAchievement a) {
    // Types below 64 each get a counter of their own; a type valued 64 would share the one of Win.
    return static_cast<std::size_t>(static_cast<int32_t>(a)) % 64;
}
}  // namespace

void Achievements::Activate(std::shared_ptr<AchievementsData> data) {
    _data = std::move(data);
    // Set even for null data, so a build without achievements is not looked up again at every
    // report.
    _loaded = true;
    if (_data) _data->Activate();
    // A token of 0 means not yet subscribed, so loading again or swapping the data adds no second
    // reset.
    if (_resetToken == 0)
        _resetToken = ResetProgress::OnResetAction.Subscribe([] { Achievements::Reset(); });
}

AchievementsData* Achievements::data() {
    if (!_loaded) {
        // A missing asset means a build without achievements; a malformed one is an AssetError.
        Activate(Resources::Exists("AchievementsData")
                     ? Resources::Load<AchievementsData>("AchievementsData")
                     : nullptr);
    }
    return _data && _data->IsAvailable() ? _data.get() : nullptr;
}

void Achievements::Grow(EAchievement achievement, const void* context) {
    // Counted before the checks below, so the tally rises even when achievements are disabled or
    // have no data.
    ++grown_[Slot(achievement)];
    // The context must be null or point to an int, as it is read as one without any check. Null
    // makes a plain report, which adds 1 to a number kit.
    const AchievementArg arg =
        context ? AchievementArg::Number(*static_cast<const int*>(context)) : AchievementArg{};
    if (IsDisable) return;
    AchievementsData* d = data();
    if (!d) return;
    if (AAchievementKit* kit = d->Single(achievement)) kit->Grow(arg);
}

void Achievements::Grow(EAchievement achievement, const AchievementArg& argument) {
    ++grown_[Slot(achievement)];
    if (IsDisable) return;
    AchievementsData* d = data();
    if (!d) return;
    if (AAchievementKit* kit = d->Single(achievement)) kit->Grow(argument);
}

// Group reports do not touch the per-type counters.
void Achievements::Grow(EAchievementsGroup group, const AchievementArg& argument) {
    if (IsDisable) return;
    AchievementsData* d = data();
    if (!d) return;
    for (const AchievementKitGroup& g : d->_kitsGroups)
        if (g.groupType == group)
            for (AAchievementKit* kit : g.kits)
                kit->Grow(argument);
}

void Achievements::CheckAll() {
    if (AchievementsData* d = data())
        for (AAchievementKit* kit : d->kits())
            kit->Check();
}

bool Achievements::IsUnlock() {
    AchievementsData* d = data();
    if (!d) return false;
    CheckAll();
    // Looks only at each kit's first unclaimed stage. A collecting kit whose second stage is done
    // while its first is open does not count.
    for (AAchievementKit* kit : d->kits())
        if (Rule* r = kit->GetCurrentNotReceivedRule(); r && r->isDone()) return true;
    return false;
}

std::vector<Achievements::KitStatus> Achievements::Status() {
    std::vector<KitStatus> list;
    AchievementsData* d = data();
    if (!d) return list;
    CheckAll();
    for (AAchievementKit* kit : d->kits()) {
        KitStatus s;
        s.id = kit->id();
        s.name = kit->name();
        s.stages = kit->rulesCount();
        for (int n = 0; n < s.stages; ++n) {
            const Rule* r = kit->GetRule(n);
            s.done += r->isDone() ? 1 : 0;
            s.claimed += r->isRewardReceived() ? 1 : 0;
        }
        if (const Rule* offer = kit->GetCurrentNotReceivedRule()) {
            s.stage = offer->index + 1;
            s.claimable = offer->isDone();
        }
        // May describe a later stage than the one on offer: with targets 10 and 20 and progress
        // 12, stage 1 is claimable while the progress shown is 12 of 20.
        if (const Rule* next = kit->GetCurrentNotCompletedRule()) {
            s.progress = kit->progress();
            s.target = next->getTargetCount();
        }
        list.push_back(std::move(s));
    }
    return list;
}

// Loads the data if needed, so saved progress is cleared even when no achievement was used before.
void Achievements::Reset() {
    if (AchievementsData* d = data())
        for (AAchievementKit* kit : d->kits())
            kit->Reset();
}

int64_t Achievements::GrowCount(EAchievement achievement) {
    return grown_[Slot(achievement)];
}

void Achievements::ResetCountsForTests() {
    grown_.fill(0);
}

// The next call to data() loads the asset again; the counters and the reset subscription stay.
void Achievements::Unload() {
    _data.reset();
    _loaded = false;
}

void Achievements::UseData(std::shared_ptr<AchievementsData> data) {
    Activate(std::move(data));
}

}  // namespace bw
