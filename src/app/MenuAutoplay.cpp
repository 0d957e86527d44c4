#include "app/MenuAutoplay.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "shell/LoadScene.h"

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
    if (waited_ < kReactionSeconds) return;
    Input::FeedKey(Key::Enter, true);
    down_ = true;
    waited_ = 0.0f;
}

}  // namespace bw
