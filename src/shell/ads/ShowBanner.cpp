#include "shell/ads/ShowBanner.h"

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"
#include "shell/ads/AdMobManager.h"

namespace bw {

void ShowBanner::Awake() {
    AdMobManager::RequestBanner();
    if (BannerView* view = AdMobManager::BannerView()) {
        Ref<ShowBanner> self(this);
        _loadedToken = view->onAdLoaded.Subscribe([self](BannerView*, const AdEventArgs&) {
            if (ShowBanner* s = self.Get()) s->_loaded = true;
        });
    }
}

void ShowBanner::LateUpdate() {
    // After the frame's updates and before it draws: a banner that loaded during a hold (and
    // was shown by its loader) stays hidden.
    if (_holds > 0)
        if (BannerView* view = AdMobManager::BannerView()) view->Hide();
}

void ShowBanner::OnDestroy() {
    if (BannerView* view = AdMobManager::BannerView(); view && _loadedToken)
        view->onAdLoaded.Unsubscribe(_loadedToken);
    _loadedToken = 0;
    AdMobManager::DestroyBanner();
}

void ShowBanner::Hold() {
    ++_holds;
    if (BannerView* view = AdMobManager::BannerView()) view->Hide();
}

void ShowBanner::Release() {
    if (_holds == 0) return;
    if (--_holds == 0) Restore();
}

void ShowBanner::Restore() {
    BannerView* view = AdMobManager::BannerView();
    const ShowBanner* owner = FindObjectOfType<ShowBanner>();
    if (view && owner && owner->_loaded) view->Show();
}

}  // namespace bw
