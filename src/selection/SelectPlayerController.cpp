/*
 * Keeps the league and character chosen on the screen and hands each change to the views and to
 * the shared SelectionReport. Start copies the player's saved choice, has the rows built,
 * subscribes to the controller's events and then shows the copied choice itself. From then on the
 * events drive AssignLeague and AssignPerson, the league before its characters. Closing the screen
 * ends the subscriptions and saves the game.
 */
#include "selection/SelectPlayerController.h"

#include "selection/LeagueUISelectScene.h"

#include "characters/LeagueSO.h"
#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Text.h"
#include "selection/MessagesUI.h"
#include "selection/PersonButtons.h"
#include "selection/ScrollersController.h"
#include "selection/SelectionReport.h"
#include "shell/ShellText.h"

namespace bw {

std::string SelectPlayerController::LeagueLabel(std::string_view name) {
    return LeagueUISelectScene::Label(
        name, ShellText::Get("select_league"),
        LeagueUISelectScene::LanguageOfCode(Localization::CurrentCode()));
}

void SelectPlayerController::Awake() {
    _scrollersController = gameObject()->GetComponent<ScrollersController>();
}

void SelectPlayerController::Start() {
    // A copy, so assigning another league or character here does not replace the ones in the
    // player's own record.
    if (const auto player = StateGame::player()) _selectedPerson = *player;
    ScrollersController* scrollers = _scrollersController.Get();
    if (scrollers) {
        // The events raised while the rows are built are not this screen's to hear.
        scrollers->UpdateLeagues();
        Ref<SelectPlayerController> self(this);
        leagueToken_ = scrollers->OnChangeLeague.Subscribe([self](std::shared_ptr<LeagueSO> l) {
            if (SelectPlayerController* s = self.Get()) s->AssignLeague(std::move(l));
        });
        personToken_ = scrollers->OnChangePerson.Subscribe([self](std::shared_ptr<PersonSO> p) {
            if (SelectPlayerController* s = self.Get()) s->AssignPerson(std::move(p));
        });
    }
    // The events from building the rows went unheard, so the first display is filled by hand. The
    // league goes first because AssignPerson passes it on with the character.
    AssignLeague(_selectedPerson.league);
    AssignPerson(_selectedPerson.personData);
}

void SelectPlayerController::AssignLeague(std::shared_ptr<LeagueSO> league) {
    _selectedPerson.league = std::move(league);
    // No league leaves an empty label and an empty name in the report.
    if (Text* label = _leagueDescription.Get())
        label->SetText(_selectedPerson.league ? LeagueLabel(_selectedPerson.league->name) : "");
    SelectionReport& report = SelectionReport::Last();
    report.open = true;
    report.league = _selectedPerson.league ? _selectedPerson.league->name : "";
}

void SelectPlayerController::AssignPerson(std::shared_ptr<PersonSO> person) {
    _selectedPerson.personData = std::move(person);
    // These plain pointers are backed by the shared ones in _selectedPerson, which is why the
    // member is assigned first.
    if (PersonDescription* description = _personDescription.Get())
        description->SetPerson(_selectedPerson.personData.get(), _selectedPerson.league.get());
    if (PersonButtons* card = _personButtons.Get()) card->SetPerson(_selectedPerson);
    if (MessagesUI* messages = _messages.Get()) messages->SetPerson(_selectedPerson);
    SelectionReport& report = SelectionReport::Last();
    report.open = true;
    report.character = _selectedPerson.personData ? _selectedPerson.personData->name : "";
    // Read after the card got its new person, so the report lists the buttons for this character.
    // Without a card the earlier list stays.
    if (PersonButtons* card = _personButtons.Get()) report.card = card->Shown();
}

void SelectPlayerController::OnDestroy() {
    // The controller may be gone before this object, and then there is nothing to unsubscribe
    // from; the save below happens either way.
    if (ScrollersController* scrollers = _scrollersController.Get()) {
        scrollers->OnChangeLeague.Unsubscribe(leagueToken_);
        scrollers->OnChangePerson.Unsubscribe(personToken_);
    }
    SaveGame::SaveData();
}

}  // namespace bw
