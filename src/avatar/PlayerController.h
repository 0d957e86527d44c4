// The avatar's steering and bounce. A drag anywhere on the screen moves the avatar by the
// finger's movement since the drag began (relative, never to the finger itself); the arrow
// keys (and A/D) steer at a steady speed while no finger is down. After each frame the avatar
// looks straight down for a surface of the jump layer and bounces off it; a bounce off a chat
// item is a jump, and one after the touch cool-down is also a touch of that item.
#pragma once

#include <cstdint>
#include <memory>

#include "avatar/PlayerData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class AContent;
class BoxCollider2D;
class Camera;
class Rigidbody2D;

class PlayerController : public Component {
  public:
    explicit PlayerController(std::shared_ptr<PlayerData> data = nullptr);
    ~PlayerController() override;

    static inline Event<> OnStartPlayer;
    static inline Event<> OnJump;
    static inline Event<AContent*> OnTouch;

    // The scene's avatar controller, looked up again once the cached one is destroyed.
    static PlayerController* instance();

    bool IsMove() const { return _isMove; }
    // Turning steering on while the finger is down re-anchors the drag, so the avatar does
    // not leap to where the finger went meanwhile.
    void SetIsMove(bool move);

    const PlayerData& Data() const { return *_playerData; }
    float clampX() const { return _clampX; }
    BoxCollider2D* collider() const { return _collider.Get(); }
    float startScaleY() const { return _startScaleY; }
    float curPeriodTouch() const { return _curPeriodTouch; }
    // Where the current drag is steering the avatar (world x).
    float steerTarget() const { return _playerX + (FingerWorldX() - _fingerPosX) * _sensitivityX; }
    // Bounces off any surface of the jump layer, item or not.
    int bounces() const { return bounces_; }

    float _sizeDetectJump = 0.6f;

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Steer();
    void CheckJump();
    // False when the downward sweep cannot find a surface within the contact distance.
    bool WithinReach(Vec2 origin) const;
    float FingerWorldX() const;

    std::shared_ptr<PlayerData> _playerData;
    uint32_t _mask = 0;
    float _sensitivityX = 1.0f;
    float _fingerPosX = 0.0f;
    float _playerX = 0.0f;
    float _clampX = 0.0f;
    Vec2 _origin;
    float _startScaleY = 1.0f;
    float _curPeriodTouch = 0.0f;
    Ref<Camera> _mainCamera;
    Ref<Rigidbody2D> _rigidbody;
    Ref<BoxCollider2D> _collider;
    float _contactDistance = 0.0f;
    bool _isMove = true;
    int bounces_ = 0;

    static inline Ref<PlayerController> instance_;
};

}  // namespace bw
