// The selection screen's controller: follows the carousels' current league and character and
// passes them to the league label, the name, the card and the speech bubbles. Purchases,
// choices and upgrades made on the screen are saved when it closes.
#pragma once

#include <memory>

#include "characters/Person.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class LeagueSO;
class MessagesUI;
class PersonButtons;
class PersonDescription;
class PersonSO;
class ScrollersController;
class Text;

class SelectPlayerController : public Component {
  public:
    // The league's label: its name and the word for league.
    Ref<Text> _leagueDescription;
    Ref<PersonDescription> _personDescription;
    Ref<PersonButtons> _personButtons;
    Ref<MessagesUI> _messages;

    const Person& selectedPerson() const { return _selectedPerson; }

    void AssignLeague(std::shared_ptr<LeagueSO> league);
    void AssignPerson(std::shared_ptr<PersonSO> person);

    // The league label's text for a league name: "<name> League", or the word first in
    // Russian.
    static std::string LeagueLabel(std::string_view name);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Ref<ScrollersController> _scrollersController;
    Person _selectedPerson;
    ListenerToken leagueToken_ = 0;
    ListenerToken personToken_ = 0;
};

}  // namespace bw
