// A one-way platform: it holds the avatar only while the avatar's centre is above its top;
// once the avatar has sunk below, it stays off until re-enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Collider2D;

class CheckPlayer : public Component {
  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Ref<Collider2D> _collider;
    Ref<Collider2D> _player;
};

}  // namespace bw
