// The frame loop and the registry of loaded scenes. One Engine exists at a time; game code
// reaches it through the free functions at the bottom (Instantiate, Destroy, FindObjectOfType).
//
// One frame, in this order (Engine::Frame):
//   1. time advances; input is latched
//   2. physics steps for the accumulated scaled time: FixedUpdate, then each Physics system
//      (which syncs moved transforms, steps, writes bodies back and dispatches contacts)
//   3. Start for components that have not started
//   4. Update
//   5. routines waiting on time, frames or conditions resume
//   6. Animator systems, then Tween systems
//   7. LateUpdate
//   8. Render systems
//   9. routines waiting for the end of the frame resume
//  10. deferred destroys apply, created objects join, a pending scene change happens
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace bw {

enum class EnginePhase { Physics, Animators, Tweens, Render };

// A scene load in the background of frames. Progress climbs to 0.9 and stays there while
// activation is held back; once allowed, the scene replaces the active one at the end of a
// frame and the operation is done.
struct AsyncOperation {
    int buildIndex = -1;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Builds the content of one scene build index.
using SceneBuilder = std::function<void(Scene&)>;
// Builds one object template under an optional parent and returns its root.
using TemplateBuilder = std::function<GameObject*(Scene&, Transform* parent)>;

class SceneRegistry {
  public:
    static void Register(int buildIndex, std::string name, SceneBuilder builder);
    static bool Has(int buildIndex);
    static const std::string& Name(int buildIndex);
    static const SceneBuilder& Builder(int buildIndex);
    static void Clear();
};

class Templates {
  public:
    static void Register(std::string name, TemplateBuilder builder);
    static bool Has(std::string_view name);
    // Throws AssetError naming the template when it is not registered.
    static const TemplateBuilder& Get(std::string_view name);
    static void Clear();
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    // Unique per engine for the life of the process, so installers can tell engines apart.
    uint64_t serial() const { return serial_; }

    // Runs one frame of `unscaledDelta` seconds (headless runs pass Time::kHeadlessFrame).
    void Frame(float unscaledDelta);

    // Scene flow. LoadScene replaces the active scene at the end of the frame; LoadSceneNow
    // does it at once (start-up and tests, never from inside a frame).
    void LoadScene(int buildIndex);
    void LoadSceneNow(int buildIndex);
    // Returns nothing (and logs) for an unknown index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // An empty active scene, for tests that build objects by hand.
    Scene& CreateEmptyScene(int buildIndex = -2, std::string name = "Test");
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    int pendingSceneLoad() const { return pendingLoad_; }

    // Makes the object a root object that survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    void Destroy(GameObject* object);
    void Destroy(Component* component);

    void AddSystem(EnginePhase phase, std::function<void(float)> system);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Scene* s : {active_.get(), persistent_.get()})
            if (s)
                if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const Scene* s : {active_.get(), persistent_.get()})
            if (s) s->FindObjectsOfType<T>(out, includeInactive);
    }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // Frame phase currently running, for diagnostics and the order test.
    const char* currentPhase() const { return phase_; }

  private:
    // Starts the components that can start, in walk order (Scene::Unstarted).
    void WalkStarts();
    // The Start walk over every component of `scene` from component `index` of object
    // `object` on.
    static void WalkStartsFrom(Scene& scene, size_t object, size_t index);
    static bool StartIfReady(Component* c, const GameObject* o);  // true: it started
    // Walks only the components whose type overrides the phase's hook (Scene::Hooked).
    template <class Fn>
    void WalkHooked(int phase, Fn&& fn);
    void FlushScenes();
    void ApplyPendingPersist();
    void ApplySceneLoad(int buildIndex);

    static inline Engine* current_ = nullptr;
    static inline uint64_t nextSerial_ = 0;
    uint64_t serial_ = ++nextSerial_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pendingLoad_ = -1;
    float physicsAccumulator_ = 0.0f;
    std::vector<std::function<void(float)>> systems_[4];
    std::vector<Ref<GameObject>> pendingPersist_;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    const char* phase_ = "idle";
};

// Game-code access to the current engine.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace bw
