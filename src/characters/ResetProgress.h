// The progress reset: every holder of progress clears itself through the listener lists, the
// cleared state is saved, and the game starts over from its first scene.
#pragma once

#include "platform/core/Event.h"

namespace bw {

class ResetProgress {
  public:
    // Holders of progress (match state, wallet, upgrades, wheel, achievements, rating).
    static inline Event<> OnResetAction;
    // Holders of first-run state (privacy consent, tutorial); run before preferences go.
    static inline Event<> OnFullResetAction;

    // Listeners, then a save, then the first scene (build index 0), without a transition.
    static void Reset();
    // Full-reset listeners, then every preference is deleted, then Reset: so the progress
    // listeners already see an empty preference store.
    static void FullReset();
};

}  // namespace bw
