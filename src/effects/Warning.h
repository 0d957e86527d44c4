// The score warning on the round's scoreboard: once the opponent's net score comes within
// `percent` of the round's target, the pictures below it show and pulse (growing to `scale`
// while fading out, and back, over `duration`); they hide again if the opponent falls back.
#pragma once

#include <memory>
#include <vector>

#include "effects/MotionPreference.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace bw {

class Image;
class PersonSO;
class ScoreController;

class Warning : public Component {
  public:
    float percent = 90.0f;
    float duration = 2.0f;  // one way
    float scale = 1.2f;
    Ease ease = Ease::InOutSine;

    bool IsPlayed() const { return isPlayed_; }
    // The opponent's net score from which the warning shows; 0 until the target is known.
    int warningScore() const { return warningScore_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    struct Pulse {
        Ref<Image> image;
        Vec3 scale;  // its own
        float alpha = 1.0f;
    };
    bool ReadTarget();
    void SetShown(bool shown);

    MotionWatch watch_;
    std::shared_ptr<PersonSO> opponent_;
    Ref<ScoreController> board_;
    std::vector<Pulse> images_;
    int warningScore_ = 0;
    float clock_ = 0.0f;
    bool isPlayed_ = false;
};

}  // namespace bw
