#include "avatar/ActivatePlayer.h"

#include "avatar/AvatarReport.h"
#include "avatar/PlayerDeath.h"
#include "avatar/SecondChance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "round/LevelController.h"

namespace bw {

void ActivatePlayer::Awake() {
    _levelController = FindObjectOfType<LevelController>();
    _isPlace = false;
    // A new round scene starts a new record for the report, and a round reloaded straight
    // after a death starts with nobody dead.
    AvatarReport::Reset();
    PlayerDeath::NewRound();
}

void ActivatePlayer::Start() {
    _secondChanceToken = SecondChance::OnSecondChance.Subscribe([this] { _isPlace = false; });
}

void ActivatePlayer::Update() {
    if (_isPlace || !_levelController) return;
    if (_levelController->ContentCount() < _countContentForActivate) return;
    _player = Instantiate(_template);
    _isPlace = true;
}

void ActivatePlayer::OnDestroy() {
    if (_secondChanceToken) SecondChance::OnSecondChance.Unsubscribe(_secondChanceToken);
    _secondChanceToken = 0;
}

}  // namespace bw
