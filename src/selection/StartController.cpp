/*
 * The order inside Start matters: the campaign walk stores the opponent in StateGame, and the
 * remaining count, the portraits, the league view and the report then read it back from there.
 * Widgets that are not set are skipped one by one, so a screen with only some of them still works.
 * Progress is written out when the component is destroyed.
 */
#include "selection/StartController.h"

#include "achievements/Achievements.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "outcome/GameEnd.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "selection/LeagueUI.h"
#include "selection/PersonUI.h"

namespace bw {

StartReport& StartReport::Last() {
    static StartReport report;
    return report;
}

bool StartController::AssignOpponent() {
    const auto& data = StateGame::data();
    if (!data) return false;
    while (auto league = data->GetAccessibleLeague()) {
        if (auto opponent = league->GetOpponent()) {
            StateGame::SetOpponent(std::move(opponent), std::move(league));
            return true;
        }
        // Marking the league is what moves the loop on, as the next GetAccessibleLeague call then
        // passes over it.
        league->completed = true;
    }
    auto last = data->GetLastLeague();
    // `last` is copied here, not moved as above: argument order is unspecified, so a move could
    // empty it before GetLastPerson is called.
    StateGame::SetOpponent(last ? last->GetLastPerson() : nullptr, last);
    return false;
}

void StartController::AssignOpponentCount() {
    Text* label = _countOpponentsTxt.Get();
    const auto opponent = StateGame::opponent();
    if (!label || !opponent || !opponent->league) return;
    label->SetText(std::to_string(opponent->league->GetNotDefeatedCount()));
}

void StartController::Start() {
    Achievements::Initialization();
    if (!AssignOpponent()) {
        Log::Info("End Game");
        if (GameEnd* end = _gameEnd.Get()) end->End();
        // The final boss can be fought again.
        if (const auto opponent = StateGame::opponent(); opponent && opponent->personData)
            opponent->personData->defeated = false;
    }
    AssignOpponentCount();
    const auto opponent = StateGame::opponent();
    const auto player = StateGame::player();
    if (PersonUI* o = _opponent.Get()) o->SetPerson(opponent ? opponent->personData : nullptr);
    if (PersonUI* p = _player.Get()) p->SetPerson(player ? player->personData : nullptr);
    if (LeagueUI* league = _league.Get(); league && opponent) league->SetLeague(opponent->league);

    // The report is one object for the whole process, so each start overwrites every field;
    // without an opponent the names become empty and the count 0.
    StartReport& report = StartReport::Last();
    report.shown = true;
    report.opponent = opponent && opponent->personData ? opponent->personData->name : "";
    report.league = opponent && opponent->league ? opponent->league->name : "";
    report.left = opponent && opponent->league ? opponent->league->GetNotDefeatedCount() : 0;
}

void StartController::OnDestroy() {
    SaveGame::SaveData();
}

}  // namespace bw
