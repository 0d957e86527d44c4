// How fast a headless autoplay round runs: seconds of round (the round scene, not the result
// screen after it) per second of wall time, on the application's own set-up: the offscreen
// renderer that draws nothing, the advert network, the autoplay drivers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchSupport.h"
#include "app/Autoplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/services/DesktopAdNetwork.h"
#include "shell/PausePanel.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/AdSettings.h"

namespace {

std::shared_ptr<bw::DesktopAdNetwork> AdNetworkFor(uint64_t seed) {
    const bw::AdSettings& settings = bw::AdSettings::Get();
    bw::DesktopAdSettings s;
    s.fillRate = settings.fillRate;
    s.loadDelaySeconds = settings.loadDelaySeconds;
    s.videoSeconds = settings.videoSeconds;
    s.skippable = settings.skippable;
    s.seed = seed;
    s.deviceId = settings.testDeviceId;
    s.testUnitIds = {settings.test.bannerId, settings.test.interstitialId,
                     settings.test.rewardedId};
    bw::AdSettings::FillScreenTexts(s);
    return std::make_shared<bw::DesktopAdNetwork>(std::move(s));
}

// One seeded round from its first frame until the game leaves the round scene (or the cap),
// played as `--headless --autoplay --skill 1` plays it.
void BM_HeadlessRound(benchmark::State& state) {
    const uint64_t seed = static_cast<uint64_t>(state.range(0));
    constexpr double kCapSeconds = 1800.0;
    double roundSeconds = 0.0, wallSeconds = 0.0;
    long roundFrames = 0;
    for (auto _ : state) {
        bw::bench::ScratchData data;
        bw::bench::FreshProcess(seed);
        bw::bench::OffscreenDrawing drawing;
        if (!drawing.ok()) {
            state.SkipWithError(drawing.error().c_str());
            return;
        }
        {
            bw::Engine engine;
            bw::bench::InstallGame(engine);
            bw::StateGame::data();
            bw::AdNetwork::Install(AdNetworkFor(seed));
            bw::AdMobManager::CreateService(false);
            engine.LoadSceneNow(bw::kSceneRound);
            bw::Autoplay autoplay(1.0f, seed ^ 0xa5a5a5a5u);
            const float dt = bw::Time::kHeadlessFrame;
            const auto start = std::chrono::steady_clock::now();
            while (roundSeconds < kCapSeconds) {
                const bw::Scene* scene = engine.activeScene();
                if (!scene || scene->buildIndex() != bw::kSceneRound) break;
                autoplay.BeforeFrame(dt);
                bw::AdNetwork::Current().Pump(bw::GamePause::IsPaused() ? 0.0f : dt);
                if (bw::AdNetwork::Current().ScreenShown(nullptr)) {
                    bw::Input::DropKeyPresses();
                    continue;  // the game waits behind the advert
                }
                engine.Frame(dt);
                roundSeconds += dt;
                ++roundFrames;
            }
            wallSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            bw::AdNetwork::Install(nullptr);
        }
    }
    state.counters["round_seconds"] =
        benchmark::Counter(roundSeconds, benchmark::Counter::kAvgIterations);
    state.counters["round_frames"] =
        benchmark::Counter(static_cast<double>(roundFrames), benchmark::Counter::kAvgIterations);
    state.counters["x_realtime"] = wallSeconds > 0.0 ? roundSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_HeadlessRound)->Arg(22)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
