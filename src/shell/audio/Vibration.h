// A haptic pulse of one kind, asked for every frame while the player's vibration setting is on.
// With `_destroySeconds` above 0 the component removes itself that long after it starts.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace bw {

enum class EVibrationType : int {
    Warning = 0,
    Failure = 1,
    Success = 2,
    Light = 3,
    Medium = 4,
    Heavy = 5,
    Default = 6,
    Vibrate = 7,
    Selection = 8,
};

class Vibration : public Component {
  public:
    static constexpr std::string_view IS_VIBRATION = "IsVibration";

    EVibrationType _type = EVibrationType::Default;
    float _destroySeconds = 0.0f;

    // The stored setting (on when nothing is stored); the switch every component obeys follows it.
    static bool IsPlayVibration();
    static void SetIsPlayVibration(bool on);

    // The rumble a kind gives: strength 0..1 and length in milliseconds.
    struct Pulse {
        float strength;
        unsigned milliseconds;
    };
    static Pulse PulseOf(EVibrationType type);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline bool _isVibration = true;
    double _destroyAt = -1.0;
};

}  // namespace bw
