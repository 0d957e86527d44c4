#include "support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"
#include "platform/physics/Physics2D.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "scenes/Scenes.h"
#include "tutorial/TutorialRule.h"

namespace bw::test {

namespace {
// Tests never touch the player's real data folder, nor each other's.
std::filesystem::path MakeTestDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::filesystem::path(made ? made : pattern);
}
}  // namespace

void Harness::MarkStartLessonsDone() {
    if (!Resources::Exists("tutorial/Lessons")) return;
    const auto lessons = Resources::Load<TutorialLessons>("tutorial/Lessons");
    for (const auto& rule : lessons->startRules)
        rule->SetIsCompleted(true);
    if (lessons->selectRule) lessons->selectRule->SetIsCompleted(true);
}

Harness::Harness(uint64_t seed) {
    dataDir_ = MakeTestDataDir();
    Paths::SetDataDir(dataDir_);
    Prefs::Reload();
    StateGame::ForgetForTests();
    Time::Reset();
    Input::Reset();
    Random::Seed(seed);
    Resources::UnloadAll();
    // Tests play as a returning player: the start scene's first-run lessons are behind them
    // (the tutorial's own tests make them new again).
    MarkStartLessonsDone();
    Resources::UnloadAll();
    // Every test starts in English with the tables read afresh.
    Localization::Reset();
    engine_ = std::make_unique<Engine>();
    InstallPhysics(*engine_);
    InstallTweens(*engine_);
    InstallAnimators(*engine_);
    engine_->CreateEmptyScene();
}

Harness::~Harness() {
    engine_.reset();
    Time::Reset();
    Input::Reset();
    StateGame::ForgetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void Harness::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        engine_->Frame(dt);
}

void Harness::Seconds(double seconds) {
    const double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end)
        engine_->Frame(Time::kHeadlessFrame);
}

void Harness::Load(int buildIndex) {
    RegisterScenes();
    engine_->LoadSceneNow(buildIndex);
}

}  // namespace bw::test
