// Cost of one headless frame of the round (no rendering), and what it allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/Tween.h"
#include "round/LevelController.h"
#include "scenes/Scenes.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; free() matches malloc() here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

int ItemsAdded(const bw::LevelController& feed) {
    return feed.ContentCount() + feed.recycled();
}

void BM_RoundFrame(benchmark::State& state) {
    bw::Time::Reset();
    bw::Random::Seed(1);
    bw::Resources::UnloadAll();
    bw::Engine engine;
    bw::InstallPhysics(engine);
    bw::InstallTweens(engine);
    bw::RegisterScenes();
    engine.LoadSceneNow(bw::kSceneRound);
    // Fill the screen and the pools first.
    for (int i = 0; i < 60 * 60; ++i)
        engine.Frame(bw::Time::kHeadlessFrame);
    auto* feed = bw::FindObjectOfType<bw::LevelController>();

    long quietFrames = 0, quietAllocations = 0;
    for (auto _ : state) {
        const int before = ItemsAdded(*feed);
        const long allocBefore = g_allocations.load(std::memory_order_relaxed);
        engine.Frame(bw::Time::kHeadlessFrame);
        const long allocated = g_allocations.load(std::memory_order_relaxed) - allocBefore;
        if (ItemsAdded(*feed) == before) {
            ++quietFrames;
            quietAllocations += allocated;
        }
    }
    state.counters["allocs_per_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames)
                    : 0.0;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
}
BENCHMARK(BM_RoundFrame);

}  // namespace

BENCHMARK_MAIN();
