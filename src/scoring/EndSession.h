// Ends the round: on a final death, or when the scoreboard sees a side reach the target, the
// result scene opens through the transition.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class EndSession : public Component {
  public:
    // Ends the round once: the scoreboard asks again on every frame a side stays past the
    // target, and a death can ask in the same frames; only the first request of the round
    // counts. Without a round (no EndSession in the scene) every request loads the result.
    static void End();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    ListenerToken _deathToken = 0;
    bool _ended = false;

    static inline Ref<EndSession> round_;
};

}  // namespace bw
