#include "shell/ads/AdScenery.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "shell/ads/MoveIfBannerLoaded.h"
#include "shell/ads/ShowBanner.h"

namespace bw {

void AddBannerToScreen(Scene& scene) {
    scene.CreateObject("Banner")->AddComponent<ShowBanner>();
    // A thin strip wider than any view; the screens keep their controls above the banner.
    GameObject* bottom = scene.CreateObject("BannerBottom");
    bottom->AddComponent<BoxCollider2D>(Vec2{20.0f, 0.1f});
    bottom->AddComponent<MoveIfBannerLoaded>();
}

}  // namespace bw
