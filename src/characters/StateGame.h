// The match state: which character the player uses and whom they fight next. Process-wide and
// created on first use, which loads the league catalogue and the save file into it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "characters/LeaguesData.h"
#include "characters/Person.h"

namespace bw {

class StateGame {
  public:
    static constexpr std::string_view KEY_PLAYER = "Player";

    // The catalogue; none when the "LeaguesData" asset is missing (logged as an error).
    static const std::shared_ptr<LeaguesData>& data();

    // Worked out on first read, then kept. The player comes from the "Player" preference
    // (the roster first, then the campaign); an empty or unknown name means the first
    // character of the roster, without storing it.
    static std::optional<Person> player();
    // The campaign walk's answer, kept once found; none when every league is completed.
    static std::optional<Person> opponent();

    // The player's choice is stored under "Player"; the opponent is never stored.
    static void SetPlayer(std::shared_ptr<PersonSO> player, std::shared_ptr<LeagueSO> league);
    static void SetPlayer(const Person& player);
    static void SetOpponent(std::shared_ptr<PersonSO> opponent, std::shared_ptr<LeagueSO> league);

    // The progress reset: forgets the pair, empties "Player" and wipes the catalogue.
    static void Reset();
    // Forgets the pair and empties "Player"; progress stays.
    static void Clear();
    // A random roster character against a random quick-match character, both with random
    // live scores. Nothing is stored.
    static void RandomPersons();
    // Campaign positions of the leagues and of their characters.
    static void AssignIndexes();

    // Drops everything, as a new process would; the next use starts over. Tests only.
    static void ForgetForTests();

  private:
    static void EnsureInitialized();
};

}  // namespace bw
