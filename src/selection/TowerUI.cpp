#include "selection/TowerUI.h"

#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "selection/PersonUI.h"

namespace bw {

GameObject* TowerUI::panel() {
    GameObject* p = _panel.Get();
    return p ? p : gameObject();
}

void TowerUI::OnBtn() {
    if (isOpen)
        Close();
    else
        Open();
}

void TowerUI::Close() {
    isOpen = false;
    panel()->SetActive(false);
}

void TowerUI::Open() {
    isOpen = true;
    panel()->SetActive(true);
    const auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league || opponent->league == _curLeague) return;
    Transform* content = _content ? _content.Get()->transform() : nullptr;
    if (!content) return;
    // Another league's rows have no place in this one's tower.
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject* old = content->GetChild(i)->gameObject();
        old->SetActive(false);
        Destroy(old);
    }
    _curLeague = opponent->league;
    const int n = _curLeague->personsCount();
    const std::string& current = opponent->personData ? opponent->personData->name : std::string();
    // The boss goes in first so that it heads the column; each row below is one place earlier
    // in the league, down to the first character numbered n.
    for (int i = n - 1; i >= 0; --i) {
        const auto& person = _curLeague->persons[static_cast<size_t>(i)];
        GameObject* row = Instantiate(_leagueInfoElement, content);
        auto* tower = row ? row->GetComponent<PersonUITower>() : nullptr;
        if (!tower || !person) continue;
        ++_builtRows;
        tower->SetPerson(person);
        row->SetName(person->name);
        tower->Show(n - i, row->name() == current, i == n - 1);
    }
}

}  // namespace bw
