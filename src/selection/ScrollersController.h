// Builds and keeps the selection screen's two carousels, the league row and the character row
// of the current league, and publishes which league and which character are current.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class GameObject;
class LeagueSO;
class LeagueScrollerItem;
class PlayerScrollerItem;
class RectTransform;
class ScrollRect;
class Transform;

class ScrollersController : public Component {
  public:
    // Raised whenever the current league or the current character is set.
    ChangeLeagueEvent OnChangeLeague;
    ChangePersonEvent OnChangePerson;

    // The object templates: each builds one item under the given row and returns it.
    std::function<LeagueScrollerItem*(Transform* row)> _leagueItemTemplate;
    std::function<PlayerScrollerItem*(Transform* row)> _playerItemTemplate;
    Ref<RectTransform> _spawnTransformLeague;
    Ref<RectTransform> _spawnTransformPlayers;
    Ref<ScrollRect> _leagueScrollView;
    Ref<ScrollRect> _playerScrollView;

    // The cached controller, else the first one in the scene.
    static ScrollersController* Instance();

    const std::shared_ptr<LeagueSO>& curLeague() const { return _curLeague; }
    // Stores the league, raises OnChangeLeague and rebuilds the character row.
    void SetCurLeague(std::shared_ptr<LeagueSO> league);
    PlayerScrollerItem* CurPlayer() const { return _curPlayer.Get(); }
    // Stores the item and raises OnChangePerson with its character.
    void SetCurPlayer(PlayerScrollerItem* item);

    // Builds the league row and centres the player's league (once per visit).
    void UpdateLeagues();
    void CreateScrollers() { UpdateLeagues(); }
    void UpdatePlayers();
    void AssignRowOrder(bool reverse);

    const std::vector<std::shared_ptr<LeagueSO>>& leagues() const { return _leagueSOs; }
    const std::vector<Ref<GameObject>>& playersPool() const { return _playersPool; }
    float leaguePosX() const { return _leaguePosX; }
    float playerPosX() const { return _playerPosX; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void AssignCountChilds();
    void AssignPersonsInfo();
    void AssignPersonsPos();

    static inline Ref<ScrollersController> _instance;

    std::map<std::string, float, std::less<>> _startPosLeagues;
    std::map<std::string, float, std::less<>> _startPosPlayers;
    std::vector<std::shared_ptr<LeagueSO>> _leagueSOs;
    std::vector<Ref<GameObject>> _playersPool;
    std::shared_ptr<LeagueSO> _curLeague;
    Ref<PlayerScrollerItem> _curPlayer;
    float _leaguePosX = 0.0f;
    float _playerPosX = 0.0f;
    int _countPoolPlayers = 0;
};

}  // namespace bw
