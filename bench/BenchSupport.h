// What the benchmarks share: a scratch data folder of their own (the player's data is never
// read or written), and the application's set-up of a headless game.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "scenes/Scenes.h"

namespace bw::bench {

// A fresh folder under the temporary directory, made the data folder for the life of the
// object and removed afterwards.
class ScratchData {
  public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-bench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        dir_ = made ? made : pattern;
        Paths::SetDataDir(dir_);
        Prefs::Reload();
        StateGame::ForgetForTests();
    }
    ~ScratchData() {
        StateGame::ForgetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// What a new process starts from: no input, time at zero, the random source seeded, no data
// asset loaded yet.
inline void FreshProcess(uint64_t seed) {
    Input::Reset();
    Time::Reset();
    Random::Seed(seed);
    Resources::UnloadAll();
}

// The engine as the application sets it up: physics, tweens, animators and the scenes.
inline void InstallGame(Engine& engine) {
    InstallPhysics(engine);
    InstallTweens(engine);
    InstallAnimators(engine);
    RegisterScenes();
}

// The real renderer on the offscreen video driver, with the game's sprites, drawing for the
// life of the object. `driver` names SDL's render driver ("opengl"); empty is SDL's software
// renderer. Check ok() (error() says why not).
class OffscreenDrawing {
  public:
    explicit OffscreenDrawing(const char* driver = "") {
        SdlRendererOptions options;
        options.headless = true;
        options.headlessRenderDriver = driver;
        options.spriteCatalog = Paths::AssetRoot() / "art" / "sprites.json";
        renderer_ = SdlRenderer::Create(options, &error_);
        if (renderer_) Graphics::SetRenderer(renderer_.get());
    }
    ~OffscreenDrawing() {
        if (renderer_) Graphics::SetRenderer(nullptr);
    }
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SdlRenderer& renderer() { return *renderer_; }

  private:
    std::string error_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace bw::bench
