/*
 * Runs a chain of tutorial duels in one scene. The scoreboard ends a duel on a death or a reached
 * target: it sets TutorialDuel::IsWin, then fires OnStopTutorial, on which the feed empties, the
 * opponent controller records the result and the spawner removes the avatar. OnStartTutorial
 * refills the feed and picks the first undefeated opponent, and OnAssignTutorialPerson then rearms
 * the scoreboard. IsWin has to be set before the stop event, because its listeners read it. When
 * no opponent is left, the result scene loads.
 */
#include "tutorial/TutorialRound.h"

#include <algorithm>

#include "achievements/Achievements.h"
#include "avatar/PlayerDeath.h"
#include "avatar/SecondChance.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/TransitionChangeOpponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "round/AContent.h"
#include "round/ContentPull.h"
#include "scenes/Portraits.h"
#include "scoring/RoundReport.h"
#include "scoring/ScoreGUI.h"
#include "selection/PersonUI.h"
#include "shell/LoadScene.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "tutorial/TutorialRule.h"

namespace bw {

namespace {
constexpr size_t kSideCapacity = 32;  // more than a view of items; reserved once

// Also sweeps out references whose item has been destroyed, so the lists do not gather dead
// entries.
void Drop(std::vector<Ref<AContent>>& list, AContent* content) {
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [content](const Ref<AContent>& r) { return !r.Get() || r.Get() == content; }),
               list.end());
}

// Returns the value from before the flip: starting at Good, successive calls give Good, Bad, Good.
ESent Toggle(ESent& sent) {
    const ESent now = sent;
    sent = sent == ESent::Good ? ESent::Bad : ESent::Good;
    return now;
}
}  // namespace

// The feed.

TutorialOpponentController* TutorialLevelController::Controller() {
    if (!_controller)
        _controller =
            Ref<TutorialOpponentController>(FindObjectOfType<TutorialOpponentController>());
    return _controller.Get();
}

void TutorialLevelController::Awake() {
    ContentsPlayer.reserve(kSideCapacity);
    ContentsOpponent.reserve(kSideCapacity);
    _direction = EDirection::Left;
    _sentOpponent = _sentPlayer = ESent::Good;
    OnRemoveContent = [this](AContent* content) { RemoveContent(content); };
    _startToken = TutorialDuel::OnStartTutorial.Subscribe([this] { Restart(); });
    _stopToken = TutorialDuel::OnStopTutorial.Subscribe([this] { Stop(); });
    Achievements::IsDisable = true;
}

void TutorialLevelController::Start() {
    // The flag is static, so a win from an earlier tutorial would otherwise carry over.
    TutorialDuel::IsWin = false;
    // The base set-up opens the feed through StartContent, which is ours; the speed ramp is
    // ours too (none), and the second chance does not restart a tutorial duel.
    LevelController::Start();
    // Done after the base Start, so that a subscription made there is dropped as well.
    if (_secondChanceToken) SecondChance::OnSecondChance.Unsubscribe(_secondChanceToken);
    _secondChanceToken = 0;
}

void TutorialLevelController::OnDestroy() {
    LevelController::OnDestroy();
    if (_startToken) TutorialDuel::OnStartTutorial.Unsubscribe(_startToken);
    if (_stopToken) TutorialDuel::OnStopTutorial.Unsubscribe(_stopToken);
    _startToken = _stopToken = 0;
    // These events are static and outlive the scene, so every remaining listener is dropped, not
    // just this object's.
    TutorialDuel::OnStartTutorial.Clear();
    TutorialDuel::OnStopTutorial.Clear();
    OnAssignTutorialPerson.Clear();
}

Routine TutorialLevelController::SpeedIncrease() {
    IsSpeedIncrease = false;
    // The co_return makes this a coroutine that finishes at once, leaving the speed constant.
    co_return;
}

// Picks an item's state from the opponent's index, the side (Left is the player) and the number of
// items live before this one. Against the third opponent, from an empty feed with nothing removed,
// live 0 to 4 gives player Bad, opponent Good, player Bad, opponent Bad, player Good.
ESent TutorialLevelController::NextSent(int indexOpponent, EDirection side, int live) {
    const bool player = side == EDirection::Left;
    switch (indexOpponent) {
        case 0:
            return player ? ESent::Good : ESent::Bad;
        case 1:
            return player ? ESent::Good : Toggle(_sentOpponent);
        case 2:
            if (!player) return Toggle(_sentOpponent);
            // The player's toggle is not touched while fewer than 3 items are live, so its first
            // toggled item is Good.
            return live < 3 ? ESent::Bad : Toggle(_sentPlayer);
        default:
            return ESent::Bad;
    }
}

void TutorialLevelController::StartContent() {
    AContent* content = _messagesPull->GetContent(transform());
    TutorialOpponentController* controller = Controller();
    const int index = controller ? controller->IndexOpponent : 0;
    // Worked out before the side flips and before the item joins the feed, so both the direction
    // and the count describe the state this item enters. With no opponent controller, the first
    // opponent's pattern is used.
    const ESent sent = NextSent(index, _direction, ContentCount());
    content->Generate(EContent::Message, EStyleContent::Start, _direction, sent, true);
    _direction = _direction == EDirection::Left ? EDirection::Right : EDirection::Left;
    AddContent(content);
}

// The item must already be generated, since its direction decides which side list it joins.
void TutorialLevelController::AddContent(AContent* content) {
    _contentQueue.Enqueue(Ref<AContent>(content));
    (content->direction() == EDirection::Left ? ContentsPlayer : ContentsOpponent)
        .emplace_back(content);
    AssignPosition(content);
    AssignName(content);
}

// Searches both lists, so it does not depend on the item's direction still being right. The queue
// is left alone.
void TutorialLevelController::RemoveContent(AContent* content) {
    Drop(ContentsPlayer, content);
    Drop(ContentsOpponent, content);
}

void TutorialLevelController::Stop() {
    _curSpeed = 0.0f;
    ContentsPlayer.clear();
    ContentsOpponent.clear();
    // Each entry leaves the queue before it is deactivated, and references to destroyed items are
    // skipped.
    while (!_contentQueue.Empty())
        if (AContent* content = _contentQueue.Dequeue().Get()) content->Deactivate();
    StopAllCoroutines();
}

// Undoes Stop for the next duel. Side and toggles return to their Awake values, so every duel
// opens with the same sequence, and the speed is read from the game data again because Stop set it
// to 0.
void TutorialLevelController::Restart() {
    Log::Info("Level Restart");
    _direction = EDirection::Left;
    _sentOpponent = _sentPlayer = ESent::Good;
    _contentsDistance = 0.0f;
    if (_gameData) _curSpeed = _gameData->gameSetup.speed;
    if (OnAddContent) OnAddContent();
}

// The opponents.

std::vector<std::shared_ptr<PersonSOTutorial>> TutorialOpponentController::LeagueOpponents() {
    std::vector<std::shared_ptr<PersonSOTutorial>> out;
    const auto& data = StateGame::data();
    if (!data || !data->_turorial) return out;
    // Keeps the league's order, which is the order of the duels, and leaves out persons that are
    // not tutorial persons.
    for (const auto& person : data->_turorial->persons)
        if (auto t = std::dynamic_pointer_cast<PersonSOTutorial>(person)) out.push_back(t);
    return out;
}

void TutorialOpponentController::GenerateOpponents() {
    // Built once and then kept, so the indices stay stable from duel to duel. The player is
    // assigned first because AssignOpponent ends by showing both portraits.
    if (_tutorialOpponents.empty()) _tutorialOpponents = LeagueOpponents();
    AssignPlayer();
    AssignOpponent();
}

void TutorialOpponentController::Awake() {
    OpponentController::Awake();  // assigns the pair and reports the fight's start
    _stopToken = TutorialDuel::OnStopTutorial.Subscribe([this] {
        if (TutorialDuel::IsWin)
            WinCurrent();
        else
            LoseCurrent();
    });
    // Picks the opponent from the defeated flags that the stop listener has just written: a win
    // moves on, a loss brings the same opponent back.
    _startToken = TutorialDuel::OnStartTutorial.Subscribe([this] { AssignOpponent(); });
}

void TutorialOpponentController::OnDestroy() {
    if (_stopToken) TutorialDuel::OnStopTutorial.Unsubscribe(_stopToken);
    if (_startToken) TutorialDuel::OnStartTutorial.Unsubscribe(_startToken);
    _stopToken = _startToken = 0;
}

void TutorialOpponentController::AssignPlayer() {
    const auto& data = StateGame::data();
    if (!data || !data->single) return;
    _player = data->single->GetPerson(0);
    StateGame::SetPlayer(_player, data->single);
}

// Takes the first undefeated opponent. With three opponents and the first beaten, the loop stops
// at index 1 with IsLast false; with two beaten it stops at 2 with IsLast true. With all beaten,
// or an empty list, index equals count and the result scene loads.
void TutorialOpponentController::AssignOpponent() {
    const int count = static_cast<int>(_tutorialOpponents.size());
    int index = 0;
    for (; index < count; ++index) {
        IndexOpponent = index;
        TutorialDuel::IsLast = index == count - 1;
        if (!_tutorialOpponents[static_cast<size_t>(index)]->defeated) break;
    }
    if (index >= count) {
        LoadScene::LoadSceneByIndex(kSceneResult, true);
        return;
    }
    const auto& opponent = _tutorialOpponents[static_cast<size_t>(index)];
    // The loaded rule is kept on the person, so a rematch reuses it.
    if (!opponent->_tutorialRule)
        opponent->_tutorialRule = TutorialRule::Load(opponent->tutorialRuleName);
    _curTutorialRule = opponent->_tutorialRule;
    if (_curTutorialRule) _curTutorialRule->Check();
    _opponent = opponent;
    const auto& data = StateGame::data();
    StateGame::SetOpponent(opponent, data ? data->GetLeague(0) : nullptr);
    // Portraits and StateGame are up to date before the event below, so its listeners see the new
    // pair.
    ShowPortraits();
    if (TutorialLevelController::OnAssignTutorialPerson.HasListeners())
        TutorialLevelController::OnAssignTutorialPerson.Invoke();
}

void TutorialOpponentController::ShowPortraits() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<MatchPortrait*> portraits;
    // Hidden portraits are included, so they are already right when they are shown.
    engine->FindObjectsOfType<MatchPortrait>(portraits, true);
    for (MatchPortrait* p : portraits)
        if (auto* ui = p->gameObject()->GetComponent<PersonUI>())
            ui->SetPerson(p->opponent() ? _opponent : _player);
}

void TutorialOpponentController::WinCurrent() {
    if (!_opponent) return;
    FirebaseCustomEvents::LogFightWin(_opponent->name);
    TutorialReport::Last().duels.push_back({_opponent->assetName, "win"});
    // This flag is what makes the next AssignOpponent pass over the opponent.
    _opponent->defeated = true;
    if (_curTutorialRule) _curTutorialRule->DestroyLesson();
}

void TutorialOpponentController::LoseCurrent() {
    if (!_opponent) return;
    FirebaseCustomEvents::LogFightLose(_opponent->name);
    TutorialReport::Last().duels.push_back({_opponent->assetName, "lose"});
    _opponent->defeated = false;
    if (_curTutorialRule) {
        // A loss also undoes the lesson's completion, so the rematch treats it as not yet done.
        _curTutorialRule->SetIsCompleted(false);
        _curTutorialRule->DestroyLesson();
    }
}

// The scoreboard.

void TutorialScoreController::Awake() {
    _deathToken = PlayerDeath::OnDeath.Subscribe([this] {
        // A death after the duel has been decided must not overturn the result or fire the stop
        // event twice.
        if (_ended) return;
        _ended = true;
        TutorialDuel::IsWin = false;
        RoundReport::Last().Ended("death");
        TutorialDuel::OnStopTutorial.Invoke();
    });
    _assignToken = TutorialLevelController::OnAssignTutorialPerson.Subscribe([this] {
        // Rearms the end checks for the new opponent, then binds the scoreboard to the new pair.
        _ended = false;
        AllAssign();
    });
}

void TutorialScoreController::OnDestroy() {
    if (_deathToken) PlayerDeath::OnDeath.Unsubscribe(_deathToken);
    if (_assignToken) TutorialLevelController::OnAssignTutorialPerson.Unsubscribe(_assignToken);
    _deathToken = _assignToken = 0;
}

void TutorialScoreController::AssignTarget() {
    if (!_opponent) return;
    _scoreTarget = _opponent->power.scoreTarget;
    if (Text* label = _scoreTargetTxt.Get()) label->SetText(std::to_string(_scoreTarget));
}

void TutorialScoreController::CheckFrame() {
    // A duel already over waits for the next opponent rather than ending again.
    if (!_player || !_opponent || _ended) return;
    RoundReport& report = RoundReport::Last();
    // Copied before the target checks, so the report already holds the final scores when the stop
    // listeners run.
    report.player = _player->score;
    report.opponent = _opponent->score;
    // The player is checked first and returns on success, so if both sides reach the target in one
    // frame the player wins.
    if (CheckScore(_curDiffScorePlayer, _player->score.diffScore, _playerScoreGUI.Get())) {
        // Set before the event fires: a listener could assign the next opponent during the call,
        // which clears the flag, and setting it afterwards would leave the new duel ended.
        _ended = true;
        TutorialDuel::IsWin = true;
        RoundReport::Last().Ended("target");
        TutorialDuel::OnStopTutorial.Invoke();
        return;
    }
    if (CheckScore(_curDiffScoreOpponent, _opponent->score.diffScore, _opponentScoreGUI.Get())) {
        _ended = true;
        TutorialDuel::IsWin = false;
        RoundReport::Last().Ended("target");
        TutorialDuel::OnStopTutorial.Invoke();
    }
}

// The avatar spawner.

void TutorialActivatePlayer::Start() {
    _stopToken = TutorialDuel::OnStopTutorial.Subscribe([this] { RestartPlayer(); });
}

void TutorialActivatePlayer::OnDestroy() {
    if (_stopToken) TutorialDuel::OnStopTutorial.Unsubscribe(_stopToken);
    _stopToken = 0;
    ActivatePlayer::OnDestroy();
}

// The placed flag is cleared even if the avatar is already gone, as it may be after a death.
void TutorialActivatePlayer::RestartPlayer() {
    Log::Info("Restart player");
    if (GameObject* avatar = player()) Destroy(avatar);
    SetIsPlace(false);
}

}  // namespace bw
