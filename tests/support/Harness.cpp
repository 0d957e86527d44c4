#include "support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Paths.h"
#include "scenes/Scenes.h"

namespace bw::test {

namespace {
// Tests never touch the player's real data folder.
const std::filesystem::path& TestDataDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-test-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        return std::filesystem::path(made ? made : pattern);
    }();
    return dir;
}
}  // namespace

Harness::Harness(uint64_t seed) {
    Paths::SetDataDir(TestDataDir());
    Time::Reset();
    Input::Reset();
    Random::Seed(seed);
    Resources::UnloadAll();
    engine_ = std::make_unique<Engine>();
    engine_->CreateEmptyScene();
}

Harness::~Harness() {
    engine_.reset();
    Time::Reset();
    Input::Reset();
}

void Harness::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->Frame(dt);
}

void Harness::Seconds(double seconds) {
    const double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end) engine_->Frame(Time::kHeadlessFrame);
}

void Harness::Load(int buildIndex) {
    RegisterScenes();
    engine_->LoadSceneNow(buildIndex);
}

}  // namespace bw::test
