// Shows the shared splash picture on the transition screen and picks a new one on request.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace bw {

class Image;
class TransitionScreenSO;

class RandomSpriteForSplash : public Component {
  public:
    RandomSpriteForSplash() = default;
    RandomSpriteForSplash(std::shared_ptr<TransitionScreenSO> screen, Image* splashImage);

    // Bound to the closing animation's first frame.
    void ChangeSprite();

  protected:
    void Start() override;

  private:
    void Show();

    std::shared_ptr<TransitionScreenSO> _transitionScreenSo;
    Ref<Image> _splashImage;
};

}  // namespace bw
