// The settings toggles: music, sound and vibration. Each shows "<caption>: ON" or "OFF" in the
// current language, stores its setting when clicked and reports the change.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class Text;

// Holds the whole behaviour of a toggle and asks its subclass only for the setting, the caption
// and the event names. A new toggle overrides the pure virtual methods and is also added to
// ReportToggle, which picks the analytics call by EventName.
class ATurnButton : public Component {
  public:
    // Without it the toggle still stores and reports; only the text is skipped.
    Ref<Text> _tmp;  // optional label
    // A copy of the setting, read in Start and flipped by Click. A change made elsewhere in
    // between is not noticed.
    bool _isOn = false;
    // Both words are starting values, overwritten by each translation found, so after a language
    // without one the previous language's word remains.
    std::string _textON = "ON";
    std::string _textOFF = "OFF";

    virtual void Click();
    virtual void UpdateLocalization();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual bool ReadSetting() const = 0;
    virtual void StoreSetting(bool on) = 0;
    // The key looked up in the text table, not the text shown.
    virtual std::string_view CaptionPhrase() const = 0;
    virtual std::string_view EventName() const = 0;
    // Sent only when the toggle is switched off, hence the wording in the subclasses.
    virtual std::string_view SocialEventName() const = 0;
    // Refers to the subclass's own string, which SetCaption replaces, so take a copy before
    // changing the caption.
    virtual const std::string& Caption() const = 0;
    virtual void SetCaption(std::string caption) = 0;

    void ChangeText(std::string_view caption);

  private:
    // Set by the first Start even when the object has no Button, so one added later is not bound.
    bool bound_ = false;
    // Zero while disabled; OnEnable takes a new token each time.
    ListenerToken languageToken_ = 0;
};

// Switches the music's volume only, so the track keeps running silently while off.
class TurnMusic : public ATurnButton {
  public:
    std::string _textMusic = "Music";

  protected:
    bool ReadSetting() const override;
    void StoreSetting(bool on) override;
    std::string_view CaptionPhrase() const override { return "UIText/Music"; }
    std::string_view EventName() const override { return "settings_toggle_music"; }
    std::string_view SocialEventName() const override { return "Turned off the music"; }
    const std::string& Caption() const override { return _textMusic; }
    void SetCaption(std::string caption) override { _textMusic = std::move(caption); }
};

// One switch for two mixer volumes, SoundsVolume and FatalityVolume, which AudioManager sets
// together.
class TurnSound : public ATurnButton {
  public:
    std::string _textSound = "Sound";

  protected:
    bool ReadSetting() const override;
    void StoreSetting(bool on) override;
    std::string_view CaptionPhrase() const override { return "UIText/Sound"; }
    std::string_view EventName() const override { return "settings_toggle_sound"; }
    std::string_view SocialEventName() const override { return "Turned off the sound"; }
    const std::string& Caption() const override { return _textSound; }
    void SetCaption(std::string caption) override { _textSound = std::move(caption); }
};

// Turning it off also silences Vibration components that are already running, from their next
// Update.
class TurnVibration : public ATurnButton {
  public:
    std::string _textVibration = "Vibration";

  protected:
    bool ReadSetting() const override;
    void StoreSetting(bool on) override;
    std::string_view CaptionPhrase() const override { return "UIText/Vibration"; }
    std::string_view EventName() const override { return "settings_toggle_vibration"; }
    std::string_view SocialEventName() const override { return "Turned off the vibro"; }
    const std::string& Caption() const override { return _textVibration; }
    void SetCaption(std::string caption) override { _textVibration = std::move(caption); }
};

}  // namespace bw
