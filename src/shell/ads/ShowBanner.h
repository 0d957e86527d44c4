// Puts a banner on the screens that carry it: requested when the component is created,
// destroyed with it. It stays hidden until a MoveIfBannerLoaded shows it on load.
//
// The banner draws over every canvas, so a lesson that dims the whole screen holds it away
// while it dims: the banner is hidden (also one that loads meanwhile) and, when the last hold
// is let go, shown again if it had loaded, as it was before.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class BannerView;

class ShowBanner : public Component {
  public:
    static void Hold();
    static void Release();
    static int holds() { return _holds; }

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    static void Restore();
    static inline int _holds = 0;
    bool _loaded = false;
    ListenerToken _loadedToken = 0;
};

}  // namespace bw
