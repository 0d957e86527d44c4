// The round scene's registry: the configuration and the round's controllers, reached by every
// component of the round through CoreSystem::Instance().
#pragma once

#include <memory>
#include <string>

#include "platform/core/Singleton.h"
#include "round/GameDataSO.h"

namespace bw {

class LevelController;
class OpponentController;
class VFXController;

class CoreSystem : public Singleton<CoreSystem> {
  public:
    explicit CoreSystem(std::shared_ptr<GameDataSO> gameData) : _gameData(std::move(gameData)) {}

    GameDataSO& GameData() const { return *_gameData; }
    std::shared_ptr<GameDataSO> GameDataShared() const { return _gameData; }
    LevelController* GetLevelController() const { return _levelController.Get(); }
    OpponentController* GetOpponentController() const { return _opponentController.Get(); }
    VFXController* GetVFXController() const;

  protected:
    void Initialize() override;
    void OnDestroy() override;

  private:
    // The round in play keeps preference changes in memory; they are written when it closes.
    bool _holdsPrefs = false;
    std::shared_ptr<GameDataSO> _gameData;
    Ref<LevelController> _levelController;
    Ref<OpponentController> _opponentController;
};

}  // namespace bw
