// Scene-wide service base. The first live instance of T registers itself; a later instance
// destroys its own object and is never initialised. Marked instances survive scene loads.
#pragma once

#include "platform/core/Engine.h"

namespace bw {

template <class T>
class Singleton : public Component {
  public:
    static T* Instance() { return _instance.Get(); }
    static bool IsInitialized() {
        T* t = _instance.Get();
        return t && !t->gameObject()->destroyPending();
    }

    // Authored per object: keep this service alive across scene loads.
    bool _isDontDestroyOnLoad = false;

  protected:
    virtual void Initialize() {}

    void Awake() override {
        if (IsInitialized()) {
            bw::Destroy(gameObject());
            return;
        }
        T* first = FindObjectOfType<T>();
        _instance = first ? first : static_cast<T*>(this);
        Initialize();
        if (_isDontDestroyOnLoad) bw::DontDestroyOnLoad(gameObject());
    }

  private:
    static inline Ref<T> _instance;
};

}  // namespace bw
