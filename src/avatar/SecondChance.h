// The second chance after a death. For now only its class-wide event exists: the feed,
// the boost, the avatar spawner and the guest's stream restart on it.
#pragma once

#include "platform/core/Event.h"

namespace bw {

class SecondChance {
public:
    static inline Event<> OnSecondChance;
};

}  // namespace bw
