/*
 * Settles the round's two characters in Awake, then answers for them by side. A drawn pair is
 * written to StateGame and read back from there, so the match state and this component agree.
 */
#include "characters/OpponentController.h"

#include "characters/StateGame.h"
#include "platform/core/Log.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

void OpponentController::Awake() {
    GenerateOpponents();
    // Logged after the pair is settled, because the event carries the opponent's name.
    FirebaseCustomEvents::LogFightStart(_opponent ? std::string_view(_opponent->name) : "");
}

void OpponentController::GenerateOpponents() {
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    // Half a pair isn't kept: if just the opponent is missing, the draw sets the player anew as
    // well.
    if (!player || !player->personData || !opponent || !opponent->personData) {
        GetRandomPersons();
        // The locals were taken before the draw.
        player = StateGame::player();
        opponent = StateGame::opponent();
    }
    _player = player ? player->personData : nullptr;
    _opponent = opponent ? opponent->personData : nullptr;
    if (!_player || !_opponent)
        Log::Error("OpponentController: the round has no pair of characters");
    // The two portraits show _player and _opponent once the portrait component exists.
}

void OpponentController::GetRandomPersons() {
    const auto& data = StateGame::data();
    if (!data) return;
    if (data->single) StateGame::SetPlayer(data->single->GetPerson(0), data->single);
    if (data->tested) StateGame::SetOpponent(data->tested->GetRandomPerson(), data->tested);
}

// The members keep ownership; callers must expect null for None or an unfilled side.
PersonSO* OpponentController::GetPerson(EDirection direction) {
    switch (direction) {
        case EDirection::Left:
            return _player.get();
        case EDirection::Right:
            return _opponent.get();
        case EDirection::None:
            break;
    }
    return nullptr;
}

// The cases are swapped against GetPerson.
PersonSO* OpponentController::GetOpponent(EDirection direction) {
    switch (direction) {
        case EDirection::Right:
            return _player.get();
        case EDirection::Left:
            return _opponent.get();
        case EDirection::None:
            break;
    }
    return nullptr;
}

}  // namespace bw
