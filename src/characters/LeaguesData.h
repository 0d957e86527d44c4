// The catalogue of leagues: the campaign in order, the player's own roster, the league that
// supplies quick-match opponents, and the tutorial's league. Loaded once as "LeaguesData".
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "characters/LeagueSO.h"
#include "characters/Person.h"

namespace bw {

class AssetReader;

class LeaguesData {
  public:
    std::shared_ptr<LeagueSO> _turorial;             // the tutorial's league; only Reset reads it
    std::shared_ptr<LeagueSO> tested;                // opponents for a round started without a pair
    std::shared_ptr<LeagueSO> single;                // the player's roster
    std::vector<std::shared_ptr<LeagueSO>> leagues;  // the campaign, in order

    int leaguesCount() const { return static_cast<int>(leagues.size()); }

    // `single` when the name is the roster's, else the first campaign league of that name.
    std::shared_ptr<LeagueSO> GetLeague(std::string_view name) const;
    std::shared_ptr<LeagueSO> GetLeague(int index) const;  // none outside the campaign
    std::shared_ptr<LeagueSO> GetRandomLeague() const;
    std::shared_ptr<PersonSO> GetPerson(int indexLeague, int indexPerson) const;
    // The first campaign league not completed.
    std::shared_ptr<LeagueSO> GetAccessibleLeague() const;
    std::shared_ptr<LeagueSO> GetLastLeague() const;

    // The campaign walk: the first undefeated character of the first open league. An open
    // league without one is marked completed on the way (a read that changes progress).
    // None once every league is completed.
    std::optional<Person> NextOpponent();

    // Wipes the campaign progress; the roster ends up owned, the tutorial undefeated.
    void Reset();

    static void Read(LeaguesData& asset, const AssetReader& reader);
};

}  // namespace bw
