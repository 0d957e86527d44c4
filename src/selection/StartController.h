// The start screen's brain: on its first frame it walks the campaign to the next opponent,
// puts both characters in the portraits, shows the league and how many opponents are left,
// and opens the campaign-end panel when every league is completed. Leaving it saves progress.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class GameEnd;
class LeagueUI;
class PersonUI;
class Text;

// What the last start screen showed, for the run report.
struct StartReport {
    bool shown = false;
    std::string opponent;
    std::string league;
    int left = 0;

    static StartReport& Last();
};

class StartController : public Component {
  public:
    Ref<PersonUI> _player;
    Ref<PersonUI> _opponent;
    Ref<Text> _countOpponentsTxt;  // optional
    Ref<LeagueUI> _league;         // optional
    Ref<GameEnd> _gameEnd;         // optional: the campaign-end panel

    PersonUI* Opponent() const { return _opponent.Get(); }

    // The campaign walk: the first character not yet beaten in the first league not yet
    // completed becomes the match's opponent (a league found with nobody left is marked
    // completed on the way). With every league completed the last league's boss is set and
    // the answer is false.
    static bool AssignOpponent();
    void AssignOpponentCount();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace bw
