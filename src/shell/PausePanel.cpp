#include "shell/PausePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/LoadScene.h"

namespace bw {

void PausePanel::Awake() {
    GamePause::paused_ = false;
    GamePause::left_ = false;
}

void PausePanel::Start() {
    if (!_open) ShowContent(false);
}

void PausePanel::ShowContent(bool shown) {
    for (Transform* child : transform()->children())
        child->gameObject()->SetActive(shown);
}

bool PausePanel::Open() {
    if (_open || _leaving) return false;
    if (_blocker && _blocker()) return false;
    _open = true;
    _savedScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
    GamePause::paused_ = true;
    ShowContent(true);
    OnPausedChanged.Invoke(true);
    return true;
}

void PausePanel::Resume() {
    if (!_open || _leaving) return;
    _open = false;
    ShowContent(false);
    GamePause::paused_ = false;
    Time::SetTimeScale(_savedScale);
    OnPausedChanged.Invoke(false);
}

void PausePanel::BackToStart() {
    if (!_open || _leaving) return;
    _leaving = true;
    GamePause::left_ = true;
    LoadScene::LoadStartScene(true);
}

void PausePanel::Update() {
    if (_leaving) return;
    // A controller's Start button pauses and resumes as Esc does.
    const bool toggle = Input::KeyPressed(Key::Escape) || Input::KeyPressed(Key::Pause);
    if (_open) {
        if (toggle) Resume();
        return;
    }
    // A round never runs unseen: out of focus or out of sight, it waits under the panel.
    if (toggle || Input::FocusLost()) Open();
}

void PausePanel::OnDestroy() {
    // The scene closes (back to start, or a load already under way): time runs again for the
    // next one.
    if (_open) Time::SetTimeScale(1.0f);
    GamePause::paused_ = false;
    OnPausedChanged.Clear();
}

}  // namespace bw
