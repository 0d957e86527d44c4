/*
 * Supplies the "Coin" template: a builder that makes a 110-unit square picture under a given
 * parent, and a registration call for it.
 */
#include "scenes/CoinTemplate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {

constexpr float kCoinSize = 110.0f;

GameObject* BuildCoin(Scene& scene, Transform* parent) {
    GameObject* coin = scene.CreateObject("Coin", parent);
    auto* rect = coin->AddComponent<RectTransform>();
    rect->SetSizeDelta({kCoinSize, kCoinSize});
    coin->AddComponent<Image>("coin")->raycastTarget = false;
    return coin;
}

}  // namespace

void RegisterCoinTemplate() {
    // The check lets several screens call this; after the first, it does nothing.
    if (!Templates::Has("Coin")) Templates::Register("Coin", BuildCoin);
}

}  // namespace bw
