/*
 * Presses Enter for the bot when the tutorial is waiting. Each call first lifts the key pressed by
 * the previous one, then checks the scene and its prompts, and presses again once the wait has
 * lasted long enough.
 */
#include "app/AutoplayTutorial.h"

#include "outcome/TransitionChangeOpponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "scenes/Tutorial.h"
#include "shell/LoadScene.h"

namespace bw {

namespace {
bool WaitsForAnswer() {
    if (auto* panel = FindObjectOfType<TransitionChangeOpponent>(); panel && panel->IsOpen())
        return true;
    auto* hint = FindObjectOfType<TutorialHint>();
    return hint && hint->waitsForOk;
}
}  // namespace

bool AutoplayTutorial::BeforeFrame(float dt) {
    // The release comes before the scene check, so the key goes up even if the press closed the
    // prompt or changed the scene.
    if (down_) {
        Input::FeedKey(Key::Enter, false);
        down_ = false;
    }
    Engine* engine = Engine::Current();
    const Scene* scene = engine ? engine->activeScene() : nullptr;
    if (!scene || scene->buildIndex() != kSceneTutorialRound || !WaitsForAnswer()) {
        waited_ = 0.0f;
        return false;
    }
    // Read the hint first, as a player would.
    waited_ += dt;
    if (waited_ < kReactionSeconds) return true;
    Input::FeedKey(Key::Enter, true);
    down_ = true;
    waited_ = 0.0f;
    return true;
}

}  // namespace bw
