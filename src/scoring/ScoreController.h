// The scoreboard of a round: sets the target and the start scores, shows both net values on
// their gauges and ends the round when one side reaches the target.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class PersonSO;
class ScoreGUI;
class Text;

class ScoreController : public Component {
  public:
    ScoreController() = default;
    ScoreController(Text* scoreTargetTxt, ScoreGUI* playerScoreGUI, ScoreGUI* opponentScoreGUI);

    int ScoreTarget() const { return _scoreTarget; }

    // Opponents, then the target, then the start scores.
    void AllAssign();

  protected:
    void Start() override;
    void Update() override;

    // Every frame: the player's side first; the opponent's only when the player's did not
    // end the round.
    virtual void CheckFrame();
    virtual void AssignTarget();

    void AssignOpponents();
    void AssignScores();
    // Shows a changed net value clamped to 0..target; true when it stands at the target.
    bool CheckScore(int& curScore, int score, const Ref<ScoreGUI>& gui);
    void EndByTarget();

    Ref<Text> _scoreTargetTxt;
    Ref<ScoreGUI> _playerScoreGUI;
    Ref<ScoreGUI> _opponentScoreGUI;
    int _scoreTarget = 0;
    std::shared_ptr<PersonSO> _player;
    std::shared_ptr<PersonSO> _opponent;
    int _curDiffScorePlayer = 0;
    int _curDiffScoreOpponent = 0;
};

}  // namespace bw
