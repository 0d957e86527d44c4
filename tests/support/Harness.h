// Runs the engine headless frame by frame for tests: fixed 1/60 s frames, a fixed seed,
// the real assets, and no renderer unless a test sets one.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace bw::test {

class Harness {
  public:
    explicit Harness(uint64_t seed = 1);
    ~Harness();

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }

    void Frames(int count, float dt = Time::kHeadlessFrame);
    void Seconds(double seconds);
    // Loads a registered scene at once.
    void Load(int buildIndex);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // A returning player: the start scene's first-run lessons are done, so it shows the
    // campaign's start screen (every harness begins so; call again after wiping preferences).
    static void MarkStartLessonsDone();

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace bw::test
