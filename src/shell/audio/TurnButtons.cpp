/*
 * Runs the shared life of a settings toggle: the label is translated whenever it is enabled or the
 * language changes, Start loads the stored state, and a click flips, stores, shows and reports it.
 * The subclasses at the end only connect this flow to the music, sound or vibration setting.
 */
#include "shell/audio/TurnButtons.h"

#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ShellData.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/Vibration.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
// The phrase in the current language; the text already held while the table has none.
void Translate(std::string& into, std::string_view phrase) {
    // A phrase that comes back unchanged counts as missing, so the earlier wording stays and the
    // raw key is not shown.
    std::string text = ShellText::Get(phrase);
    if (text != phrase) into = std::move(text);
}

// The toggle's analytics event, with its new state, through the event table.
void ReportToggle(std::string_view event, bool isOn) {
    // Whatever is not music or sound is reported as vibration, so a new kind of toggle needs its
    // own branch here.
    if (event == "settings_toggle_music")
        FirebaseCustomEvents::LogSettingsMusicToggle(isOn);
    else if (event == "settings_toggle_sound")
        FirebaseCustomEvents::LogSettingsSoundToggle(isOn);
    else
        FirebaseCustomEvents::LogSettingsVibrationToggle(isOn);
}
}  // namespace

void ATurnButton::OnEnable() {
    // The handler holds a Ref and looks it up on each call, so it does nothing once the button is
    // gone.
    languageToken_ = Localization::OnLanguageChanged().Subscribe([ref = Ref<ATurnButton>(this)] {
        if (ATurnButton* self = ref.Get()) self->UpdateLocalization();
    });
    // The language may have changed while the button was disabled and not subscribed. Before Start
    // has read the setting, this shows the OFF wording.
    UpdateLocalization();
}

void ATurnButton::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(languageToken_);
    languageToken_ = 0;
}

void ATurnButton::Start() {
    // A second subscription would flip the state twice per click and leave it as it was.
    if (!bound_) {
        if (auto* button = gameObject()->GetComponent<Button>())
            button->onClick.Subscribe([ref = Ref<ATurnButton>(this)] {
                if (ATurnButton* self = ref.Get()) self->Click();
            });
        bound_ = true;
    }
    _isOn = ReadSetting();
    ChangeText(Caption());
}

void ATurnButton::UpdateLocalization() {
    Translate(_textON, "UIText/On");
    Translate(_textOFF, "UIText/Off");
    // Works on a copy, so a missing translation simply puts the old caption back.
    std::string caption = Caption();
    Translate(caption, CaptionPhrase());
    SetCaption(std::move(caption));
    ChangeText(Caption());
}

void ATurnButton::ChangeText(std::string_view caption) {
    Text* label = _tmp.Get();
    if (!label) return;
    std::string text(caption);
    text += ": ";
    text += _isOn ? _textON : _textOFF;
    label->SetText(text);
}

void ATurnButton::Click() {
    _isOn = !_isOn;
    StoreSetting(_isOn);
    ChangeText(Caption());
    ReportToggle(EventName(), _isOn);
    // Only switching off is sent here, while ReportToggle above gets both directions.
    if (!_isOn) FacebookManager::Event(SocialEventName(), "");
}

bool TurnMusic::ReadSetting() const {
    return AudioManager::IsPlayMusic();
}
void TurnMusic::StoreSetting(bool on) {
    AudioManager::SetIsPlayMusic(on);
}
bool TurnSound::ReadSetting() const {
    return AudioManager::IsPlaySound();
}
void TurnSound::StoreSetting(bool on) {
    AudioManager::SetIsPlaySound(on);
}
bool TurnVibration::ReadSetting() const {
    return Vibration::IsPlayVibration();
}
void TurnVibration::StoreSetting(bool on) {
    Vibration::SetIsPlayVibration(on);
}

}  // namespace bw
