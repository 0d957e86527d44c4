// The transition screen: tints its images in the current opponent's league colour, darkened by
// _blackout, and plays the closing animation ("Play") whose final state loads the next scene.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Image;

class TransitionLoadScene : public Component {
  public:
    TransitionLoadScene() = default;
    explicit TransitionLoadScene(std::vector<Image*> images, float blackout = 0.1f);

    float _blackout = 0.1f;

    // Sets "Play" on the animator of this object; false when there is none (load at once).
    bool PlayClosing();
    // The league colour less `blackout` in red, green and blue, each clamped to 0..1; alpha kept.
    static Color Tint(Color leagueColor, float blackout);

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::vector<Ref<Image>> _images;
};

}  // namespace bw
