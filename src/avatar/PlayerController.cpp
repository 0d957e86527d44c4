#include "avatar/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "avatar/AvatarReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "round/AContent.h"
#include "round/LevelController.h"
#include "shell/audio/AudioManager.h"

namespace bw {

namespace {
// The body settles at rest with a velocity of a few thousandths either way; only a real climb
// counts as rising.
constexpr float kRisingSpeed = 0.01f;
constexpr float kSweepDistance = 2.0f;
constexpr float kDetectHeight = 0.1f;
}  // namespace

PlayerController::PlayerController(std::shared_ptr<PlayerData> data)
    : _playerData(std::move(data)) {}

PlayerController::~PlayerController() = default;

PlayerController* PlayerController::instance() {
    if (!instance_) instance_ = Registry<PlayerController>::First();
    return instance_.Get();
}

void PlayerController::SetIsMove(bool move) {
    _isMove = move;
    if (move && Input::PointerHeld()) {
        _fingerPosX = FingerWorldX();
        _playerX = transform()->position().x;
    }
}

void PlayerController::Awake() {
    if (!_playerData) _playerData = Resources::Load<PlayerData>("PlayerData");
    _mainCamera = Camera::main();
    _rigidbody = gameObject()->GetComponent<Rigidbody2D>();
    _collider = gameObject()->GetComponent<BoxCollider2D>();
    _sensitivityX = _playerData->playerMove.sensitivityX;
    SetIsMove(true);
}

void PlayerController::Start() {
    OnStartPlayer.Invoke();
    _mask = PhysicsLayers::MaskOf(PhysicsLayers::NameToLayer(_playerData->playerJump.nameToLayer));
    const Vec3 scale = transform()->localScale();
    _contactDistance = scale.y * 0.5f + 0.01f;
    if (auto* feed = FindObjectOfType<LevelController>()) {
        transform()->SetParent(feed->transform(), true);
        Vec3 p = transform()->position();
        p.x = feed->FirstMessagePos().x;
        transform()->SetPosition(p);
    }
    // A finger already down anchored its drag where the template stood; anchor it where the
    // avatar now is, so only the finger's movement from here moves it.
    if (Input::PointerHeld()) {
        _fingerPosX = FingerWorldX();
        _playerX = transform()->position().x;
    }
    const float halfWidth = _collider ? _collider->bounds().extents.x : 0.0f;
    if (!_mainCamera) _mainCamera = Camera::main();
    _clampX =
        _mainCamera ? _mainCamera->orthographicSize * _mainCamera->aspect() - halfWidth : 5.0f;
    _startScaleY = scale.y;
    _curPeriodTouch = _playerData->minPeriodTouch;
    AvatarReport::Last().lifeStart = Time::time();
}

void PlayerController::OnDestroy() {
    if (instance_ == this) instance_.Reset();
    // The life ends with the avatar, whether it died or its round scene closed under it.
    AvatarReport& report = AvatarReport::Last();
    if (report.lifeStart >= 0.0) report.aliveSeconds += Time::time() - report.lifeStart;
    report.lifeStart = -1.0;
}

float PlayerController::FingerWorldX() const {
    Camera* cam = _mainCamera.Get();
    if (!cam) cam = Camera::main();
    return cam ? cam->ScreenToWorldPoint(Input::PointerPosition()).x : 0.0f;
}

void PlayerController::LateUpdate() {
    Steer();
    CheckJump();
}

void PlayerController::Steer() {
    Vec3 p = transform()->position();
    float x = p.x;
    if (_isMove) {
        if (Input::PointerPressed()) {
            _fingerPosX = FingerWorldX();
            _playerX = p.x;
        }
        if (Input::PointerHeld()) {
            const float target = _playerX + (FingerWorldX() - _fingerPosX) * _sensitivityX;
            x = Lerp(p.x, target, Clamp01(_playerData->playerMove.speed));
        } else {
            x = p.x +
                Input::HorizontalAxis() * _playerData->playerMove.keySpeed * Time::deltaTime();
        }
    }
    // Sideways the avatar goes only where it is steered: a shove from an item's edge leaves no
    // drift behind, and nothing pushes it past the screen's side.
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetVelocity({0.0f, body->velocity().y});
    x = std::clamp(x, -_clampX, _clampX);
    if (x != p.x || p.z != 0.0f) transform()->SetPosition({x, p.y, 0.0f});
}

// Most frames nothing lies within reach below the feet, and the sweep's shape casts are the
// dear part of the check. The sweep counts a hit within the contact distance only where the
// swept box, moved down by at most that distance plus its own step back (a pressed-in overlap
// of up to both skins over a slant of at least 0.05: under 0.4), touches a collider of the
// mask. So a box holding every such position with room to spare that overlaps nothing proves
// the sweep would find nothing within reach: the same bounces, at a fraction of the cost.
bool PlayerController::WithinReach(Vec2 origin) const {
    constexpr float kStepBack = 0.4f;
    constexpr float kRoom = 0.05f;
    const float reach = _contactDistance + kStepBack;
    const Vec2 size{std::abs(_sizeDetectJump) + 2.0f * kRoom, kDetectHeight + reach + 2.0f * kRoom};
    return Physics2D::OverlapBox({origin.x, origin.y - reach * 0.5f}, size, 0.0f, _mask) != nullptr;
}

void PlayerController::CheckJump() {
    _curPeriodTouch -= Time::deltaTime();
    if (transform()->localScale().y < _startScaleY) return;
    Rigidbody2D* body = _rigidbody.Get();
    BoxCollider2D* collider = _collider.Get();
    if (!body || !collider) return;
    if (body->velocity().y > kRisingSpeed) return;
    _origin = collider->bounds().center;
    if (!WithinReach(_origin)) return;
    RaycastHit2D hit = Physics2D::BoxCast(_origin, {_sizeDetectJump, kDetectHeight}, 0.0f,
                                          {0.0f, -1.0f}, kSweepDistance, _mask);
    if (!hit || hit.distance > _contactDistance) return;
    body->SetVelocity({0.0f, 0.0f});
    body->AddForce({0.0f, _playerData->playerJump.jumpForce}, _playerData->playerJump.mode);
    ++bounces_;
    AContent* item = hit.collider->gameObject()->GetComponent<AContent>();
    if (!item) return;
    AudioManager::Play(AudioNotifications::Jump);
    ++AvatarReport::Last().jumps;
    OnJump.Invoke();
    if (_curPeriodTouch < 0.0f) {
        _curPeriodTouch = _playerData->minPeriodTouch;
        ++AvatarReport::Last().touches;
        OnTouch.Invoke(item);
        item->Touch();
    }
}

}  // namespace bw
