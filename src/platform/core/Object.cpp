/*
 * Gives each object an id made of a slot index and that slot's generation. Freed slots are reused,
 * and the bumped generation tells an old id from the new owner's: once slot 3 is freed at
 * generation 1, {3, 1} reads as dead and the next owner gets {3, 2}.
 */
#include "platform/core/Object.h"

#include <cassert>

#include "platform/core/ObjectReleases.h"

namespace bw {

Object::Object() : id_(ObjectRegistry::Allocate(this)) {}
Object::~Object() {
    ObjectRegistry::Release(id_);
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Allocate(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    // An id out of range or already released changes nothing, so a slot does not enter the free
    // list twice.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    ++slots[id.index].generation;
    // On wrapping round, the generation skips 0, which IsLive takes as no object.
    if (slots[id.index].generation == 0) slots[id.index].generation = 1;
    FreeList().push_back(id.index);
    ++ObjectReleases::count_;
}

Object* ObjectRegistry::Get(ObjectId id) {
    return IsLive(id) ? Slots()[id.index].object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const auto& s : Slots())
        if (s.object) ++n;
    return n;
}

}  // namespace bw
