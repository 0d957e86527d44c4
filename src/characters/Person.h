// A character together with the league it was taken from: the match state's answer to "who
// plays" and "whom next", and what the boss test needs.
#pragma once

#include <memory>
#include <utility>

#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"

namespace bw {

class Person {
  public:
    Person() = default;
    Person(std::shared_ptr<PersonSO> personData_, std::shared_ptr<LeagueSO> league_)
        : personData(std::move(personData_)), league(std::move(league_)) {}

    std::shared_ptr<PersonSO> personData;
    std::shared_ptr<LeagueSO> league;

    // The last character of the record's league, judged by the character's campaign index.
    bool IsBoss() const {
        return personData && league && personData->index + 1 == league->personsCount();
    }
};

}  // namespace bw
