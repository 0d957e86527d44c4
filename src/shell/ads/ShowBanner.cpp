#include "shell/ads/ShowBanner.h"

#include "shell/ads/AdMobManager.h"

namespace bw {

void ShowBanner::Awake() {
    AdMobManager::RequestBanner();
}

void ShowBanner::OnDestroy() {
    AdMobManager::DestroyBanner();
}

}  // namespace bw
