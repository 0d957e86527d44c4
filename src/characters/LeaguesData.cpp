/*
 * Finds leagues and characters, walks the campaign, resets progress and loads the catalogue. The
 * place in the campaign isn't stored: NextOpponent works it out on every call from the completed
 * and defeated flags, so changing those flags is enough to move it.
 */
#include "characters/LeaguesData.h"

#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace bw {

// The tutorial and tested leagues are not searched.
std::shared_ptr<LeagueSO> LeaguesData::GetLeague(std::string_view name) const {
    if (single && single->name == name) return single;
    for (const auto& league : leagues)
        if (league && league->name == name) return league;
    return nullptr;
}

std::shared_ptr<LeagueSO> LeaguesData::GetLeague(int index) const {
    if (index < 0 || index >= leaguesCount()) return nullptr;
    return leagues[static_cast<size_t>(index)];
}

std::shared_ptr<LeagueSO> LeaguesData::GetRandomLeague() const {
    if (leagues.empty()) return nullptr;
    // Completed leagues take part in the draw too.
    return leagues[static_cast<size_t>(Random::Range(0, leaguesCount()))];
}

std::shared_ptr<PersonSO> LeaguesData::GetPerson(int indexLeague, int indexPerson) const {
    const std::shared_ptr<LeagueSO> league = GetLeague(indexLeague);
    // A bad league index and a bad character index both end in null.
    return league ? league->GetPerson(indexPerson) : nullptr;
}

std::shared_ptr<LeagueSO> LeaguesData::GetAccessibleLeague() const {
    for (const auto& league : leagues)
        if (league && !league->completed) return league;
    return nullptr;
}

std::shared_ptr<LeagueSO> LeaguesData::GetLastLeague() const {
    return leagues.empty() ? nullptr : leagues.back();
}

std::optional<Person> LeaguesData::NextOpponent() {
    // Each pass either answers or completes one league, so the loop ends.
    while (std::shared_ptr<LeagueSO> league = GetAccessibleLeague()) {
        if (std::shared_ptr<PersonSO> opponent = league->GetOpponent())
            return Person(std::move(opponent), std::move(league));
        // A league without characters lands here too. If league 0 is fully beaten but still open,
        // the first pass marks it and the second asks league 1.
        league->completed = true;
    }
    return std::nullopt;
}

// Changes memory only; ResetProgress::Reset saves after its listeners have run.
void LeaguesData::Reset() {
    for (const auto& league : leagues) {
        if (!league) continue;
        league->completed = false;
        for (const auto& p : league->persons) {
            if (!p) continue;
            p->price.acquired = false;
            p->price.CurViewedAdvertising = 0;
            p->power.additionsStartLikes = 0;
            p->defeated = false;
        }
    }
    // The roster's defeats and advert counters are not campaign progress: they stay.
    if (single)
        for (const auto& p : single->persons) {
            if (!p) continue;
            // The roster comes after the campaign, so a character listed in both ends up acquired.
            p->price.acquired = true;
            p->power.additionsStartLikes = 0;
        }
    if (_turorial)
        for (const auto& p : _turorial->persons)
            if (p) p->defeated = false;
}

void LeaguesData::Read(LeaguesData& a, const AssetReader& reader) {
    a._turorial = Resources::Load<LeagueSO>(reader.AssetName("tutorial"));
    a.tested = Resources::Load<LeagueSO>(reader.AssetName("tested"));
    a.single = Resources::Load<LeagueSO>(reader.AssetName("single"));
    a.leagues.clear();
    const std::vector<std::string> leagues = reader.Strings("leagues");
    for (size_t i = 0; i < leagues.size(); ++i) {
        reader.RequireAsset("leagues/" + std::to_string(i), leagues[i]);
        a.leagues.push_back(Resources::Load<LeagueSO>(leagues[i]));
    }
    // GetRandomPersons in OpponentController takes the roster's first character and draws from
    // tested, so an empty list in either would leave a round without its pair.
    if (a.single->persons.empty()) reader.Fail("single", "must name a league with characters");
    if (a.tested->persons.empty()) reader.Fail("tested", "must name a league with characters");
}

}  // namespace bw
