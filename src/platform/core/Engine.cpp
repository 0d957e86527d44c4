/*
 * Runs the game frame by frame over two scenes: a persistent one that outlives loads and the
 * active one that a load replaces. Frame takes both through physics, starts, updates, routines,
 * systems and late updates, then flushes. Destroys, and scene loads asked for through LoadScene or
 * LoadSceneAsync, are only noted when requested and take effect in that flush, so the walks don't
 * lose the objects under them. Scenes and object templates come from two process-wide tables of
 * builder functions, which must be filled before anything is loaded or instantiated by index or
 * name.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace bw {

namespace {
struct SceneEntry {
    std::string name;
    SceneBuilder builder;
};
// A function-local static is built on first use, so registering works even from another file's
// static initialiser.
std::map<int, SceneEntry>& SceneTable() {
    static std::map<int, SceneEntry> table;
    return table;
}
// The transparent comparator std::less<> lets a string_view be looked up without building a
// string.
std::map<std::string, TemplateBuilder, std::less<>>& TemplateTable() {
    static std::map<std::string, TemplateBuilder, std::less<>> table;
    return table;
}
// Physics may fall behind on a slow frame; beyond this many steps it drops time instead of
// spiralling.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

// Registering an index again replaces its entry.
void SceneRegistry::Register(int buildIndex, std::string name, SceneBuilder builder) {
    SceneTable()[buildIndex] = {std::move(name), std::move(builder)};
}
bool SceneRegistry::Has(int buildIndex) {
    return SceneTable().count(buildIndex) != 0;
}
// An unknown index makes at() throw std::out_of_range, so the engine's load calls check Has before
// they accept an index. The reference points into the table and dies with Clear.
const std::string& SceneRegistry::Name(int buildIndex) {
    return SceneTable().at(buildIndex).name;
}
const SceneBuilder& SceneRegistry::Builder(int buildIndex) {
    return SceneTable().at(buildIndex).builder;
}
void SceneRegistry::Clear() {
    SceneTable().clear();
}

void Templates::Register(std::string name, TemplateBuilder builder) {
    TemplateTable()[std::move(name)] = std::move(builder);
}
bool Templates::Has(std::string_view name) {
    return TemplateTable().count(name) != 0;
}
const TemplateBuilder& Templates::Get(std::string_view name) {
    auto it = TemplateTable().find(name);
    if (it == TemplateTable().end())
        throw AssetError("object template '" + std::string(name) + "' is not registered");
    return it->second;
}
void Templates::Clear() {
    TemplateTable().clear();
}

Engine::Engine() : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
    assert(current_ == nullptr && "one engine at a time");
    current_ = this;
}

// Both scenes go while current_ is still set, so code run by their teardown can still reach the
// engine. Routines are cleared after that, which also catches ones started during the teardown.
Engine::~Engine() {
    active_.reset();
    persistent_.reset();
    RoutineScheduler::Instance().Clear();
    current_ = nullptr;
}

bool Engine::StartIfReady(Component* c, const GameObject* o) {
    // isActiveAndEnabled, read in place: an earlier Start may have switched it.
    if (!c->enabled_ || c->destroyPending_ || !o->activeInHierarchy_ || c->started_) return false;
    // Set before the call, so a walk entered again from inside Start cannot start the component
    // twice.
    c->started_ = true;
    c->Start();
    return true;
}

// Goes through each scene's list of unstarted components, persistent scene first. walking_ stays
// raised meanwhile, which also makes DontDestroyOnLoad put off its move.
void Engine::WalkStarts() {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        if (!s) continue;
        const std::vector<Scene::StartEntry>& list = s->Unstarted();
        bool started = false;
        ++s->walking_;
        for (const Scene::StartEntry& entry : list) {
            started |= StartIfReady(entry.component, entry.component->gameObject_);
            if (s->hooksStale_) {
                // A Start added a component, which the list lacks: the rest of the walk looks
                // at every component after this one, as a walk over all of them would.
                WalkStartsFrom(*s, entry.object, entry.index + 1);
                break;
            }
        }
        --s->walking_;
        // A stale list is left alone here, since it no longer matches the scene's components.
        if (started && !s->hooksStale_) s->DropStarted();
    }
}

// The object count is read once, so objects appended during the walk are left out, while the
// component count is read again on each turn. Only the first object begins at index; later ones
// begin at 0.
void Engine::WalkStartsFrom(Scene& scene, size_t object, size_t index) {
    const size_t count = scene.objects_.size();
    for (size_t i = object; i < count; ++i) {
        GameObject* o = scene.objects_[i].get();
        // Index loop: a hook may add a component to its own object.
        for (size_t k = i == object ? index : 0; k < o->components_.size(); ++k)
            StartIfReady(o->components_[k].get(), o);
    }
}

// Calls fn on the runnable components of both scenes for one hook: phase 0 is FixedUpdate, 1 is
// Update and 2 is LateUpdate. It normally follows the short live list, and falls back to the full
// hooked list once a hook wakes something.
template <class Fn>
void Engine::WalkHooked(int phase, Fn&& fn) {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        if (!s) continue;
        // Components added meanwhile are not listed, but they have not started either, and
        // these hooks wait for Start, so the walk calls exactly what the full walk would.
        const std::vector<Scene::LiveHook>& live = s->Live(phase);
        // isActiveAndEnabled, read in place: a hook may deactivate or disable others.
        auto runs = [](const Component* c) {
            return c->started_ && c->enabled_ && !c->destroyPending_ &&
                   c->gameObject_->activeInHierarchy_;
        };
        // Taken before the walk, so any later difference means that a hook enabled or activated a
        // component with per-frame hooks.
        const uint64_t woken = Component::wakeVersion_;
        ++s->walking_;
        for (const Scene::LiveHook& entry : live) {
            if (runs(entry.component)) fn(entry.component);
            if (Component::wakeVersion_ != woken) {
                // A hook woke something that the live list may lack: the rest of the walk
                // looks at every hooked component after this one.
                const std::vector<Component*>& all = s->hooked_[phase];
                // entry.at is the component's position in the full list, so going on at entry.at +
                // 1 neither repeats a component already called nor skips one woken further on. One
                // woken at an earlier position waits for the next walk.
                for (size_t i = entry.at + 1; i < all.size(); ++i)
                    if (runs(all[i])) fn(all[i]);
                break;
            }
        }
        --s->walking_;
    }
}

void Engine::Frame(float unscaledDelta) {
    phase_ = "input";
    Time::Advance(unscaledDelta);
    Input::BeginFrame();

    phase_ = "physics";
    physicsAccumulator_ += Time::deltaTime();
    int steps = 0;
    // Whole fixed steps are taken from the saved-up time and the rest carries over. With a step of
    // 0.02 s and 0.05 s saved, two steps run and 0.01 s stays for the next frame.
    while (physicsAccumulator_ >= Time::fixedDeltaTime() && steps < kMaxPhysicsStepsPerFrame) {
        WalkHooked(0, [](Component* c) { c->FixedUpdate(); });
        for (auto& system : systems_[static_cast<int>(EnginePhase::Physics)])
            system(Time::fixedDeltaTime());
        physicsAccumulator_ -= Time::fixedDeltaTime();
        ++steps;
    }
    // Reaching the cap throws away what is left: with a step of 0.02 s, a 0.5 s frame runs 8
    // steps, covering 0.16 s, and drops the other 0.34 s.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0.0f;

    phase_ = "start";
    if (Component::startsPending_) {
        // Cleared first: whatever becomes startable during the walk sets it again.
        Component::startsPending_ = false;
        WalkStarts();
    }

    phase_ = "update";
    WalkHooked(1, [](Component* c) { c->Update(); });

    phase_ = "routines";
    RoutineScheduler::Instance().ResumeWaiting();

    phase_ = "animators";
    // Unlike the physics systems, which get the fixed step, the systems from here on receive the
    // unscaled frame time.
    for (auto& system : systems_[static_cast<int>(EnginePhase::Animators)])
        system(unscaledDelta);
    phase_ = "tweens";
    for (auto& system : systems_[static_cast<int>(EnginePhase::Tweens)])
        system(unscaledDelta);

    phase_ = "late-update";
    WalkHooked(2, [](Component* c) { c->LateUpdate(); });

    phase_ = "render";
    for (auto& system : systems_[static_cast<int>(EnginePhase::Render)])
        system(unscaledDelta);

    phase_ = "end-of-frame";
    RoutineScheduler::Instance().ResumeEndOfFrame();

    phase_ = "flush";
    FlushScenes();
    // A waiting LoadScene takes precedence, so the async load does not advance in that frame.
    if (asyncLoad_ && pendingLoad_ < 0) {
        AsyncOperation& op = *asyncLoad_;
        // The builders are quick; the climb over a few frames gives screens a bar to show.
        op.progress = std::min(0.9f, op.progress + 0.3f);
        // Progress goes 0.3, 0.6, 0.9, so the load can happen at the third flush. While
        // allowSceneActivation is false it rests at 0.9.
        if (op.progress >= 0.9f && op.allowSceneActivation) {
            // Moved out first, so that a LoadSceneAsync call made while the new scene is being
            // built stores its own operation and isn't wiped out by this one. isDone turns true
            // only once the scene is built.
            auto done = std::move(asyncLoad_);
            ApplySceneLoad(done->buildIndex);
            done->progress = 1.0f;
            done->isDone = true;
        }
    }
    if (pendingLoad_ >= 0) {
        asyncLoad_.reset();
        int index = pendingLoad_;
        // Cleared before the load, so a LoadScene call from the new scene's builder is kept for
        // the next frame's flush.
        pendingLoad_ = -1;
        ApplySceneLoad(index);
    }
    phase_ = "idle";
}

// Moves to the persistent scene come first, so a moved object has left the active scene before
// that scene applies its destroys and commits its pending changes.
void Engine::FlushScenes() {
    ApplyPendingPersist();
    for (Scene* s : {persistent_.get(), active_.get()}) {
        if (!s) continue;
        s->ApplyDestroys();
        s->CommitPending();
    }
}

void Engine::ApplyPendingPersist() {
    for (auto& ref : pendingPersist_) {
        GameObject* o = ref.Get();
        // An object may have died, been marked for destruction or already been moved since it was
        // queued; such entries are skipped, so queueing one twice does no harm.
        if (o && !o->destroyPending() && o->scene() != persistent_.get())
            o->scene()->MoveObjectTo(o, *persistent_);
    }
    pendingPersist_.clear();
}

// Only notes the index; the flush at the end of Frame does the load. A second call in the same
// frame replaces the first. An unknown index is logged and leaves an earlier request standing.
void Engine::LoadScene(int buildIndex) {
    if (!SceneRegistry::Has(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

// The caller polls the returned operation, which the engine shares and advances once per frame. A
// new call takes the place of an operation still under way. An unknown index gives null.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    if (!SceneRegistry::Has(buildIndex)) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    asyncLoad_ = std::make_shared<AsyncOperation>();
    asyncLoad_->buildIndex = buildIndex;
    return asyncLoad_;
}

// Swaps the scene before returning instead of waiting for the flush, so it must not be called from
// a hook: the walk would be left holding a freed scene.
void Engine::LoadSceneNow(int buildIndex) {
    if (!SceneRegistry::Has(buildIndex))
        throw AssetError("no scene with build index " + std::to_string(buildIndex));
    ApplySceneLoad(buildIndex);
}

// The old scene is fully destroyed before the new one exists. The new scene becomes active_ before
// its builder runs, so parentless objects made by that builder land in it.
void Engine::ApplySceneLoad(int buildIndex) {
    if (active_) {
        active_->DestroyAllNow();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(buildIndex, SceneRegistry::Name(buildIndex));
    Log::Debug("Scene " + std::to_string(buildIndex) + " (" + active_->name() + ") loading");
    // An exception from a builder or an Awake leaves the batch closed and reaches the caller
    // (the application stops with it).
    AwakeBatch batch;
    SceneRegistry::Builder(buildIndex)(*active_);
    batch.End();
}

Scene& Engine::CreateEmptyScene(int buildIndex, std::string name) {
    if (active_) active_->DestroyAllNow();
    active_ = std::make_unique<Scene>(buildIndex, std::move(name));
    return *active_;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Detached first, keeping no tie to a parent that stays behind in the old scene.
    object->transform()->SetParent(nullptr, true);
    Scene* from = object->scene();
    if (!from || from == persistent_.get()) return;
    // Moving it now would change a list that may be walked; the flush moves it.
    pendingPersist_.push_back(Ref<GameObject>(object));
    if (from->walking_ == 0 && persistent_->walking_ == 0) ApplyPendingPersist();
}

// Marks the object and everything below it; the flush removes them. The mark also ends the
// recursion early at a child that was already destroyed.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    object->scene()->hasDestroys_ = true;
    for (Transform* child : object->transform()->children())
        Destroy(child->gameObject());
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    component->gameObject()->scene()->hasDestroys_ = true;
}

void Engine::AddSystem(EnginePhase phase, std::function<void(float)> system) {
    systems_[static_cast<int>(phase)].push_back(std::move(system));
}

// The active scene is searched first, so its object wins when the persistent scene has one of the
// same name.
GameObject* Engine::Find(std::string_view name) const {
    for (const Scene* s : {active_.get(), persistent_.get()})
        if (s)
            if (GameObject* o = s->Find(name)) return o;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const Scene* s : {active_.get(), persistent_.get()})
        if (s)
            if (GameObject* o = s->FindWithTag(tag)) return o;
    return nullptr;
}

namespace {
Engine& RequireEngine() {
    Engine* e = Engine::Current();
    assert(e && "no engine running");
    return *e;
}
// A child goes to its parent's scene. Without a parent the active scene is used, or the persistent
// one before any scene is loaded.
Scene& TargetScene(Transform* parent) {
    if (parent) return *parent->gameObject()->scene();
    Engine& e = RequireEngine();
    return e.activeScene() ? *e.activeScene() : e.persistentScene();
}
}  // namespace

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    // Looked up before the batch opens, so an unregistered name throws with nothing begun.
    const TemplateBuilder& builder = Templates::Get(templateName);
    AwakeBatch batch;
    GameObject* root = builder(TargetScene(parent), parent);
    batch.End();
    return root;
}
void Destroy(GameObject* object) {
    RequireEngine().Destroy(object);
}
void Destroy(Component* component) {
    RequireEngine().Destroy(component);
}
GameObject* CreateGameObject(std::string name, Transform* parent) {
    return TargetScene(parent).CreateObject(std::move(name), parent);
}
void DontDestroyOnLoad(GameObject* object) {
    RequireEngine().DontDestroyOnLoad(object);
}

}  // namespace bw
