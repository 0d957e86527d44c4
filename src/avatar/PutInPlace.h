// Snaps an object to the top or bottom edge of the camera view on its first frame, measured
// by its box collider, then removes itself (and the collider, when asked).
#pragma once

#include "platform/core/Component.h"

namespace bw {

class PutInPlace : public Component {
  public:
    enum class ETypePut { Top = 0, Bottom = 1 };

    explicit PutInPlace(ETypePut type = ETypePut::Top, bool removeCollider = false)
        : _typePut(type), _isRemoveCollider(removeCollider) {}

    ETypePut _typePut;
    bool _isRemoveCollider;

  protected:
    void Start() override;
};

}  // namespace bw
