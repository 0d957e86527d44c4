/*
 * Listens for the banner's load result from Start until destruction, and answers each one by
 * moving the object through Place and then showing or hiding the banner. The collider is looked up
 * once, in Awake, and only the object's height is changed.
 */
#include "shell/ads/MoveIfBannerLoaded.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "shell/ads/AdMobManager.h"

namespace bw {

void MoveIfBannerLoaded::Awake() {
    _collider = gameObject()->GetComponent<BoxCollider2D>();
}

void MoveIfBannerLoaded::Start() {
    AdMobManager::AddListener(this);
}

void MoveIfBannerLoaded::OnDestroy() {
    AdMobManager::RemoveListener(this);
}

void MoveIfBannerLoaded::Place(float above) {
    const BoxCollider2D* collider = _collider.Get();
    const Camera* camera = Camera::main();
    if (!collider || !camera) return;
    const float h = collider->size().y;
    const float o = collider->offset().y;
    const float s = transform()->lossyScale().y;
    const float c = camera->transform()->position().y;
    const float r = camera->orthographicSize;
    Vec3 p = transform()->position();
    p.y = h * s * 0.5f + (c - r) - o * s + above;
    transform()->SetPosition(p);
}

void MoveIfBannerLoaded::OnBannerAdLoaded(BannerView*, const AdEventArgs&) {
    Place(AdMobManager::BannerSizeY());
    if (BannerView* banner = AdMobManager::BannerView()) banner->Show();
}

void MoveIfBannerLoaded::OnBannerAdFailedToLoaded(BannerView*, const AdError&) {
    Place(0.0f);
    if (BannerView* banner = AdMobManager::BannerView()) banner->Hide();
}

}  // namespace bw
