// Tints its object's image and sprite in the colour of the opponent's league.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Image;
class SpriteRenderer;

class ColorLeague : public Component {
  public:
    Ref<Image> _image;
    Ref<SpriteRenderer> _sr;

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace bw
