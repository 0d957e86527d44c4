// Ends the round: on a final death, or when the scoreboard sees a side reach the target, the
// result scene opens through the transition.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class EndSession : public Component {
  public:
    // May be called on several frames in a row; the transition absorbs the repeats.
    static void End();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    ListenerToken _deathToken = 0;
};

}  // namespace bw
