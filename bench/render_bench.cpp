// What drawing a frame of the round costs through the real renderer, offscreen: SDL's software
// renderer, and OpenGL where the offscreen video driver offers it. The game's own frame runs
// untimed before each draw; only Graphics::RenderFrame (the walk, the draw calls and the
// present) is timed. Reports the median and the 99th percentile of a frame's drawing, as
// milliseconds and as a share of a 60 Hz frame, and per steady frame the draw calls and the
// textures made (rasterised sprites, text lines), which a warm cache keeps at zero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "avatar/AutoplayBot.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

bool Live() {
    const bw::Engine* engine = bw::Engine::Current();
    const bw::PlayerController* pc = bw::PlayerController::instance();
    return engine && engine->activeScene() &&
           engine->activeScene()->buildIndex() == bw::kSceneRound && pc &&
           !bw::PlayerDeath::IsDie() && pc->isActiveAndEnabled() && pc->clampX() > 0.0f;
}

void BM_RenderFrame(benchmark::State& state, const char* driver) {
    bw::bench::ScratchData data;
    bw::bench::FreshProcess(1);
    bw::bench::OffscreenDrawing drawing(driver);
    if (!drawing.ok()) {
        state.SkipWithError(drawing.error().c_str());
        return;
    }
    bw::SdlRenderer* renderer = &drawing.renderer();
    {
        bw::Engine engine;
        bw::bench::InstallGame(engine);
        bw::AutoplayBot bot(1.0f, 1);
        auto frame = [&] {
            bot.Tick(bw::Time::kHeadlessFrame);
            engine.Frame(bw::Time::kHeadlessFrame);
        };
        // A minute into a round that the likes race never ends, drawn along the way (every
        // frame of the last ten seconds) so the textures the round shows are made before the
        // measured frames.
        auto begin = [&] {
            engine.LoadSceneNow(bw::kSceneRound);
            bw::StateGame::opponent()->personData->power.scoreTarget = 1'000'000;
            for (int i = 0; i < 60 * 60; ++i) {
                frame();
                if (i % 8 == 0 || i >= 50 * 60) bw::Graphics::RenderFrame();
            }
        };
        begin();
        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(state.max_iterations));
        int64_t drawCalls = 0, sprites = 0, lines = 0, frames = 0, rounds = 1, fresh = 0;
        for (auto _ : state) {
            if (!Live()) {
                begin();
                ++rounds;
            }
            frame();
            const int64_t spritesBefore = renderer->SvgRasterCount();
            const int64_t linesBefore = renderer->TextureUploads() - spritesBefore;
            const auto start = std::chrono::steady_clock::now();
            bw::Graphics::RenderFrame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            ms.push_back(seconds * 1000.0);
            drawCalls += renderer->DrawCallCount();
            const int64_t spritesMade = renderer->SvgRasterCount() - spritesBefore;
            const int64_t linesMade =
                renderer->TextureUploads() - renderer->SvgRasterCount() - linesBefore;
            sprites += spritesMade;
            lines += linesMade;
            if (spritesMade + linesMade > 0) ++fresh;
            ++frames;
        }
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            const double median = ms[ms.size() / 2];
            const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            state.counters["median_ms"] = median;
            state.counters["p99_ms"] = p99;
            state.counters["median_share"] = median / kFrameBudgetMs;
            state.counters["p99_share"] = p99 / kFrameBudgetMs;
            state.counters["draw_calls"] =
                static_cast<double>(drawCalls) / static_cast<double>(frames);
            // Sprites come from the warm cache; a text line is made once when new words or
            // digits first show (a score that changed), so steady frames make none.
            const double n = static_cast<double>(frames);
            state.counters["sprite_uploads_per_frame"] = static_cast<double>(sprites) / n;
            state.counters["text_uploads_per_frame"] = static_cast<double>(lines) / n;
            state.counters["steady_share"] = static_cast<double>(frames - fresh) / n;
            state.counters["rounds"] = static_cast<double>(rounds);
        }
        state.SetLabel(renderer->RendererName());
    }
}
BENCHMARK_CAPTURE(BM_RenderFrame, software, "")
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, opengl, "opengl")
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
