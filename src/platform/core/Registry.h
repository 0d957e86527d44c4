// Per-type lists of components kept by the engine, so code that runs every frame finds the
// objects it needs without scanning the scenes. A component joins the lists of its types when
// it wakes (Awake) and leaves them when it is freed; queries skip what a scan would skip (an
// object destroyed this frame, or not active in the hierarchy).
//
// Registry<T>::First() gives exactly what FindObjectOfType<T>() gives: with one candidate it
// is the answer; with several (or while an awake batch holds unwoken components, which only
// the scan sees) it asks the scan itself, which keeps scene order.
//
// TagRegistry does the same for FindWithTag: objects are listed under their interned tag.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Tag.h"

namespace bw {

class RegistryHub {
  public:
    // Engine hooks: a component woke; a component is being freed.
    static void Awoke(Component* c);
    static void Freed(Component* c);

  protected:
    using Take = bool (*)(Component*);
    struct Entry {
        Take take;
        std::vector<Component*>* members;
    };
    // Registers a list and fills it with the components already awake in the loaded scenes.
    static void Add(Take take, std::vector<Component*>* members);
    static bool Usable(const Component* c) {
        return !c->destroyPending() && !c->gameObject()->destroyPending() &&
               c->gameObject()->activeInHierarchy();
    }
    static bool InBatch() { return GameObject::awakeBatchPending(); }

  private:
    static std::vector<Entry>& Entries();
};

template <class T>
class Registry : RegistryHub {
  public:
    // The answer FindObjectOfType<T>() would give, without the scan in steady frames.
    static T* First() {
        const std::vector<Component*>& m = Members();
        // One member, the usual case: the loop below would come to the same answer.
        if (m.size() == 1 && !InBatch()) return Usable(m[0]) ? static_cast<T*>(m[0]) : nullptr;
        T* found = nullptr;
        int count = 0;
        for (Component* c : m) {
            if (!Usable(c)) continue;
            if (++count > 1) break;
            // Listed only if it is a T (the list's own test), so no dynamic_cast is needed.
            found = static_cast<T*>(c);
        }
        if (count > 1 || InBatch()) return bw::FindObjectOfType<T>(false);
        return found;
    }
    // Every awake, not yet freed component of type T, active or not, in waking order. The
    // entries are the components as Component*; read them with dynamic_cast only when needed.
    static const std::vector<Component*>& Members() {
        static std::vector<Component*>* members = [] {
            auto* list = new std::vector<Component*>();
            list->reserve(16);
            Add([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, list);
            return list;
        }();
        return *members;
    }
};

class TagRegistry {
  public:
    // The first active object carrying the tag, as Engine::FindWithTag finds it.
    static GameObject* First(Tag tag);

    // Engine hooks: an object took a tag (or gave one up); an object is being freed.
    static void Tagged(GameObject* o, Tag from, Tag to);
    static void Freed(GameObject* o, Tag tag);
};

}  // namespace bw
