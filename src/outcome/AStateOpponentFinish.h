// How a side's portrait ends the result show. The bar show adds one of these to each portrait
// and keeps it disabled; enabling it (ShowState) runs Animate on its first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Animator;
class RectTransform;

class AStateOpponentFinish : public Component {
  public:
    virtual void Animate() = 0;

  protected:
    void Awake() override;
    void Start() override { Animate(); }

    Ref<RectTransform> _rect;
    Ref<Animator> _animator;
};

// Only moves the portrait to the middle height; the bar show never hands it out.
class Equal : public AStateOpponentFinish {
  public:
    void Animate() override;
};

}  // namespace bw
