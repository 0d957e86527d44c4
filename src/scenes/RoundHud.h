// Builders for the round's screen furniture, and the small glue components they use.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Scene;
class Text;

// How long the second-chance offer stays open, seconds.
inline constexpr float kSecondChanceSeconds = 5.0f;

void BuildScoreboard(Scene& scene);
void BuildPauseOverlay(Scene& scene);
void BuildSecondChancePanel(Scene& scene);

// Writes the portrait's character name into a label once the portrait has one.
class PortraitName : public Component {
  public:
    explicit PortraitName(Text* label) : _label(label) {}

  protected:
    void Update() override;

  private:
    Ref<Text> _label;
};

}  // namespace bw
