// The particle burst's pool: particles of mixed lifetimes leave the living ones scattered
// between dead slots, and every one of them must still age, move and end.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/ParticleBurst.h"
#include "platform/core/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

struct Stream {
    Harness h;
    ParticleBurst* burst = nullptr;
    NullRenderer renderer;

    Stream() {
        AwakeBatch batch;
        GameObject* o = h.scene().CreateObject("Stream");
        burst = o->AddComponent<ParticleBurst>();
        burst->count = 40;
        burst->maxParticles = 64;
        burst->lifetimeMin = 0.1f;
        burst->lifetimeMax = 1.0f;
        burst->duration = 2.0f;  // still playing when the last life ends
        // Straight right at a fixed speed: a particle's x tells how long it has lived.
        burst->speedMin = burst->speedMax = 2.0f;
        burst->direction = 0.0f;
        burst->spread = 0.0f;
        burst->gravity = 0.0f;
        burst->whenDone = ParticleBurst::WhenDone::Keep;
        batch.End();
    }

    // The x of every particle drawn now; returns how many were drawn.
    int Drawn(float* xs, int capacity) {
        const int64_t before = renderer.TotalDrawCalls();
        burst->Draw(renderer, Affine2{});
        const int drawn = static_cast<int>(renderer.TotalDrawCalls() - before);
        for (int i = 0; i < drawn && i < capacity; ++i)
            xs[i] = renderer.RecentDraw(drawn - 1 - i).toScreen.tx;
        return drawn;
    }
};

TEST(ParticleBurstPool, EveryParticleBetweenDeadSlotsAgesMovesAndEnds) {
    Stream s;
    float xs[64];
    int last = 64;
    bool holes = false;
    float farthest = 0.0f;
    // Short lives end first, wherever they stand in the pool.
    for (int f = 0; f < 60; ++f) {
        s.h.Frames(1);
        const int drawn = s.Drawn(xs, 64);
        ASSERT_EQ(drawn, s.burst->liveCount());
        EXPECT_LE(drawn, last) << "a burst only loses particles";
        holes = holes || (drawn < last && drawn > 1);
        last = drawn;
        for (int i = 0; i < drawn; ++i) {
            EXPECT_LE(xs[i], 2.0f * 1.0f + 1e-4f) << "older than the longest life";
            farthest = std::max(farthest, xs[i]);
        }
    }
    EXPECT_TRUE(holes);
    EXPECT_GT(farthest, 1.5f) << "the long lives carried their particles out";
    // A particle left standing in the pool would never end.
    s.h.Seconds(0.1);
    EXPECT_TRUE(s.burst->isPlaying());
    EXPECT_EQ(s.burst->liveCount(), 0) << "every particle ends at its lifetime";
    EXPECT_EQ(s.Drawn(xs, 64), 0);
}

}  // namespace
}  // namespace bw::test
