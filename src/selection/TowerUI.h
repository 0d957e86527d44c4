// The tower of the opponent's league: one row per character, the boss on top without a number
// and the league's first character at the bottom numbered n. Rows are built the first time the
// tower opens for a league and kept while the screen lives.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class LeagueSO;
class Transform;

class TowerUI : public Component {
  public:
    std::string _leagueInfoElement = "TowerRow";  // template of a row carrying a PersonUITower
    Ref<GameObject> _content;                     // holds the rows
    Ref<GameObject> _panel;  // what opens and closes; the component's own object when unset
    std::shared_ptr<LeagueSO> _curLeague;
    bool isOpen = false;

    void OnBtn();
    void Open();
    void Close();
    // Rows built since the screen opened, across every league shown.
    int builtRows() const { return _builtRows; }

  private:
    GameObject* panel();
    int _builtRows = 0;
};

}  // namespace bw
