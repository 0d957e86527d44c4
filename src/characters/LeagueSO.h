// A league: its characters in campaign order (the last is the boss), the look and pace of
// rounds against it, its prize-wheel rewards, and whether the player has completed it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/PersonSO.h"
#include "characters/RouletItems.h"
#include "characters/SpeedData.h"
#include "platform/core/Math.h"
#include "round/StickersDataSO.h"

namespace bw {

class AssetReader;

class LeagueSO {
  public:
    std::string name;                 // display name; localisation rewrites it
    Color color;                      // tint of league-coloured screens
    std::string deathBottomTemplate;  // object template decorating the bottom death zone
    std::string background;           // sprite names
    std::string descriptionBack;
    std::string logo;
    std::shared_ptr<StickersDataSO> stickers;
    std::vector<std::shared_ptr<PersonSO>> persons;  // campaign order; the last is the boss
    std::vector<std::string> comboRules;  // authored combo rule asset names; nothing reads them
    SpeedIncreaseData speedIncreaseData;
    SpeedUpData speedUpData;
    RouletItems rouletItems;
    bool completed = false;  // progress: every character has been beaten
    int index = 0;           // position in the campaign; assigned at start-up
    // The asset's file name: a key that stays stable when `name` is localised.
    std::string assetName;

    int personsCount() const { return static_cast<int>(persons.size()); }

    // Queries answer none (a null pointer) on a miss; none of them throws.
    std::shared_ptr<PersonSO> GetPerson(int index) const;
    std::shared_ptr<PersonSO> GetPerson(std::string_view name) const;  // exact, first match
    std::shared_ptr<PersonSO> GetLastPerson() const;
    std::shared_ptr<PersonSO> GetBoss() const { return GetLastPerson(); }

    // A uniformly drawn character, given a fresh random live score.
    std::shared_ptr<PersonSO> GetRandomPerson() const;
    // The same among the characters whose name matches no excluded character's name; none
    // when nobody is left.
    std::shared_ptr<PersonSO> GetRandomPerson(
        const std::vector<std::shared_ptr<PersonSO>>& exclude) const;

    // The first character not yet beaten.
    std::shared_ptr<PersonSO> GetOpponent() const;
    // Characters from the first undefeated one to the end.
    int GetNotDefeatedCount() const;
    void ResetLeague();

    static void Read(LeagueSO& asset, const AssetReader& reader);
};

}  // namespace bw
