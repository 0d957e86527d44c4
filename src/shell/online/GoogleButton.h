// The games-service button of the settings panel: shows whether the player is signed in and
// signs in or out when pressed. Opening the panel reports "settings_visited".
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class Image;
class Text;

class GoogleButton : public Component {
  public:
    GoogleButton(std::string signedIn = "google_signed_in",
                 std::string notSignedIn = "google_not_signed_in")
        : _signedIn(std::move(signedIn)), _notSignedIn(std::move(notSignedIn)) {}

    // Bound to the button's click.
    void OnSignButton();
    Image* image();
    // A label that tells the state in words as well: these captions, shown as the sprite is.
    void SetCaptions(Text* label, std::string signedIn, std::string notSignedIn);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Show(bool signedIn);

    std::string _signedIn;     // sprite while signed in
    std::string _notSignedIn;  // sprite while not
    Ref<Image> _image;
    Ref<Text> _label;
    std::string _signedInText;
    std::string _notSignedInText;
    ListenerToken _checkSigning = 0;
};

}  // namespace bw
