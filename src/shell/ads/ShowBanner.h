// Puts a banner on the screens that carry it: requested when the component is created,
// destroyed with it. It stays hidden until a MoveIfBannerLoaded shows it on load.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class ShowBanner : public Component {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace bw
