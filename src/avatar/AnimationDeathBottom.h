// The bottom zone's decoration: its hidden effects are shown one at a time, at random points
// along the border, every `_delayParticleSecond`; each effect hides itself when it is done.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class BoxCollider2D;
class GameObject;

class AnimationDeathBottom : public Component {
  public:
    explicit AnimationDeathBottom(BoxCollider2D* border = nullptr) : _border(border) {}

    float _delayParticleSecond = 0.5f;

  protected:
    void Start() override;

  private:
    Routine Animate();

    Ref<BoxCollider2D> _border;
    std::vector<Ref<GameObject>> _particles;
    float _leftBorder = 0.0f, _rightBorder = 0.0f;
};

}  // namespace bw
