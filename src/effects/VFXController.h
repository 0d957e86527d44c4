// The round's like and dislike effects: each one jumps from where it was earned to its side's
// counter and shrinks away. Effects come from per-kind pools filled when the round starts;
// a pool only grows (with a warning) when more are in flight at once than it holds, so a
// round in play creates and destroys nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "effects/MotionPreference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class AContent;
class GameObject;
class RectTransform;
class Transform;
class VFXPull;

// One effect kind: the object's name is the kind's name ("Like", "Dislike").
struct EffectTemplate {
    std::string name;
    std::string sprite;
    Vec2 size{0.9f, 0.9f};  // world units
};

class VFXEffect : public Component {
  public:
    static constexpr float kDuration = 0.8f;
    static constexpr float kJumpHeight = 2.0f;

    VFXPull* _fXPull = nullptr;
    Vec3 _startScale{1.0f, 1.0f, 1.0f};
    // Straight to the counter, without the jump: for a player who asked for less motion.
    bool _shortestPath = false;

    void Activating(Vec3 finalPos);
    void Deactivate();
    bool isPlaying() const { return playing_; }

  protected:
    void Update() override;

  private:
    Vec3 from_;
    Vec3 to_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

class VFXPull {
  public:
    VFXPull(EffectTemplate effectsTemplate, Transform* parent);

    VFXEffect* GetEffect();
    void ReturnFX(VFXEffect* fx);
    // Creates idle effects until the pool holds `count`.
    void Fill(int count);

    const std::string& name() const { return _effectsTemplate.name; }
    int created() const { return created_; }
    int idle() const { return static_cast<int>(_effects.size()); }
    int handedOut() const { return handedOut_; }

  private:
    VFXEffect* Create();

    EffectTemplate _effectsTemplate;
    Ref<GameObject> parent_;
    std::vector<Ref<VFXEffect>> _effects;  // idle ones; the last returned is reused first
    int created_ = 0;
    int handedOut_ = 0;
    bool filled_ = false;
};

class VFXController : public Component {
  public:
    // Effects in flight at once that a pool is made for when the round starts.
    static constexpr int kPrefill = 12;

    VFXController() = default;
    VFXController(Ref<RectTransform> player, Ref<RectTransform> opponent)
        : _player(std::move(player)), _opponent(std::move(opponent)) {}

    // Where the effects of each side end: the side's counter on the scoreboard, or, without
    // a counter, a world position (tests and scenes without a scoreboard).
    Ref<RectTransform> _player;
    Ref<RectTransform> _opponent;
    Vec3 _playerWorld;
    Vec3 _opponentWorld;
    std::vector<EffectTemplate> _effectTemplates = DefaultTemplates();

    static std::vector<EffectTemplate> DefaultTemplates();
    static VFXController* instance();

    // Plays one effect of `effectName` from `startPos` to the counter of the side whose
    // character is `personName`. Nothing plays without a name, from the origin, or for an
    // unknown kind.
    void PlayEffectOnes(std::string_view effectName, std::string_view personName, Vec2 startPos);
    VFXEffect* GetFX(std::string_view name);
    VFXPull* pool(std::string_view name);
    // The world position where an effect for that side ends.
    Vec3 TargetPosition(bool opponent) const;
    // The world point under a UI rectangle's centre, or an object's own world position.
    static Vec2 WorldPointOf(const Transform* object);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnTouch(AContent* content);

    std::vector<VFXPull> _pulls;  // one per kind, found by name
    MotionWatch motion_;
    ListenerToken touchToken_ = 0;
};

}  // namespace bw
