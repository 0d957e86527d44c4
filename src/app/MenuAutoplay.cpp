#include "app/MenuAutoplay.h"

#include "economy/RouletProxy.h"
#include "economy/RouletView.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "shell/LoadScene.h"
#include "shell/online/RateUs.h"

namespace bw {

void MenuAutoplay::BeforeFrame(float dt) {
    if (down_) {
        Input::FeedKey(Key::Enter, false);
        down_ = false;
    }
    Engine* engine = Engine::Current();
    const Scene* scene = engine ? engine->activeScene() : nullptr;
    const int index = scene ? scene->buildIndex() : -1;
    if (index != kScenePreload && index != kSceneStart) {
        waited_ = 0.0f;
        return;
    }
    waited_ += dt;
    // An open prize wheel takes its free spin, lets its prize be seen, then is closed.
    if (RouletView* wheel = FindObjectOfType<RouletView>(true); wheel && wheel->IsOpen()) {
        const bool won = wheel->curItem() != nullptr;
        if (wheel->IsSpinning()) waited_ = 0.0f;
        if (wheel->IsSpinning() || waited_ < (won ? 3.0f : 1.0f) * kReactionSeconds) return;
        waited_ = 0.0f;
        RouletProxy& proxy = RouletProxy::Instance();
        if (!won && proxy.CurTurnCount() == proxy.StartTurnCount())
            wheel->StartSpin();
        else
            wheel->OnClose();
        return;
    }
    // The rating window shields the play button from Enter: the bot answers "Later" after a look.
    if (RateUs* rate = FindObjectOfType<RateUs>(); rate && rate->IsOpen()) {
        if (waited_ < kReactionSeconds) return;
        waited_ = 0.0f;
        rate->OnBtnCancel();
        return;
    }
    if (waited_ < kReactionSeconds) return;
    Input::FeedKey(Key::Enter, true);
    down_ = true;
    waited_ = 0.0f;
}

}  // namespace bw
