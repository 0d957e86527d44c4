// The press of a chat item when the avatar lands on it: the content dips and flashes the
// sentiment's colour, then springs back and fades to white. Built once, replayed per touch.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace bw {

class AContent;
class SpriteRenderer;

class Subsidence : public Component {
  public:
    Color _goodFon = Color::Hex(0xb8f2c8);
    Color _badFon = Color::Hex(0xffb3ad);
    float _shift = 0.1f;
    static constexpr float _delay = 0.06f;

    void Play();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Sequence Build(Color flash, float restY);

    Transform* _content = nullptr;
    SpriteRenderer* _image = nullptr;
    AContent* _item = nullptr;
    ListenerToken _touchToken = 0;
    Sequence _animSeqGood, _animSeqBad;
};

}  // namespace bw
