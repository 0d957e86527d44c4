// The tutorial's scene parts: the tutorial round scene, the lessons' templates, and the small
// components the tutorial round's screens carry.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class Scene;

void BuildTutorialRoundScene(Scene& scene);
// The lessons' object templates (the start screen's lesson included).
void RegisterTutorialTemplates();

// Marks a lesson's hint; the autoplay run presses OK on one that waits for it.
class TutorialHint : public Component {
  public:
    bool waitsForOk = false;
};

// Builds the guest of each new duel afresh, since the stream takes its opponent on its start.
class TutorialGuest : public Component {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Rebuild();
    ListenerToken _token = 0;
};

}  // namespace bw
