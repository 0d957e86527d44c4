// The squash: an avatar pressed between the top zone and something else is flattened to fit
// the free space about its centre, and regains its height as soon as it is free.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

class PlayerSize : public Component {
  public:
    Vec2 startScale() const { return _startScale; }
    // Fits the vertical scale to the free space above and below the avatar's centre.
    void Measure();

    // Shown while flattened; the normal sprite otherwise (empty: no swap).
    const char* squashSprite = "avatar_squash";
    const char* normalSprite = "avatar";

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Ref<Rigidbody2D> _rigidbody;
    Ref<SpriteRenderer> sprite_;
    uint32_t _mask = 0;
    Vec2 _startScale{1.0f, 1.0f};
    std::vector<Collider2D*> _contacts;
    bool showingSquash_ = false;
};

}  // namespace bw
