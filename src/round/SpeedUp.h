// The feed's recurring boost: after a wait the speed climbs quickly by a fixed amount, holds,
// comes back down, and the cycle starts over. While it is on, the ramp adds nothing.
#pragma once

#include "characters/SpeedData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bw {

class LevelController;

class SpeedUp : public Component {
  public:
    float _delaySpeedIncrease = 0.1f;
    float _increaseSpeedPerDelay = 0.1f;

    bool IsSpeedUp() const { return _isSpeedUp; }
    void Restart();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Routine Boost();

    Ref<LevelController> _levelController;
    SpeedUpData _data;
    float _speedBeforeIncrease = 0.0f;
    float _speedAfterIncrease = 0.0f;
    RoutineHandle _corSpeedUp;
    bool _started = false;
    bool _isSpeedUp = false;
    ListenerToken _secondChanceToken = 0;
};

// Keeps the indicator's "Show" parameter in step with the boost.
class SMBSpeedUpAnimator : public StateMachineBehaviour {
  public:
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) override;

  private:
    static constexpr std::string_view kShow = "Show";
    const uint32_t _showHash = Animator::StringToHash(kShow);
    Ref<SpeedUp> _speedUp;
    // The last write: the value, and the animator's values version right after it.
    const Animator* _wroteOn = nullptr;
    uint64_t _wroteAt = 0;
    bool _wrote = false;
};

}  // namespace bw
