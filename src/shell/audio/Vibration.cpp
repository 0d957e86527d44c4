/*
 * Sends a haptic pulse in each frame while a component lives and vibration is switched on, with
 * strength and length taken from a table by type. The switch is stored in the preferences and
 * mirrored in a flag, so Update need not read the store.
 */
#include "shell/audio/Vibration.h"

#include <array>

#include "platform/audio/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace {
// Short ticks for light feedback, longer and stronger ones for failures and heavy hits.
constexpr std::array<Vibration::Pulse, 9> kPulses = {{
    {0.6f, 180},  // Warning
    {0.9f, 300},  // Failure
    {0.5f, 120},  // Success
    {0.25f, 40},  // Light
    {0.5f, 60},   // Medium
    {0.9f, 90},   // Heavy
    {0.6f, 150},  // Default
    {1.0f, 400},  // Vibrate
    {0.2f, 25},   // Selection
}};
}  // namespace

Vibration::Pulse Vibration::PulseOf(EVibrationType type) {
    const int i = static_cast<int>(type);
    // A type outside the table gets entry 6, Default.
    return i >= 0 && i < static_cast<int>(kPulses.size()) ? kPulses[static_cast<size_t>(i)]
                                                          : kPulses[6];
}

bool Vibration::IsPlayVibration() {
    return Prefs::GetInt(IS_VIBRATION, 1) == 1;
}

void Vibration::SetIsPlayVibration(bool on) {
    Prefs::SetInt(IS_VIBRATION, on ? 1 : 0);
    _isVibration = on;
}

void Vibration::Awake() {
    if (!Prefs::HasKey(IS_VIBRATION)) Prefs::SetInt(IS_VIBRATION, 1);
    _isVibration = Prefs::GetInt(IS_VIBRATION, 1) == 1;
}

void Vibration::Start() {
    Log::Debug("Start Vibration");
}

void Vibration::Update() {
    if (!_isVibration) return;
    const Pulse pulse = PulseOf(_type);
    Haptics::Pulse(pulse.strength, pulse.milliseconds);
    // The countdown starts at the first Update that pulses, not at creation: with 0.5 seconds and
    // a first pulse at 10.0, the component goes in the first such frame from 10.5 on. Zero seconds
    // starts no countdown. While vibration is off the early return skips this too, so removal
    // waits until it is on again.
    if (_destroySeconds != 0.0f && _destroyAt < 0.0) _destroyAt = Time::time() + _destroySeconds;
    if (_destroyAt >= 0.0 && Time::time() >= _destroyAt) bw::Destroy(this);
}

void Vibration::OnDestroy() {
    Log::Debug("Stop Vibration");
}

}  // namespace bw
