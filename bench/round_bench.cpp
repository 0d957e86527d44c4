// Cost of one headless frame of the round (no rendering), and what it allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <box2d/box2d.h>

#include "BenchSupport.h"

#include "avatar/AutoplayBot.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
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
// the pools and the physics world hold what they hold in a real round. The likes race never
// reaches its target; a round the bot loses (after an hour or more) is replaced by a new one,
// warmed up the same way, so a run of any length measures frames of a round in play.
// Where in a round the frames are measured: after a minute, after ten minutes, and with the
// feed at its league's top speed.
enum Point { kEarly, kLate, kFastest };

struct Round {
    bw::bench::ScratchData data;
    bw::Engine engine;
    bw::AutoplayBot bot{1.0f, 1};
    bw::LevelController* feed = nullptr;
    int leagueIndex = -1;  // a campaign league's first character as the opponent; -1: the default
    Point point = kEarly;

    explicit Round(int league = -1, Point at = kEarly) : leagueIndex(league), point(at) {
        // Each run starts as a new process would (the scratch folder forgot the last pair).
        bw::bench::FreshProcess(1);
        bw::bench::InstallGame(engine);
        Restart();
    }
    // A round lost before the point to measure is played again (the draws go on).
    void Restart() {
        for (int attempt = 0; attempt < 8 && (attempt == 0 || !Live()); ++attempt)
            Begin();
    }
    void Begin() {
        std::shared_ptr<bw::LeagueSO> league;
        if (leagueIndex >= 0 && (league = bw::StateGame::data()->GetLeague(leagueIndex)))
            bw::StateGame::SetOpponent(league->GetPerson(0), league);
        engine.LoadSceneNow(bw::kSceneRound);
        bw::StateGame::opponent()->personData->power.scoreTarget = 1'000'000;
        const int seconds = point == kLate ? 600 : 60;
        for (int i = 0; i < 60 * seconds; ++i)
            Frame();
        feed = bw::FindObjectOfType<bw::LevelController>();
        if (point == kFastest && feed && bw::StateGame::opponent()->league) {
            const bw::LeagueSO& l = *bw::StateGame::opponent()->league;
            feed->SetCurSpeed(l.speedIncreaseData.maxSpeed);
            for (int i = 0; i < 60 * 5; ++i)
                Frame();
        }
    }
    void Frame() {
        bot.Tick(bw::Time::kHeadlessFrame);
        engine.Frame(bw::Time::kHeadlessFrame);
    }
    // The round scene is still the one loaded (a death without a second chance ends it).
    bool Loaded() const {
        return feed && engine.activeScene() &&
               engine.activeScene()->buildIndex() == bw::kSceneRound;
    }
    // A living avatar in the loaded round; from a death to the end of the round the frames
    // build the death's effect and the second-chance offer.
    bool InPlay() const {
        return Loaded() && bw::PlayerController::instance() && !bw::PlayerDeath::IsDie();
    }
    // In play and steered: the bot moves the avatar from its first frame on.
    bool Live() const {
        const bw::PlayerController* pc = bw::PlayerController::instance();
        return InPlay() && pc->isActiveAndEnabled() && pc->clampX() > 0.0f;
    }
};

// A timed frame, kept out of line so a profiler can count timed frames apart from warm-ups
// (tools/profile-round.sh collects inside it only).
[[gnu::noinline]] void MeasuredFrame(Round& round) {
    round.Frame();
}

void BM_RoundFrame(benchmark::State& state) {
    Round round(static_cast<int>(state.range(0)), static_cast<Point>(state.range(1)));
    long pointerMoves = 0;
    const int64_t raycastsBefore = bw::EventSystem::raycasts();
    long quietFrames = 0, quietAllocations = 0, avatarFrames = 0, rounds = 1, liveFrames = 0;
    long bodies = 0;
    int64_t layoutPasses = 0;
    // A new pool item finishes its set-up (its first frame) in the frame after it was made.
    auto created = [&] {
        return round.feed->Created(bw::EContent::Message) +
               round.feed->Created(bw::EContent::Sticker);
    };
    if (!round.Live()) {
        state.SkipWithError("the round ended during the warm-up");
        return;
    }
    int createdBefore = created();
    for (auto _ : state) {
        // A frame is timed only from a live round: a lost one is replaced before the next.
        if (!round.Live()) {
            state.PauseTiming();
            round.Restart();
            ++rounds;
            state.ResumeTiming();
            if (!round.Live()) {
                state.SkipWithError("a new round ended during its warm-up");
                break;
            }
            createdBefore = created();
        }
        const bool inPlay = round.InPlay();
        if (round.Live()) ++liveFrames;
        const int before = ItemsAdded(*round.feed);
        const bool settling = created() != createdBefore;
        createdBefore = created();
        const bw::Vec2 pointerBefore = bw::Input::PointerPosition();
        const long allocBefore = g_allocations.load(std::memory_order_relaxed);
        const int64_t passesBefore = bw::Canvas::allLayoutPasses();
        MeasuredFrame(round);
        layoutPasses += bw::Canvas::allLayoutPasses() - passesBefore;
        bodies += bw::Physics2D::World()->GetBodyCount();
        if (!(bw::Input::PointerPosition() == pointerBefore)) ++pointerMoves;
        const long allocated = g_allocations.load(std::memory_order_relaxed) - allocBefore;
        if (!inPlay || !round.InPlay()) continue;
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
    state.counters["rounds"] = static_cast<double>(rounds);
    // The share of timed frames that were frames of a live round.
    state.counters["live_share"] =
        benchmark::Counter(static_cast<double>(liveFrames), benchmark::Counter::kAvgIterations);
    // Canvas layout passes a frame runs: a pass runs only after something it reads changed.
    state.counters["layout_passes"] =
        benchmark::Counter(static_cast<double>(layoutPasses), benchmark::Counter::kAvgIterations);
    // Bodies in the physics world, to compare with the bare step's.
    state.counters["bodies"] =
        benchmark::Counter(static_cast<double>(bodies), benchmark::Counter::kAvgIterations);
    state.counters["feed_speed"] = round.feed ? round.feed->CurSpeed() : 0.0f;
    // Frames in which the pointer moved, and full hit tests of the UI a frame ran (warm-ups
    // included in the latter's total, so it reads as an upper bound).
    state.counters["pointer_moves"] =
        benchmark::Counter(static_cast<double>(pointerMoves), benchmark::Counter::kAvgIterations);
    state.counters["raycasts"] =
        benchmark::Counter(static_cast<double>(bw::EventSystem::raycasts() - raycastsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoundFrame)
    ->ArgsProduct({{0, 1, 2}, {kEarly, kLate, kFastest}})
    ->ArgNames({"league", "point"});

// What a finger moving over the live round costs the UI each frame: the full hit test the
// event system runs whenever the pointer moved, at the bot's finger and a pixel around it.
void BM_PointerRaycast(benchmark::State& state) {
    Round round(static_cast<int>(state.range(0)), kEarly);
    if (!round.Live()) {
        state.SkipWithError("the round ended during the warm-up");
        return;
    }
    const bw::Vec2 finger = bw::Input::PointerPosition();
    long hits = 0, frames = 0;
    for (auto _ : state) {
        const bw::Vec2 at = finger + bw::Vec2{static_cast<float>(frames % 3) - 1.0f, 0.0f};
        const bw::RaycastResult hit = bw::EventSystem::Raycast(at);
        benchmark::DoNotOptimize(hit);
        if (hit) ++hits;
        ++frames;
    }
    state.counters["over_ui"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerRaycast)->DenseRange(0, 2)->ArgName("league");

// A bare Box2D world with copies of the round's bodies, stepped as the round steps it: the
// floor under the round's own cost. The copy keeps what decides a step's work: the world's
// settings, each body's damping and sleep rule, and the round's rule of which fixtures meet
// (fixtures keep their collider, which that rule reads, so the copy lives only while the
// round stands still).
void CopyWorld(b2World& from, b2World& to) {
    to.SetAllowSleeping(from.GetAllowSleeping());
    to.SetWarmStarting(from.GetWarmStarting());
    to.SetContinuousPhysics(from.GetContinuousPhysics());
    to.SetSubStepping(from.GetSubStepping());
    to.SetContactFilter(bw::PhysicsWorld::Get().contactFilter());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.fixedRotation = b->IsFixedRotation();
        def.gravityScale = b->GetGravityScale();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = to.CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData = f->GetUserData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
}

// The copy is made again from the round after every second of steps, the round playing on
// untimed in between, so the steps measured are of the bodies the round has at that time
// rather than of a copy drifting apart from it (items rising out of reach, the avatar falling).
// Without arguments the round is the default opponent's, early; with them it is the round
// BM_RoundFrame measures at the same arguments, so each frame has the floor of its own bodies.
[[gnu::noinline]] void Box2DSteps(benchmark::State& state, Round& round) {
    constexpr int kStepsPerCopy = 60;
    auto bare = std::make_unique<b2World>(bw::Physics2D::World()->GetGravity());
    CopyWorld(*bw::Physics2D::World(), *bare);
    int steps = 0, bodies = 0, copies = 1;
    const int velocityIterations = bw::Physics2D::velocityIterations();
    const int positionIterations = bw::Physics2D::positionIterations();
    for (auto _ : state) {
        if (steps == kStepsPerCopy) {
            state.PauseTiming();
            for (int i = 0; i < kStepsPerCopy; ++i)
                round.Frame();
            if (!round.Live()) round.Restart();
            bare = std::make_unique<b2World>(bw::Physics2D::World()->GetGravity());
            CopyWorld(*bw::Physics2D::World(), *bare);
            steps = 0;
            ++copies;
            state.ResumeTiming();
        }
        bare->Step(bw::Time::fixedDeltaTime(), velocityIterations, positionIterations);
        ++steps;
        bodies += bare->GetBodyCount();
    }
    state.counters["bodies"] =
        benchmark::Counter(static_cast<double>(bodies), benchmark::Counter::kAvgIterations);
    state.counters["copies"] = static_cast<double>(copies);
}
void BM_Box2DStep(benchmark::State& state) {
    Round round;
    Box2DSteps(state, round);
}
BENCHMARK(BM_Box2DStep);
void BM_Box2DStepAt(benchmark::State& state) {
    Round round(static_cast<int>(state.range(0)), static_cast<Point>(state.range(1)));
    Box2DSteps(state, round);
}
// Listed as BM_Box2DStep/league:L/point:P, beside BM_RoundFrame's names.
[[maybe_unused]] const benchmark::internal::Benchmark* const kBox2DStepAt =
    benchmark::RegisterBenchmark("BM_Box2DStep", BM_Box2DStepAt)
        ->ArgsProduct({{0, 1, 2}, {kEarly, kLate, kFastest}})
        ->ArgNames({"league", "point"});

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
