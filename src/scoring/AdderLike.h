// Turns each landing of the avatar into a like or a dislike for the item's poster.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class AContent;

class AdderLike : public Component {
  public:
    // Raised first on every addition, with the touched item; the combo listens.
    Event<AContent*> OnAddLike;

    // Also the combo's entry point for its extra likes, so they take the same three steps.
    void AddLike(AContent* content);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    ListenerToken _touchToken = 0;
};

}  // namespace bw
