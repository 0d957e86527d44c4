/*
 * Builds achievement kits from the authored asset, then moves their stages from open to done to
 * claimed, keeping masks and counts in the preference store. Reading gives only the rules;
 * Activate must then run Load on the kits, because until that point their masks have no key and
 * their rules no index. In play, Grow records progress, Check turns met targets into done stages,
 * and SaveIsRewardReceived notes a claim. Kits are owned by two lists in the data, while the
 * groups, the type lookup and the list of all kits hold plain pointers into them.
 */
#include "achievements/AchievementKits.h"

#include <algorithm>
#include <climits>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace {

// Bounds both the stages of a kit and the targets of a collecting rule, since each takes one bit
// of a mask. Positions wrap, so a 33rd entry (position 32) would share bit 0 with the first; the
// reader refuses such lists.
constexpr int kMaxBits = 32;

struct TypeName {
    EAchievement type;
    const char* name;
};
constexpr TypeName kTypes[] = {
    {EAchievement::Win, "Win"},
    {EAchievement::HypeCatcher, "HypeCatcher"},
    {EAchievement::Hater, "Hater"},
    {EAchievement::Returned, "Returned"},
    {EAchievement::Praised, "Praised"},
    {EAchievement::Defeated10Likes, "Defeated10Likes"},
    {EAchievement::Lost10Likes, "Lost10Likes"},
    {EAchievement::WonEnemy0Likes, "WonEnemy0Likes"},
    {EAchievement::Pause, "Pause"},
    {EAchievement::Social, "Social"},
    {EAchievement::BuyPersons, "BuyPersons"},
    {EAchievement::Money, "Money"},
    {EAchievement::Fatality, "Fatality"},
};

// No return follows Fail, so this relies on Fail not coming back to the caller.
EAchievement ReadType(const AssetReader& r) {
    const std::string s = r.String("type");
    for (const TypeName& t : kTypes)
        if (s == t.name) return t.type;
    r.Fail("type", "is not an achievement type: '" + s + "'");
}

EAchievementsGroup ReadGroup(const AssetReader& r) {
    const std::string s = r.String("group");
    if (s == "Persons") return EAchievementsGroup::Persons;
    if (s == "Fatality") return EAchievementsGroup::Fatality;
    r.Fail("group", "is not an achievement group: '" + s + "'");
}

}  // namespace

// A report holding a slash must equal the whole target: for "characters/crew/Juno", the report
// "Juno" matches but "crew/Juno" does not. The empty report is refused before the last part is
// compared, so it cannot match a target that ends in a slash.
bool NamesAsset(std::string_view target, std::string_view reported) {
    if (reported == target) return true;
    if (reported.empty() || reported.find('/') != std::string_view::npos) return false;
    const size_t slash = target.rfind('/');
    return slash != std::string_view::npos && target.substr(slash + 1) == reported;
}

const char* ToString(EAchievement type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.name;
    return "?";
}

// Flags

Flags::Flags(std::string key) : _key(std::move(key)) {
    // An empty key means a mask held in memory only: it is not read here, and Store skips it.
    if (!_key.empty()) _flags = Prefs::GetInt(_key, 0);
}

void Flags::SetFlag(bool value, int position) {
    // The cast to unsigned keeps the shift within 0 to 31 even for a negative position: -1 becomes
    // 4294967295, and its remainder is 31. Working on unsigned bits also lets bit 31 be set
    // without signed overflow.
    const auto bit = static_cast<uint32_t>(1u << (static_cast<unsigned>(position) % kMaxBits));
    auto bits = static_cast<uint32_t>(_flags);
    bits = value ? (bits | bit) : (bits & ~bit);
    _flags = static_cast<int>(bits);
    Store();
}

bool Flags::GetFlag(int position) const {
    return (static_cast<uint32_t>(_flags) >> (static_cast<unsigned>(position) % kMaxBits)) & 1u;
}

void Flags::Reset() {
    _flags = 0;
    Store();
}

void Flags::KeepBelow(int count) {
    // A shift by 32 would be undefined, and a full mask has nothing to drop. Below that, count 3
    // gives keep = 7, so bits 11010 become 00010. The stored value is left as it was until the
    // next SetFlag or Reset.
    if (count >= kMaxBits) return;
    const uint32_t keep = count <= 0 ? 0u : ((1u << count) - 1u);
    _flags = static_cast<int>(static_cast<uint32_t>(_flags) & keep);
}

void Flags::Store() const {
    if (!_key.empty()) Prefs::SetInt(_key, _flags);
}

// Rules and descriptions

int Rule::getTargetCount() const {
    // Only collecting rules have a list, so an empty one means the number itself is the target.
    return _targets.empty() ? _target : static_cast<int>(_targets.size());
}

std::string Description::GetDescription(int number) const {
    // A target of 1 is told by the first text alone; with "Win" and "times", 5 gives "Win 5 times"
    // and 1 gives "Win".
    if (number < 2) return _textBeforeTarget;
    return _textBeforeTarget + " " + std::to_string(number) + " " + _textAfterTarget;
}

// Kits

void AAchievementKit::Load() {
    // All keys of a kit grow from its id. Kit 7 uses "7_IS_DONE" and "7_IS_REWARD_RECEIVED", plus
    // "7" for a count or "7_0", "7_1" and so on for collected targets. Changing an id or the order
    // of stages therefore detaches or misplaces saved progress.
    const std::string& id = IdKey();
    _flagsIsDone = Flags(id + "_IS_DONE");
    _flagsIsRewardReceived = Flags(id + "_IS_REWARD_RECEIVED");
    // Masks written for a longer kit keep only the stages this kit still has.
    _flagsIsDone.KeepBelow(rulesCount());
    _flagsIsRewardReceived.KeepBelow(rulesCount());
    for (int n = 0; n < rulesCount(); ++n) {
        Rule& rule = _rules[static_cast<size_t>(n)];
        rule.index = n;
        rule._isRewardReceived = _flagsIsRewardReceived.GetFlag(n);
        // A stage can only have been claimed once it was done.
        rule._isDone = _flagsIsDone.GetFlag(n) || rule._isRewardReceived;
        if (_kind == Kind::Assets) {
            rule._flags = Flags(id + "_" + std::to_string(n));
            rule._flags.KeepBelow(rule.getTargetCount());
        }
    }
    ForgetProgressCache();
}

// Rule::Reset clears only the two booleans, so the stored masks and the progress need their own
// calls. ResetProgress ends in the kit's own setProgress(0), which zeroes a count or empties the
// collected masks.
void AAchievementKit::Reset() {
    for (Rule& rule : _rules)
        rule.Reset();
    _flagsIsDone.Reset();
    _flagsIsRewardReceived.Reset();
    ResetProgress();
}

// Only records the claim; paying the coins is left to the caller. An unknown index or a stage not
// yet done is ignored silently, and a repeated claim sets the same bit again.
void AAchievementKit::SaveIsRewardReceived(int index) {
    Rule* rule = GetRule(index);
    if (!rule || !rule->isDone()) return;
    rule->_isRewardReceived = true;
    _flagsIsRewardReceived.SetFlag(true, index);
}

// Keeps the rule and the stored mask in step. The bit comes from rule.index, which Load assigns;
// before Load every rule has index 0 and would mark the first stage.
void AAchievementKit::MarkDone(Rule& rule) {
    rule._isDone = true;
    _flagsIsDone.SetFlag(true, rule.index);
}

Rule* AAchievementKit::GetCurrentNotCompletedRule() {
    for (Rule& r : _rules)
        if (!r.isDone()) return &r;
    return nullptr;
}

// May answer an earlier stage than GetCurrentNotCompletedRule: with stages 0 and 1 done and only 0
// claimed, this gives 1 and the other gives 2. Null means everything has been claimed.
Rule* AAchievementKit::GetCurrentNotReceivedRule() {
    for (Rule& r : _rules)
        if (!r.isRewardReceived()) return &r;
    return nullptr;
}

Rule* AAchievementKit::GetLastRule() {
    return _rules.empty() ? nullptr : &_rules.back();
}

Rule* AAchievementKit::GetRule(int index) {
    if (index < 0 || index >= rulesCount()) return nullptr;
    return &_rules[static_cast<size_t>(index)];
}

// Counting

void AchievementKitNumber::Grow(const AchievementArg& grow) {
    if (grow.kind == AchievementArg::Kind::None) {
        setProgress(progress() + (progress() < INT_MAX ? 1 : 0));
    } else if (grow.kind == AchievementArg::Kind::Number && grow.number != 0) {
        // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483600 + 100 stops
        // at 2147483647, and 5 - 8 stops at 0.
        const long long sum = static_cast<long long>(progress()) + grow.number;
        setProgress(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
    }
}

// Replaces the base rule entirely, so plain and numeric reports leave this count alone.
void AchievementKitNumberByAsset::Grow(const AchievementArg& grow) {
    if (grow.kind == AchievementArg::Kind::Asset && NamesAsset(_checkAsset, grow.asset))
        setProgress(progress() + (progress() < INT_MAX ? 1 : 0));
}

// Finishes at most one stage per call: with targets 10 and 20 and progress 25, the first call
// marks stage 0 and the next marks stage 1. Targets rise from stage to stage, so the first open
// one is the nearest.
void AchievementKitNumber::Check() {
    Rule* rule = GetCurrentNotCompletedRule();
    if (rule && progress() >= rule->_target) MarkDone(*rule);
}

std::string AchievementKitNumber::GetDescription() const {
    // The rule finders are not const because they hand out writable rules; nothing is changed
    // through this pointer. Once all is claimed, the last stage's text stays on show.
    auto* self = const_cast<AchievementKitNumber*>(this);
    Rule* rule = self->GetCurrentNotReceivedRule();
    if (!rule) rule = self->GetLastRule();
    return rule ? _description.GetDescription(rule->_target) : std::string();
}

int AchievementKitNumber::progress() const {
    // Zero doubles as "not read yet", which is how ForgetProgressCache forces a fresh read. A true
    // zero is looked up again at each call, and any other value comes from memory.
    if (_progress == 0) _progress = Prefs::GetInt(IdKey(), 0, {0, INT_MAX});
    return _progress;
}

void AchievementKitNumber::setProgress(int value) {
    _progress = value;
    Prefs::SetInt(IdKey(), value);
}

// Collecting

void AchievementKitAssets::Grow(const AchievementArg& grow) {
    // One report can tick a target in several open rules, but only one per rule, as the reader
    // refuses two targets that answer to the same name. Done rules keep their masks untouched.
    if (grow.kind != AchievementArg::Kind::Asset) return;
    for (Rule& rule : _rules) {
        if (rule.isDone()) continue;
        for (size_t n = 0; n < rule._targets.size(); ++n) {
            if (!NamesAsset(rule._targets[n], grow.asset)) continue;
            Log::Info("Equals");
            rule._flags.SetFlag(true, static_cast<int>(n));
            break;
        }
    }
}

void AchievementKitAssets::Check() {
    for (Rule& rule : _rules) {
        // A rule without targets must be skipped, because "all" starts true and would mark it done
        // at once.
        if (rule.isDone() || rule._targets.empty()) continue;
        bool all = true;
        for (int n = 0; n < rule.getTargetCount() && all; ++n)
            all = rule._flags.GetFlag(n);
        if (all) MarkDone(rule);
    }
}

// Counts for the first open rule only: bits 0 and 2 set out of four targets give 2. With no open
// rule left the answer is 0, not the full count.
int AchievementKitAssets::progress() const {
    for (const Rule& rule : _rules) {
        if (rule.isDone()) continue;
        int count = 0;
        for (int n = 0; n < rule.getTargetCount(); ++n)
            count += rule._flags.GetFlag(n) ? 1 : 0;
        return count;
    }
    return 0;
}

void AchievementKitAssets::setProgress(int value) {
    // A number cannot say which targets were collected, so only zero, the reset, has a meaning
    // here.
    if (value != 0) return;
    for (Rule& rule : _rules)
        rule._flags.Reset();
}

// Reading

std::unique_ptr<AAchievementKit> AAchievementKit::Read(const AssetReader& r, bool targetsAreFiles) {
    // Moves made in code have no asset file to look up, so for them only an empty name is refused.
    auto target = [targetsAreFiles](const AssetReader& at, const char* key, const std::string& t) {
        if (t.empty()) at.Fail(key, "names an empty target");
        if (targetsAreFiles) at.RequireAsset(key, t);
    };
    const std::string kind = r.String("kind");
    std::unique_ptr<AAchievementKit> kit;
    if (kind == "Number" || kind == "NumberByAsset") {
        std::unique_ptr<AchievementKitNumber> number;
        if (kind == "Number") {
            number = std::make_unique<AchievementKitNumber>();
            number->_kind = Kind::Number;
        } else {
            auto byAsset = std::make_unique<AchievementKitNumberByAsset>();
            byAsset->_kind = Kind::NumberByAsset;
            byAsset->_checkAsset = r.String("checkAsset");
            target(r, "checkAsset", byAsset->_checkAsset);
            // Moved to the base pointer only after its own asset is filled in, so both counting
            // kinds share the description code below.
            number = std::move(byAsset);
        }
        const AssetReader d = r.Child("description");
        number->_description = {d.String("before"), d.String("after", "")};
        kit = std::move(number);
    } else if (kind == "Assets") {
        auto assets = std::make_unique<AchievementKitAssets>();
        assets->_kind = Kind::Assets;
        assets->_description = r.String("description");
        kit = std::move(assets);
    } else {
        r.Fail("kind", "must be Number, NumberByAsset or Assets, not '" + kind + "'");
    }
    kit->_type = ReadType(r);
    kit->_id = r.Int("id", 1, INT_MAX);
    kit->_idKey = std::to_string(kit->_id);
    kit->_name = r.String("name");
    kit->_icon = r.String("icon");
    const std::vector<AssetReader> rules = r.Array("rules");
    if (rules.empty()) r.Fail("rules", "must hold at least one stage");
    if (rules.size() > kMaxBits) r.Fail("rules", "holds more than 32 stages");
    int lastTarget = 0;
    for (const AssetReader& rr : rules) {
        Rule rule;
        rule._reward = rr.Int("reward", 1, 1000000);
        if (kit->_kind == Kind::Assets) {
            rule._targets = rr.Strings("targets");
            if (rule._targets.empty()) rr.Fail("targets", "must list at least one asset");
            if (rule._targets.size() > kMaxBits) rr.Fail("targets", "lists more than 32 assets");
            for (const std::string& t : rule._targets)
                target(rr, "targets", t);
            // A report may name an asset by its own name alone: two targets of one rule must
            // not share it.
            for (size_t a = 0; a < rule._targets.size(); ++a)
                for (size_t b = a + 1; b < rule._targets.size(); ++b) {
                    const std::string& other = rule._targets[b];
                    const size_t slash = other.rfind('/');
                    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole
                    // name is compared. "a/Juno" and "b/Juno" clash, since the report "Juno" would
                    // fit both.
                    if (NamesAsset(rule._targets[a], other.substr(slash + 1)))
                        rr.Fail("targets",
                                "lists '" + other + "' twice, or two assets of one name");
                }
        } else {
            rule._target = rr.Int("target", 1, INT_MAX);
            // Check and the progress display work on the first open stage, which needs strictly
            // rising targets: 5 then 5 is refused. Starting from 0 lets any first target of 1 or
            // more pass.
            if (rule._target <= lastTarget)
                rr.Fail("target", "must be above the previous stage's target");
            lastTarget = rule._target;
        }
        kit->_rules.push_back(std::move(rule));
    }
    return kit;
}

void AchievementsData::Read(AchievementsData& data, const AssetReader& reader) {
    data = AchievementsData{};
    // Shared by single and group kits, because the id is the preference key and two kits with one
    // id would overwrite each other's progress. Types must be unique only among single kits, where
    // Single looks them up.
    std::set<int> ids;
    std::set<EAchievement> singles;
    auto addId = [&](const AssetReader& r, const AAchievementKit& kit) {
        if (!ids.insert(kit.id()).second) r.Fail("id", "is used by another kit");
    };
    for (const AssetReader& r : reader.Array("singleKits")) {
        auto kit = AAchievementKit::Read(r);
        addId(r, *kit);
        if (!singles.insert(kit->type()).second)
            r.Fail("type", "already has a kit among the single kits");
        data._singleKits.push_back(std::move(kit));
    }
    if (reader.Has("kitsGroups")) {
        for (const AssetReader& g : reader.Array("kitsGroups")) {
            AchievementKitGroup group;
            group.groupType = ReadGroup(g);
            // The finishing moves are made in code, not read from files.
            const bool files = group.groupType != EAchievementsGroup::Fatality;
            for (const AssetReader& r : g.Array("kits")) {
                auto kit = AAchievementKit::Read(r, files);
                addId(r, *kit);
                // Taken before the move, yet it stays valid: the kit lives on the heap, and only
                // its owner changes place.
                group.kits.push_back(kit.get());
                data._groupKits.push_back(std::move(kit));
            }
            data._kitsGroups.push_back(std::move(group));
        }
    }
}

void AchievementsData::Activate() {
    Log::Info("Activate Achievements Data");
    _dictionarySingleKits.clear();
    _allKits.clear();
    // Data without single kits counts as unavailable, so its group kits are not loaded either.
    if (_singleKits.empty()) return;
    for (auto& kit : _singleKits) {
        kit->Load();
        _dictionarySingleKits[kit->type()] = kit.get();
        _allKits.push_back(kit.get());
    }
    for (auto& kit : _groupKits) {
        kit->Load();
        _allKits.push_back(kit.get());
    }
}

// Null when the type has no single kit, and also before Activate has filled the lookup.
AAchievementKit* AchievementsData::Single(EAchievement type) const {
    auto it = _dictionarySingleKits.find(type);
    return it == _dictionarySingleKits.end() ? nullptr : it->second;
}

}  // namespace bw
