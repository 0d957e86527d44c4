/*
 * Sets up both sides' scores and the target when the round starts, then compares the scores with
 * the last shown values every frame. A change updates that side's board, and reaching the target
 * ends the round. The round report is filled along the way, so the outcome can be read from it
 * later. With either character missing, nothing is scored or checked.
 */
#include "scoring/ScoreController.h"

#include <algorithm>
#include <string>

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "round/GameDataSO.h"
#include "scoring/EndSession.h"
#include "scoring/RoundReport.h"
#include "scoring/ScoreGUI.h"

namespace bw {

ScoreController::ScoreController(Text* scoreTargetTxt, ScoreGUI* playerScoreGUI,
                                 ScoreGUI* opponentScoreGUI)
    : _scoreTargetTxt(scoreTargetTxt),
      _playerScoreGUI(playerScoreGUI),
      _opponentScoreGUI(opponentScoreGUI) {}

void ScoreController::Start() {
    AllAssign();
}

// The order matters: the target needs both characters, and the scores pass the target on to the
// boards and the report.
void ScoreController::AllAssign() {
    AssignOpponents();
    AssignTarget();
    AssignScores();
}

void ScoreController::AssignOpponents() {
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    _player = player ? player->personData : nullptr;
    _opponent = opponent ? opponent->personData : nullptr;
}

void ScoreController::AssignTarget() {
    if (!_player || !_opponent) return;
    const Upgrade& upgrade = Resources::Load<GameDataSO>("GameData")->upgrade;
    _scoreTarget =
        upgrade.TargetFor(_opponent->power.scoreTarget, _player->power.EffectiveStartLikes());
    if (Text* label = _scoreTargetTxt.Get()) label->SetText(std::to_string(_scoreTarget));
}

void ScoreController::AssignScores() {
    if (!_player || !_opponent) return;
    // The same start value went into the target, so the two agree on where the player begins.
    const int s = _player->power.EffectiveStartLikes();
    const int t = _opponent->power.startLikesForRound;
    _player->score = Score(s, 0, s);
    _opponent->score = Score(t, 0, t);
    // The start values are shown as they are, not clamped and not tested against the target.
    _curDiffScorePlayer = _player->score.diffScore;
    _curDiffScoreOpponent = _opponent->score.diffScore;
    if (ScoreGUI* gui = _playerScoreGUI.Get()) gui->Assign(_curDiffScorePlayer, _scoreTarget);
    if (ScoreGUI* gui = _opponentScoreGUI.Get()) gui->Assign(_curDiffScoreOpponent, _scoreTarget);

    RoundReport& report = RoundReport::Last();
    // Wipes the previous round first. Ended keeps the first reason it is given, so a leftover one
    // would block this round's.
    report = RoundReport{};
    report.started = true;
    report.target = _scoreTarget;
    report.player = _player->score;
    report.opponent = _opponent->score;
    report.startPlayer = s;
    report.startOpponent = t;
}

void ScoreController::Update() {
    CheckFrame();
}

void ScoreController::CheckFrame() {
    if (!_player || !_opponent) return;
    RoundReport& report = RoundReport::Last();
    // Copied before the checks and without clamping, so the report holds the real net scores of
    // the frame that ends the round.
    report.player = _player->score;
    report.opponent = _opponent->score;
    // The player is tested first; if both sides arrive in one frame, the opponent's board is not
    // refreshed, but the report already has both scores.
    if (CheckScore(_curDiffScorePlayer, _player->score.diffScore, _playerScoreGUI)) {
        EndByTarget();
        return;
    }
    if (CheckScore(_curDiffScoreOpponent, _opponent->score.diffScore, _opponentScoreGUI))
        EndByTarget();
}

bool ScoreController::CheckScore(int& curScore, int score, const Ref<ScoreGUI>& gui) {
    // Most frames change no score: the board is looked up only when one did.
    if (score == curScore) return false;
    // The clamped value is kept but the raw one is compared. With a target of 100, a score of 105
    // stores 100, so the next frame differs again and returns true again, which EndSession
    // absorbs. A score of exactly 100 returns true once. Below zero, 0 is shown again each frame.
    // The bounds must be in order, so the target may not be negative.
    curScore = std::clamp(score, 0, _scoreTarget);
    if (ScoreGUI* scoreGUI = gui.Get()) scoreGUI->Show(curScore);
    return curScore >= _scoreTarget;
}

void ScoreController::EndByTarget() {
    // If a death was recorded earlier, that reason stands and this call changes nothing.
    RoundReport::Last().Ended("target");
    EndSession::End();
}

}  // namespace bw
