// The settings toggle for less motion: "Less motion: ON" or "OFF", stored at once, and followed
// at once by every decoration on screen.
#pragma once

#include <string>

#include "shell/audio/TurnButtons.h"

namespace bw {

class TurnReducedMotion : public ATurnButton {
  public:
    std::string _textMotion = "Less motion";

    void Click() override;

  protected:
    bool ReadSetting() const override;
    void StoreSetting(bool on) override;
    std::string_view CaptionPhrase() const override { return "UIText/ReducedMotion"; }
    std::string_view EventName() const override { return "settings_toggle_motion"; }
    std::string_view SocialEventName() const override { return ""; }
    const std::string& Caption() const override { return _textMotion; }
    void SetCaption(std::string caption) override { _textMotion = std::move(caption); }
};

}  // namespace bw
