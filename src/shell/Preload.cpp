/*
 * Start launches a coroutine that begins the background load with activation held back, and Update
 * then polls the shared operation to move the bar. Loading does not wait for consent; only
 * activation does. Whichever comes last, the full bar or SetIsLoad(true), lets the next Update
 * release the scene.
 */
#include "shell/Preload.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ShellData.h"

#ifndef BW_VERSION
#define BW_VERSION "0.0.0"
#endif

namespace bw {

namespace {
constexpr float kHeldProgress = 0.9f;
constexpr float kNear = 0.001f;
}  // namespace

Preload::Preload(Text* version, Slider* slider, GameObject* startBtn, Text* status)
    : _version(version), _slider(slider), _startBtn(startBtn), _status(status) {}

// At progress 0.9 the target is 1, so 1 s gives 0.5 and 2 s gives 1. At progress 0.4 after 3 s the
// factor is capped at 1 and the bar shows 0.4.
float Preload::BarValue(float progress, double seconds) {
    const float target = std::fabs(progress - kHeldProgress) < kNear ? 1.0f : progress;
    const float factor = std::clamp(static_cast<float>(seconds * 0.5), 0.0f, 1.0f);
    return target * factor;
}

void Preload::Start() {
    if (Slider* slider = _slider.Get()) slider->gameObject()->SetActive(true);
    if (GameObject* start = _startBtn.Get()) start->SetActive(false);
    if (Text* version = _version.Get()) version->SetText(std::string("v. ") + BW_VERSION);
    if (Slider* slider = _slider.Get()) slider->SetValue(0.0f);
    _loadingText = ShellText::Get("loading");
    _waitingText = ShellText::Get("preload_waiting");
    StartCoroutine(LoadRoutine());
}

void Preload::ShowWaiting(bool waiting) {
    // The initial -1 matches neither state, so the first call always writes; later calls act only
    // on a change.
    if (_shownWaiting == (waiting ? 1 : 0)) return;
    _shownWaiting = waiting ? 1 : 0;
    if (Text* status = _status.Get()) status->SetText(waiting ? _waitingText : _loadingText);
    if (Slider* slider = _slider.Get()) slider->gameObject()->SetActive(!waiting);
}

Routine Preload::LoadRoutine() {
    // Until this delay has passed `_operation` is null, so Update leaves the bar at 0.
    co_await WaitForSeconds{0.5f};
    Engine* engine = Engine::Current();
    if (!engine) co_return;
    _operation = engine->LoadSceneAsync(kLoadedScene);
    if (!_operation) co_return;  // the index is not registered; the engine logged it
    _operation->allowSceneActivation = false;
    while (!_operation->isDone)
        co_await NextFrame{};
}

void Preload::Update() {
    ShowWaiting(!isLoad_);
    if (!_operation) return;
    const float value = BarValue(_operation->progress, Time::time());
    Slider* slider = _slider.Get();
    if (slider) slider->SetValue(value);
    // Without a slider the computed value stands in, so a missing bar cannot block activation.
    const float shown = slider ? slider->value() : value;
    if (std::fabs(shown - 1.0f) < kNear && isLoad_) _operation->allowSceneActivation = true;
}

}  // namespace bw
