// Identity for everything the engine owns (scene objects and components), and the weak
// reference that game code keeps across frames. A Ref reads as absent once its target is
// destroyed, because each slot carries a generation that destruction bumps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

  private:
    ObjectId id_;
};

class ObjectRegistry {
  public:
    static ObjectId Allocate(Object* object);
    static void Release(ObjectId id);
    // Inline: every Ref read asks it.
    static bool IsLive(ObjectId id) {
        return id.generation != 0 && id.index < slots_.size() &&
               slots_[id.index].generation == id.generation && slots_[id.index].object;
    }
    static Object* Get(ObjectId id);
    static size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots() { return slots_; }
    static std::vector<uint32_t>& FreeList();
    // Constant-initialised: there before any object is made, gone only after main returns.
    static inline std::vector<Slot> slots_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}  // NOLINT

    T* Get() const { return ptr_ && ObjectRegistry::IsLive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace bw
