// How many scene objects and components have gone away so far. A check that found every object
// it watches alive still holds while the count stays the same, so a per-frame liveness check
// need only look again after something was destroyed.
#pragma once

#include <cstdint>

namespace bw {

class ObjectReleases {
  public:
    static uint64_t count() { return count_; }

  private:
    friend class ObjectRegistry;  // counts each release
    static inline uint64_t count_ = 0;
};

}  // namespace bw
