/*
 * Flies pooled effects from a point to a side's counter. Awake makes one pool per template name,
 * Start fills the pools and subscribes to touches, and a touch leads through PlayEffectOnes, which
 * takes an effect from its pool, places it and activates it. From there the effect moves itself in
 * Update and goes back to its pool through Deactivate when its time is up.
 */
#include "effects/VFXController.h"

#include <algorithm>
#include <cmath>

#include "avatar/PlayerController.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "round/AContent.h"

namespace bw {

namespace {

VFXController* g_instance = nullptr;

// Effects draw over the feed and the avatar.
constexpr int kEffectOrder = 50;

}  // namespace

// --- VFXEffect ---------------------------------------------------------------------------

void VFXEffect::Activating(Vec3 finalPos) {
    // The flight starts from the current place and scale, so the caller must position the object
    // first. Deactivate puts this scale back for the next flight.
    _startScale = transform()->localScale();
    from_ = transform()->position();
    to_ = finalPos;
    elapsed_ = 0.0f;
    playing_ = true;
    gameObject()->SetActive(true);
}

void VFXEffect::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    // Capped at 1, so a long last frame still lands exactly on the target.
    const float t = std::min(1.0f, elapsed_ / kDuration);
    // One jump: the straight way there plus an arc that peaks halfway.
    const float arc = _shortestPath ? 0.0f : kJumpHeight * 4.0f * t * (1.0f - t);
    // With a jump height of 2 the arc adds 1.5 at t = 0.25, 2 at t = 0.5 and nothing at either
    // end.
    const Vec3 p{from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t + arc,
                 from_.z + (to_.z - from_.z) * t};
    transform()->SetPosition(p);
    const float s = 1.0f - t;
    transform()->SetLocalScale({_startScale.x * s, _startScale.y * s, _startScale.z});
    if (t >= 1.0f) Deactivate();
}

// Hidden before the full scale is restored, and handed back last, so the pool receives an effect
// that is ready for reuse.
void VFXEffect::Deactivate() {
    playing_ = false;
    gameObject()->SetActive(false);
    transform()->SetLocalScale(_startScale);
    if (_fXPull) _fXPull->ReturnFX(this);
}

// --- VFXPull -----------------------------------------------------------------------------

VFXPull::VFXPull(EffectTemplate effectsTemplate, Transform* parent)
    : _effectsTemplate(std::move(effectsTemplate)),
      parent_(parent ? parent->gameObject() : nullptr) {}

// Gives null once the parent object is gone. The new effect is inactive and not yet listed as
// idle: Fill lists it, while GetEffect hands it straight out.
VFXEffect* VFXPull::Create() {
    GameObject* parent = parent_.Get();
    if (!parent) return nullptr;
    GameObject* object = parent->scene()->CreateObject(_effectsTemplate.name, parent->transform());
    auto* sprite =
        object->AddComponent<SpriteRenderer>(_effectsTemplate.sprite, _effectsTemplate.size);
    sprite->sortingOrder = kEffectOrder;
    auto* fx = object->AddComponent<VFXEffect>();
    object->SetActive(false);
    ++created_;
    return fx;
}

void VFXPull::Fill(int count) {
    _effects.reserve(static_cast<size_t>(std::max(count, 1)) * 2);
    // created_ counts idle and flying effects alike, so a second Fill with the same count adds
    // nothing. A failed Create has to end the loop, as the count would never rise.
    while (created_ < count)
        if (VFXEffect* fx = Create())
            _effects.emplace_back(fx);
        else
            break;
    filled_ = true;
}

VFXEffect* VFXPull::GetEffect() {
    VFXEffect* fx = nullptr;
    // Entries whose effect no longer exists give null; they are dropped and the next one is tried.
    while (!fx && !_effects.empty()) {
        fx = _effects.back().Get();
        _effects.pop_back();
    }
    if (!fx) {
        if (filled_)
            Log::Warning("VFXPull " + _effectsTemplate.name + ": all " + std::to_string(created_) +
                         " effects are in flight; one more is made");
        fx = Create();
        if (!fx) return nullptr;
        // Room for every effect there is, so returning one never grows the stack.
        if (_effects.capacity() < static_cast<size_t>(created_))
            _effects.reserve(static_cast<size_t>(created_) * 2);
    }
    // Deactivate finds its way back through this raw pointer, so the pool must stay at the same
    // address while effects are out.
    fx->_fXPull = this;
    ++handedOut_;
    return fx;
}

// Return an effect once per handout: listed twice, it could be given to two callers at the same
// time.
void VFXPull::ReturnFX(VFXEffect* fx) {
    if (fx) _effects.emplace_back(fx);
}

// --- VFXController -----------------------------------------------------------------------

std::vector<EffectTemplate> VFXController::DefaultTemplates() {
    return {{"Like", "fx_heart", {0.9f, 0.9f}}, {"Dislike", "fx_heart_broken", {0.9f, 0.9f}}};
}

VFXController* VFXController::instance() {
    return g_instance;
}

void VFXController::Awake() {
    g_instance = this;
    _pulls.clear();
    // The pools are all built here, before Start makes effects; adding one later could move the
    // others and break the pointers that effects hold to them.
    _pulls.reserve(_effectTemplates.size());
    for (const EffectTemplate& t : _effectTemplates) {
        if (pool(t.name)) {
            Log::Warning("VFXController: a second effect named " + t.name + " is left out");
            continue;
        }
        _pulls.emplace_back(t, transform());
    }
}

void VFXController::Start() {
    for (VFXPull& p : _pulls)
        p.Fill(kPrefill);
    motion_.Still();  // the preference is read here, not in the frame of the first touch
    touchToken_ = PlayerController::OnTouch.Subscribe([this](AContent* c) { OnTouch(c); });
}

void VFXController::OnDestroy() {
    // The listener captures this, so it must not outlive the controller. Token 0 means Start never
    // subscribed.
    if (touchToken_) PlayerController::OnTouch.Unsubscribe(touchToken_);
    touchToken_ = 0;
    // Another controller may have put itself here in its own Awake, and that one must stay.
    if (g_instance == this) g_instance = nullptr;
}

// Every touch gives the posting character a like or a dislike; it flies from the avatar.
void VFXController::OnTouch(AContent* content) {
    if (!content) return;
    PersonSO* poster = content->person();
    PlayerController* avatar = PlayerController::instance();
    if (!poster || !avatar) return;
    const Vec3 at = avatar->transform()->position();
    PlayEffectOnes(content->sent() == ESent::Good ? "Like" : "Dislike", poster->name, {at.x, at.y});
}

VFXPull* VFXController::pool(std::string_view name) {
    for (VFXPull& p : _pulls)
        if (p.name() == name) return &p;
    return nullptr;
}

// Hands out an effect without starting it: the caller places it and calls Activating.
VFXEffect* VFXController::GetFX(std::string_view name) {
    VFXPull* p = pool(name);
    if (!p) {
        Log::Info("No this effect");
        return nullptr;
    }
    return p->GetEffect();
}

Vec2 VFXController::WorldPointOf(const Transform* object) {
    if (!object) return {};
    const RectTransform* rect = RectTransform::Of(object->gameObject());
    Camera* camera = Camera::main();
    if (!rect || !camera) {
        const Vec3 p = object->position();
        return {p.x, p.y};
    }
    // The centre goes from the rectangle's own space to the screen, then through the camera to the
    // world.
    const Rect r = rect->rect();
    return camera->ScreenToWorldPoint(
        rect->LocalToScreen().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
}

// Worked out at each launch: if the counter moves, later effects follow it, while one in flight
// keeps its old end.
Vec3 VFXController::TargetPosition(bool opponent) const {
    const RectTransform* counter = (opponent ? _opponent : _player).Get();
    if (!counter) return opponent ? _opponentWorld : _playerWorld;
    const Vec2 world = WorldPointOf(counter->transform());
    return {world.x, world.y, 0.0f};
}

void VFXController::PlayEffectOnes(std::string_view effectName, std::string_view personName,
                                   Vec2 startPos) {
    if (personName.empty()) return;
    if (startPos.x * startPos.x + startPos.y * startPos.y <= 0.0f) return;
    VFXPull* p = pool(effectName);
    if (!p) {
        Log::Info("No this effect");
        return;
    }
    // Without player data, whatever name is given counts as the opponent's.
    bool opponent = true;
    if (const auto player = StateGame::player(); player && player->personData)
        opponent = player->personData->name != personName;
    VFXEffect* fx = p->GetEffect();
    if (!fx) return;
    // From here on nothing returns early, so an effect taken from the pool is certain to start.
    // Parent, position and path are set before Activating, which reads the position as its start.
    fx->transform()->SetParent(transform(), true);
    fx->transform()->SetPosition({startPos.x, startPos.y, 0.0f});
    fx->_shortestPath = motion_.Still();
    fx->Activating(TargetPosition(opponent));
}

}  // namespace bw
