// Cost of one headless frame of the round (no rendering), and what it allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <box2d/box2d.h>

#include "avatar/AutoplayBot.h"
#include "avatar/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/Tween.h"
#include "round/LevelController.h"
#include "round/Message.h"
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
    return feed.placed();
}

// The round scene, warmed up for a minute of play with the bot at full skill, so the screen,
// the pools and the physics world hold what they hold in a real round.
struct Round {
    bw::Engine engine;
    bw::AutoplayBot bot{1.0f, 1};
    bw::LevelController* feed = nullptr;

    Round() {
        bw::Time::Reset();
        bw::Random::Seed(1);
        bw::Resources::UnloadAll();
        bw::InstallPhysics(engine);
        bw::InstallTweens(engine);
        bw::InstallAnimators(engine);
        bw::RegisterScenes();
        engine.LoadSceneNow(bw::kSceneRound);
        for (int i = 0; i < 60 * 60; ++i)
            Frame();
        feed = bw::FindObjectOfType<bw::LevelController>();
    }
    void Frame() {
        bot.Tick(bw::Time::kHeadlessFrame);
        engine.Frame(bw::Time::kHeadlessFrame);
    }
};

void BM_RoundFrame(benchmark::State& state) {
    Round round;
    long quietFrames = 0, quietAllocations = 0, avatarFrames = 0;
    // A new pool item finishes its set-up (its first frame) in the frame after it was made.
    auto created = [&] {
        return round.feed->Created(bw::EContent::Message) +
               round.feed->Created(bw::EContent::Sticker);
    };
    int createdBefore = created();
    for (auto _ : state) {
        const int before = ItemsAdded(*round.feed);
        const bool settling = created() != createdBefore;
        createdBefore = created();
        const long allocBefore = g_allocations.load(std::memory_order_relaxed);
        round.Frame();
        const long allocated = g_allocations.load(std::memory_order_relaxed) - allocBefore;
        if (ItemsAdded(*round.feed) == before && !settling) {
            ++quietFrames;
            quietAllocations += allocated;
        }
        if (bw::PlayerController::instance()) ++avatarFrames;
    }
    state.counters["allocs_per_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames)
                    : 0.0;
    state.counters["avatar_frames"] =
        benchmark::Counter(static_cast<double>(avatarFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoundFrame);

// A bare Box2D world with copies of the round's bodies, stepped as the round steps it: the
// floor under the round's own cost.
void CopyWorld(const b2World& from, b2World& to) {
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.fixedRotation = b->IsFixedRotation();
        def.gravityScale = b->GetGravityScale();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = to.CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
}

void BM_Box2DStep(benchmark::State& state) {
    Round round;
    const b2World* source = bw::Physics2D::World();
    b2World bare(source->GetGravity());
    CopyWorld(*source, bare);
    for (auto _ : state)
        bare.Step(bw::Time::fixedDeltaTime(), 8, 3);
    state.counters["bodies"] = bare.GetBodyCount();
}
BENCHMARK(BM_Box2DStep);

// Making one message show new content: line, smiles, text layout, size, collider.
void BM_GenerateMessage(benchmark::State& state) {
    Round round;
    auto* message = bw::Instantiate("Message")->GetComponent<bw::Message>();
    long generated = 0, allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        message->Generate(bw::EContent::Message, bw::EStyleContent::NotAssigned,
                          generated % 2 ? bw::EDirection::Left : bw::EDirection::Right,
                          generated % 3 ? bw::ESent::Good : bw::ESent::Bad, false);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++generated;
    }
    state.counters["allocs_per_message"] =
        generated ? static_cast<double>(allocations) / static_cast<double>(generated) : 0.0;
}
BENCHMARK(BM_GenerateMessage);

}  // namespace

BENCHMARK_MAIN();
