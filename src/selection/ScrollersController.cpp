/*
 * Fills two rows from the game state and centres each on the player's saved choice, or on its
 * first entry when that choice is not in the row. League items are created from a template, while
 * character items come from a pool that grows to the largest league met and is refilled on each
 * league change. Setting a league publishes it and then rebuilds the character row, which in turn
 * publishes characters as the items receive this controller. Positions are looked up by name, so
 * items must be named and laid out before a row is centred.
 */
#include "selection/ScrollersController.h"

#include <algorithm>

#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/LeagueScrollerItem.h"
#include "selection/PlayerScrollerItem.h"

namespace bw {

namespace {
// Lays the row out now, so the items' positions can be read.
void ForceLayout(RectTransform* row) {
    if (auto* group = row->gameObject()->GetComponent<LayoutGroup>()) group->Rebuild();
    row->ForceUpdate();
}

// The row's origin at `x`, its height kept.
void PlaceRow(RectTransform* row, float x) {
    row->SetAnchoredPosition({x, row->anchoredPosition().y});
}

float LocalX(const Component& item) {
    return item.transform()->localPosition().x;
}
}  // namespace

ScrollersController* ScrollersController::Instance() {
    // A cached reference that no longer resolves leads to a new search, which may also find
    // nothing, so callers must expect null.
    if (ScrollersController* cached = _instance.Get()) return cached;
    _instance = FindObjectOfType<ScrollersController>();
    return _instance.Get();
}

void ScrollersController::Awake() {
    // The first live controller keeps the place; a later one takes it only when the reference is
    // empty.
    if (!_instance.Get()) _instance = this;
}

void ScrollersController::OnDestroy() {
    OnChangeLeague.Clear();
    OnChangePerson.Clear();
}

void ScrollersController::SetCurLeague(std::shared_ptr<LeagueSO> league) {
    _curLeague = std::move(league);
    // Raised before the row is rebuilt, so listeners know the new league before UpdatePlayers
    // raises the events for its characters.
    OnChangeLeague.Invoke(_curLeague);
    UpdatePlayers();
}

void ScrollersController::SetCurPlayer(PlayerScrollerItem* item) {
    _curPlayer = item;
    // A null item is allowed and publishes a null character.
    OnChangePerson.Invoke(item ? item->personShared() : nullptr);
}

void ScrollersController::UpdateLeagues() {
    RectTransform* row = _spawnTransformLeague.Get();
    if (!row || !_leagueItemTemplate) return;
    PlaceRow(row, 0.0f);
    _leagueSOs.clear();
    if (const auto& data = StateGame::data()) {
        // The single league goes in first, which also makes it the fallback to centre on when the
        // player's league is not found.
        if (data->single) _leagueSOs.push_back(data->single);
        for (const auto& league : data->leagues)
            if (league) _leagueSOs.push_back(league);
    }
    std::vector<Ref<LeagueScrollerItem>> items;
    // Items from an earlier call are not removed here, so a second call on the same row would add
    // a second set.
    for (const auto& league : _leagueSOs) {
        LeagueScrollerItem* item = _leagueItemTemplate(row->transform());
        if (!item) continue;
        item->AssignLeague(league);
        item->SetScrollController(this);
        item->gameObject()->SetName(league->name);
        items.emplace_back(item);
    }
    ForceLayout(row);
    // Positions are read only after the whole row is laid out. The name is the key, so two leagues
    // with one name would share an entry and the later position would win.
    _startPosLeagues.clear();
    for (const Ref<LeagueScrollerItem>& ref : items)
        if (LeagueScrollerItem* item = ref.Get())
            _startPosLeagues[item->league()->name] = LocalX(*item);
    if (_startPosLeagues.empty()) return;
    const auto player = StateGame::player();
    auto target = _startPosLeagues.end();
    if (player && player->league) target = _startPosLeagues.find(player->league->name);
    if (target == _startPosLeagues.end()) target = _startPosLeagues.find(_leagueSOs.front()->name);
    const float x = target != _startPosLeagues.end() ? target->second : 0.0f;
    // An item at local x 600 is centred by placing the row at -600.
    _leaguePosX = -x;
    // Stops leftover inertia, which would otherwise carry the row away from its new place.
    if (ScrollRect* view = _leagueScrollView.Get()) view->StopMovement();
    PlaceRow(row, -x);
}

// The order matters: the pool must be large enough before it is ordered and filled, and
// AssignPersonsPos finds items by the names that AssignPersonsInfo gives them.
void ScrollersController::UpdatePlayers() {
    AssignCountChilds();
    AssignRowOrder(false);
    AssignPersonsInfo();
    AssignPersonsPos();
}

void ScrollersController::AssignCountChilds() {
    RectTransform* row = _spawnTransformPlayers.Get();
    if (!_curLeague || !row || !_playerItemTemplate) return;
    // The pool never shrinks: leagues of 5, 8 and then 3 characters leave 8 items, with 3 of them
    // active.
    _countPoolPlayers = std::max(_countPoolPlayers, _curLeague->personsCount());
    const int pool = static_cast<int>(_playersPool.size());
    if (_countPoolPlayers > pool) {
        for (int i = pool; i < _countPoolPlayers; ++i)
            if (PlayerScrollerItem* item = _playerItemTemplate(row->transform()))
                _playersPool.emplace_back(item->gameObject());
        // Nothing is hidden after growth, because a league that makes the pool grow needs all of
        // its items; AssignPersonsInfo activates the ones it fills.
        return;
    }
    for (const Ref<GameObject>& ref : _playersPool)
        if (GameObject* item = ref.Get()) item->SetActive(false);
    for (int i = 0; i < _curLeague->personsCount() && i < pool; ++i)
        if (GameObject* item = _playersPool[static_cast<size_t>(i)].Get()) item->SetActive(true);
}

void ScrollersController::AssignRowOrder(bool reverse) {
    if (!_curLeague) return;
    const int count = std::min(_curLeague->personsCount(), static_cast<int>(_playersPool.size()));
    // Moving items 0, 1, 2 to the end in turn gives the order 0, 1, 2, after any unused items.
    // Moving each to the front gives 2, 1, 0.
    for (int i = 0; i < count; ++i) {
        GameObject* item = _playersPool[static_cast<size_t>(i)].Get();
        if (!item) continue;
        if (reverse)
            item->transform()->SetAsFirstSibling();
        else
            item->transform()->SetAsLastSibling();
    }
}

void ScrollersController::AssignPersonsInfo() {
    if (!_curLeague) return;
    const int count = std::min(_curLeague->personsCount(), static_cast<int>(_playersPool.size()));
    for (int i = 0; i < count; ++i) {
        GameObject* object = _playersPool[static_cast<size_t>(i)].Get();
        auto* item = object ? object->GetComponent<PlayerScrollerItem>() : nullptr;
        if (!item) continue;
        auto person = _curLeague->GetPerson(i);
        // The person must be set before the controller: SetScrollController makes the item current
        // at once, and the event would otherwise carry the character this pooled item showed
        // before.
        item->SetPerson(person);
        item->SetScrollController(this);
        item->AssignStartLikes(person && person->defeated);
        if (person) object->SetName(person->name);
        object->SetActive(true);
    }
}

void ScrollersController::AssignPersonsPos() {
    RectTransform* row = _spawnTransformPlayers.Get();
    if (!row || !_curLeague) return;
    _startPosPlayers.clear();
    PlaceRow(row, 0.0f);
    ForceLayout(row);
    std::string first;
    for (const Ref<GameObject>& ref : _playersPool) {
        GameObject* item = ref.Get();
        // Inactive items still bear names from an earlier league and must not be offered as
        // targets.
        if (!item || !item->activeSelf()) continue;
        if (first.empty()) first = item->name();
        _startPosPlayers[item->name()] = item->transform()->localPosition().x;
    }
    if (_startPosPlayers.empty()) return;
    const auto player = StateGame::player();
    auto target = _startPosPlayers.end();
    if (player && player->personData) target = _startPosPlayers.find(player->personData->name);
    // The player's character is often in another league than the one shown; the row then starts at
    // its first active item.
    if (target == _startPosPlayers.end()) target = _startPosPlayers.find(first);
    const float x = target != _startPosPlayers.end() ? target->second : 0.0f;
    _playerPosX = -x;
    if (ScrollRect* view = _playerScrollView.Get()) view->StopMovement();
    PlaceRow(row, -x);
}

}  // namespace bw
