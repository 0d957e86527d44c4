/*
 * Looks up and draws characters from a league's list, and fills the league from its asset. The
 * characters are shared, so a score or defeated flag changed through one pointer is seen by every
 * holder. GetOpponent and GetNotDefeatedCount work from those flags, and ResetLeague clears them.
 */
#include "characters/LeagueSO.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace bw {

std::shared_ptr<PersonSO> LeagueSO::GetPerson(int i) const {
    // With 4 characters, 0 to 3 pass while -1 and 4 give null; the sign is tested before the cast
    // to an unsigned index.
    if (i < 0 || i >= personsCount()) return nullptr;
    return persons[static_cast<size_t>(i)];
}

std::shared_ptr<PersonSO> LeagueSO::GetPerson(std::string_view personName) const {
    for (const auto& p : persons)
        if (p && p->name == personName) return p;
    return nullptr;
}

std::shared_ptr<PersonSO> LeagueSO::GetLastPerson() const {
    return persons.empty() ? nullptr : persons.back();
}

namespace {
std::shared_ptr<PersonSO> DrawWithRandomScore(const std::vector<std::shared_ptr<PersonSO>>& pool) {
    if (pool.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: an index equal to the size would be past the
    // end.
    const auto& chosen = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    // Writes to the shared character, so a draw replaces its live score although the calling
    // methods are const.
    if (chosen) chosen->score = Score(true);
    return chosen;
}
}  // namespace

std::shared_ptr<PersonSO> LeagueSO::GetRandomPerson() const {
    return DrawWithRandomScore(persons);
}

std::shared_ptr<PersonSO> LeagueSO::GetRandomPerson(
    const std::vector<std::shared_ptr<PersonSO>>& exclude) const {
    std::vector<std::shared_ptr<PersonSO>> candidates;
    for (const auto& p : persons) {
        if (!p) continue;
        // By name, not by asset: two assets with one name are one character to the player.
        const bool excluded = std::any_of(exclude.begin(), exclude.end(),
                                          [&](const auto& e) { return e && e->name == p->name; });
        if (!excluded) candidates.push_back(p);
    }
    return DrawWithRandomScore(candidates);
}

std::shared_ptr<PersonSO> LeagueSO::GetOpponent() const {
    for (const auto& p : persons)
        if (p && !p->defeated) return p;
    return nullptr;
}

// Flags true, true, false, true stop the walk at 2 and give 4 - 2 = 2, so the beaten last
// character still counts. A null entry stops it too.
int LeagueSO::GetNotDefeatedCount() const {
    int leading = 0;
    while (leading < personsCount()) {
        const auto& p = persons[static_cast<size_t>(leading)];
        if (!p || !p->defeated) break;
        ++leading;
    }
    return personsCount() - leading;
}

// The league's own completed flag keeps its value.
void LeagueSO::ResetLeague() {
    for (const auto& p : persons)
        if (p) p->defeated = false;
}

SpeedIncreaseData SpeedIncreaseData::Read(const AssetReader& reader) {
    SpeedIncreaseData d;
    d.increase = reader.Float("increase");
    d.period = reader.Float("period");
    // Falls back to the default the struct already holds.
    d.maxSpeed = reader.Float("maxSpeed", d.maxSpeed);
    return d;
}

SpeedUpData SpeedUpData::Read(const AssetReader& reader) {
    SpeedUpData d;
    d.waitSecond = reader.Float("waitSecond");
    d.timeActionSecond = reader.Float("timeActionSecond");
    d.speedAdditional = reader.Float("speedAdditional");
    return d;
}

RouletItems RouletItems::Read(const AssetReader& reader) {
    RouletItems items;
    // The code after a Fail counts on it not returning.
    if (!reader.Has("rewards")) reader.Fail("rewards", "is missing");
    const nlohmann::json& rewards = reader.node().at("rewards");
    if (!rewards.is_array()) reader.Fail("rewards", "must be an array of coin values");
    // 1 and 1000000 pass; 0, 2.5 and 1000001 fail. An empty array passes and leaves the league
    // without rewards.
    for (const auto& v : rewards) {
        // is_number_unsigned first: get<int64_t> would turn a huge unsigned value negative.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > kMaxAmount) ||
            v.get<int64_t>() <= 0 || v.get<int64_t>() > kMaxAmount)
            reader.Fail("rewards", "must hold only whole coin values from 1 to 1000000");
        items._rewards.push_back(static_cast<int>(v.get<int64_t>()));
    }
    return items;
}

void LeagueSO::Read(LeagueSO& a, const AssetReader& reader) {
    a.name = reader.String("name");
    // A file "dir/abc.json" gives "abc".
    a.assetName = std::filesystem::path(reader.file()).stem().string();
    a.color = reader.ColorValue("color");
    a.deathBottomTemplate = reader.String("deathBottomTemplate");
    a.background = reader.String("background");
    a.descriptionBack = reader.String("descriptionBack");
    a.logo = reader.String("logo");
    a.stickers = Resources::Load<StickersDataSO>(reader.AssetName("stickers"));
    // Without this, reading into a filled league would append to its old characters.
    a.persons.clear();
    const std::vector<std::string> persons = reader.Strings("persons");
    for (size_t i = 0; i < persons.size(); ++i) {
        if (persons[i].empty()) reader.Fail("persons", "must not hold an empty character name");
        // The key carries the position, "persons/2" for the third entry, so a failure can point to
        // it.
        reader.RequireAsset("persons/" + std::to_string(i), persons[i]);
        // LoadAsset picks the character's kind; loading as plain PersonSO would lose a tutorial
        // opponent's rule.
        a.persons.push_back(PersonSO::LoadAsset(persons[i]));
    }
    a.comboRules =
        reader.Has("comboRules") ? reader.Strings("comboRules") : std::vector<std::string>{};
    a.speedIncreaseData = SpeedIncreaseData::Read(reader.Child("speedIncreaseData"));
    a.speedUpData = SpeedUpData::Read(reader.Child("speedUpData"));
    a.rouletItems = RouletItems::Read(reader.Child("rouletItems"));
    a.completed = reader.Bool("completed", false);
}

}  // namespace bw
