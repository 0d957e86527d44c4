// Spawns the avatar once the feed holds enough items, and again after a second chance.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class GameObject;
class LevelController;

class ActivatePlayer : public Component {
  public:
    explicit ActivatePlayer(std::string avatarTemplate = "Avatar")
        : _template(std::move(avatarTemplate)) {}

    bool IsPlace() const { return _isPlace; }
    // Passing false lets Update spawn again once the feed holds enough items.
    void SetIsPlace(bool place) { _isPlace = place; }
    GameObject* player() const { return _player.Get(); }

    // Compared with the feed's ContentCount(): at 2, the second item brings the avatar.
    int _countContentForActivate = 2;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::string _template;
    Ref<LevelController> _levelController;
    Ref<GameObject> _player;
    // Set by the spawn, it stops Update from making another avatar every frame.
    bool _isPlace = false;
    // 0 means not subscribed, which OnDestroy checks before it unsubscribes.
    ListenerToken _secondChanceToken = 0;
};

}  // namespace bw
