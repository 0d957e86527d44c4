// The round's pair of characters, taken from the match state (or drawn when there is none)
// when the round scene is created. Left is the player's character, Right the opponent.
#pragma once

#include <memory>

#include "characters/PersonSO.h"
#include "platform/core/Component.h"
#include "round/RoundTypes.h"

namespace bw {

class OpponentController : public Component {
  public:
    // The character posting on `direction`: the player's for Left, the opponent's for Right,
    // none otherwise.
    PersonSO* GetPerson(EDirection direction);
    // The character on the other side: the opponent's for Left, the player's for Right.
    PersonSO* GetOpponent(EDirection direction);

    const std::shared_ptr<PersonSO>& player() const { return _player; }
    const std::shared_ptr<PersonSO>& opponent() const { return _opponent; }

    // Takes the match state's pair, first drawing one when the player or the opponent is
    // missing. The tutorial's controller replaces it.
    virtual void GenerateOpponents();
    // The roster's first character (stored as the player's choice) against a random
    // quick-match character.
    void GetRandomPersons();

  protected:
    void Awake() override;

    // Data assets live for the whole process, so shared ownership is safe across frames.
    std::shared_ptr<PersonSO> _player;
    std::shared_ptr<PersonSO> _opponent;
};

}  // namespace bw
