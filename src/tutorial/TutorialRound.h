// The tutorial round's machinery: the round's own parts with the tutorial's differences. The
// feed posts only start-style messages, alternating sides from the player's, with sentiments
// scripted per tutorial opponent; it stops dead between duels. The opponents are the tutorial
// league's, in order, each with its lesson; a duel's end shows the transition panel instead of
// ending the session, and the avatar is spawned afresh for every duel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "avatar/ActivatePlayer.h"
#include "characters/OpponentController.h"
#include "platform/core/Event.h"
#include "round/LevelController.h"
#include "scoring/ScoreController.h"

namespace bw {

class PersonSOTutorial;
class TutorialOpponentController;
class TutorialRule;

// What the tutorial round did, for the run report.
struct TutorialReport {
    struct Duel {
        std::string opponent;
        std::string outcome;  // "win" or "lose"
    };
    std::vector<Duel> duels;
    static TutorialReport& Last() {
        static TutorialReport report;
        return report;
    }
};

class TutorialLevelController : public LevelController {
  public:
    // A tutorial opponent has been assigned (the scoreboard rebuilds itself).
    static inline Event<> OnAssignTutorialPerson;

    // The live items of each side.
    std::vector<Ref<AContent>> ContentsPlayer;
    std::vector<Ref<AContent>> ContentsOpponent;

    TutorialOpponentController* Controller();

    void StartContent() override;
    void Restart() override;
    void Stop();
    void AddContent(AContent* content);
    void RemoveContent(AContent* content);

    // The sentiment of the next item on `side` against the opponent at `indexOpponent`,
    // with `live` items in the feed; advances the alternations it uses.
    ESent NextSent(int indexOpponent, EDirection side, int live);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    Routine SpeedIncrease() override;

    EDirection _direction = EDirection::Left;
    ESent _sentOpponent = ESent::Good;
    ESent _sentPlayer = ESent::Good;

  private:
    Ref<TutorialOpponentController> _controller;
    ListenerToken _startToken = 0, _stopToken = 0;
};

class TutorialOpponentController : public OpponentController {
  public:
    std::vector<std::shared_ptr<PersonSOTutorial>> _tutorialOpponents;  // in duel order
    std::shared_ptr<TutorialRule> _curTutorialRule;
    int IndexOpponent = 0;

    void AssignPlayer();
    void AssignOpponent();
    void WinCurrent();
    void LoseCurrent();
    void GenerateOpponents() override;

    // The tutorial league's opponents.
    static std::vector<std::shared_ptr<PersonSOTutorial>> LeagueOpponents();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowPortraits();
    ListenerToken _startToken = 0, _stopToken = 0;
};

class TutorialScoreController : public ScoreController {
  public:
    using ScoreController::ScoreController;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void CheckFrame() override;
    void AssignTarget() override;

  private:
    ListenerToken _deathToken = 0, _assignToken = 0;
    bool _ended = false;
};

class TutorialActivatePlayer : public ActivatePlayer {
  public:
    using ActivatePlayer::ActivatePlayer;
    void RestartPlayer();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    ListenerToken _stopToken = 0;
};

}  // namespace bw
