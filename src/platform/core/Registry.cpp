/*
 * Keeps lists of components by type and of objects by tag as things wake, change tag and are
 * freed, so that lookups can avoid a scene scan. Each type list registers with its own test, and a
 * waking component is then offered to every list. A tag lookup reads its list and falls back on
 * the engine's scan where the list alone cannot settle the answer.
 */
#include "platform/core/Registry.h"

#include <unordered_map>

namespace bw {

std::vector<RegistryHub::Entry>& RegistryHub::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void RegistryHub::Add(Take take, std::vector<Component*>* members) {
    Entries().push_back({take, members});
    // A list made after components woke starts with those already awake.
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Scene* s : {engine->activeScene(), &engine->persistentScene()}) {
        if (!s) continue;
        for (const auto* list : {&s->objects_, &s->pending_})
            for (const auto& o : *list)
                for (const auto& c : o->components())
                    if (c->awoken_ && take(c.get())) members->push_back(c.get());
    }
}

void RegistryHub::Awoke(Component* c) {
    for (Entry& e : Entries())
        if (e.take(c)) e.members->push_back(c);
    c->registered_ = true;
}

void RegistryHub::Freed(Component* c) {
    // Only a component that went through Awoke is searched for, and clearing the flag makes a
    // second call do nothing.
    if (!c->registered_) return;
    c->registered_ = false;
    for (Entry& e : Entries())
        if (auto it = std::find(e.members->begin(), e.members->end(), c); it != e.members->end())
            e.members->erase(it);
}

namespace {
// A tag's id indexes both names and objects, and ids maps the name back to it, so the three must
// grow together. Id 0 is Untagged, whose object list stays empty.
struct TagTable {
    std::vector<std::string> names{"Untagged"};
    std::unordered_map<std::string, int> ids{{"Untagged", 0}};
    std::vector<std::vector<GameObject*>> objects{{}};
};
TagTable& Tags() {
    static TagTable table;
    return table;
}
}  // namespace

Tag Tag::Of(std::string_view name) {
    TagTable& t = Tags();
    if (auto it = t.ids.find(std::string(name)); it != t.ids.end()) return Tag(it->second);
    // The next id is the current number of names: with only Untagged present, the first new tag
    // gets 1.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    t.objects.emplace_back();
    return Tag(id);
}

const std::string& Tag::name() const {
    return Tags().names[static_cast<size_t>(id_)];
}

void TagRegistry::Tagged(GameObject* o, Tag from, Tag to) {
    TagTable& t = Tags();
    if (from.id() != 0) std::erase(t.objects[static_cast<size_t>(from.id())], o);
    if (to.id() != 0) t.objects[static_cast<size_t>(to.id())].push_back(o);
}

void TagRegistry::Freed(GameObject* o, Tag tag) {
    if (tag.id() != 0) std::erase(Tags().objects[static_cast<size_t>(tag.id())], o);
}

GameObject* TagRegistry::First(Tag tag) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Untagged objects are not listed: the scan answers for them.
    if (tag.id() == 0) return engine->FindWithTag(tag.name());
    GameObject* found = nullptr;
    // The list is in tagging order, not scene order, so it decides only when a single candidate is
    // left.
    for (GameObject* o : Tags().objects[static_cast<size_t>(tag.id())]) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        // Two candidates: the scan knows which comes first in scene order.
        if (found) return engine->FindWithTag(tag.name());
        found = o;
    }
    return found;
}

}  // namespace bw
