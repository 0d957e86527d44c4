/*
 * Opens and closes the campaign's closing panel and remembers its dismissal in the preferences.
 * Closing and rating both store the flag before hiding the panel, while a reset leaves both alone.
 */
#include "outcome/GameEnd.h"

#include "characters/ResetProgress.h"
#include "platform/core/GameObject.h"
#include "platform/services/Browser.h"
#include "platform/storage/Prefs.h"
#include "shell/audio/AudioManager.h"
#include "shell/online/OnlineSettings.h"

namespace bw {

GameEnd::GameEnd(GameObject* panel) : _panel(panel) {}

bool GameEnd::IsShow() {
    return Prefs::GetInt(KEY_SHOW, 0) == 1;
}

void GameEnd::SetIsShow(bool shown) {
    Prefs::SetInt(KEY_SHOW, shown ? 1 : 0);
}

void GameEnd::SetOpen(bool open) {
    _open = open;
    GameObject* panel = _panel.Get();
    (panel ? panel : gameObject())->SetActive(open);
}

void GameEnd::End() {
    // Here IsShow means already dismissed: a missing key reads as 0 and opens the panel.
    if (!IsShow()) SetOpen(true);
}

void GameEnd::OnClose() {
    AudioManager::Play(AudioNotifications::Click);
    SetIsShow(true);
    SetOpen(false);
}

void GameEnd::OnRate() {
    SetIsShow(true);
    SetOpen(false);
    Browser::OpenUrl(OnlineSettings::Get().storeUrl);
}

void GameEnd::OnReset() {
    ResetProgress::Reset();
}

}  // namespace bw
