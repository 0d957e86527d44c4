// The lesson's pointing hand and the helpers that place lesson pictures: at the spotlighted
// button, at the avatar, or following a named object. The hand taps in place on unscaled time,
// so it still moves while a step has frozen the game.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBehaviour.h"

namespace bw {

class PlayerController;
class Transform;

// Follows the named object (found even while hidden) at an offset.
class TutorialOffset : public Component {
  public:
    std::string _nameTracked;
    Vec3 _offset;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Ref<GameObject> _tracked;
    Vec3 _tracedCurPosition;
    bool _placed = false;
};

// A swipe hint: gone once the player drags on it.
class TutorialHandSwipe : public UiBehaviour, public IBeginDragHandler, public IDragHandler {
  public:
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
};

// The hand's tap: it presses toward its target and lifts again, every `period` seconds.
class TutorialHandTap : public Component {
  public:
    static constexpr float kPeriod = 1.1f;
    static constexpr float kPressDepth = 36.0f;  // in its parent's units
    static constexpr float kPressScale = 0.88f;
    Vec2 pressDirection{0.0f, 1.0f};  // the fingertip's direction

  protected:
    void Start() override;
    void Update() override;

  private:
    Vec3 _rest;
    Vec3 _restScale;
    double _since = 0.0;
};

// Moves this object onto the spotlighted button of its step.
class ArrangeToButton : public Component {
  protected:
    void Start() override;
};

// Moves this object onto the avatar, at an offset.
class ArrangeToPlayer : public Component {
  public:
    Vec3 _offset;

  protected:
    void Start() override;

  private:
    Ref<PlayerController> _player;
};

// Moves this object onto the chat item that the lesson's message spotlight raised nearest the
// avatar (the one it can land on next), at an offset; without one, removes this object.
class ArrangeToMessage : public Component {
  public:
    Vec3 _offset;

  protected:
    void Start() override;
};

}  // namespace bw
