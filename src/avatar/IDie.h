// Whatever the death zones can kill: they call Die on the object that touched them.
#pragma once

namespace bw {

class IDie {
  public:
    virtual ~IDie() = default;
    virtual void Die(bool particle) = 0;
};

}  // namespace bw
