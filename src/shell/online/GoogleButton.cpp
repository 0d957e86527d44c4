/*
 * Keeps a sprite and an optional text label in step with the games-service sign-in state. Finished
 * attempts arrive through the CheckSigning event, while a press starts a sign-in or signs out
 * directly.
 */
#include "shell/online/GoogleButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "shell/online/PlayGameServicesManager.h"

namespace bw {

void GoogleButton::Awake() {
    image();
}

Image* GoogleButton::image() {
    // Looked up again while the reference is empty, so callers may ask before Awake has run.
    if (!_image.Get()) _image = gameObject()->GetComponent<Image>();
    return _image.Get();
}

void GoogleButton::OnEnable() {
    FirebaseCustomEvents::LogSettingsVisited();
}

void GoogleButton::Start() {
    _checkSigning = PlayGameServicesManager::CheckSigning.Subscribe([this](bool ok) { Show(ok); });
    // The event reports only future attempts, so the state at this moment is read once here.
    Show(PlayGameServicesManager::IsInitialized() &&
         PlayGameServicesManager::Instance()->Authenticated());
}

void GoogleButton::OnDestroy() {
    PlayGameServicesManager::CheckSigning.Unsubscribe(_checkSigning);
}

void GoogleButton::Show(bool signedIn) {
    if (Image* img = image()) img->SetSprite(signedIn ? _signedIn : _notSignedIn);
    if (Text* label = _label.Get()) label->SetText(signedIn ? _signedInText : _notSignedInText);
}

void GoogleButton::SetCaptions(Text* label, std::string signedIn, std::string notSignedIn) {
    // New captions (another language) replace the one on show at once.
    const Text* shown = _label.Get();
    // Must be compared before the captions below are overwritten, since the old text is what tells
    // which state is on show. A label with some other text is left as it is.
    const bool showsSignedIn = shown && shown->text() == _signedInText;
    const bool showsNotSignedIn = shown && shown->text() == _notSignedInText;
    _label = label;
    _signedInText = std::move(signedIn);
    _notSignedInText = std::move(notSignedIn);
    if (Text* l = _label.Get(); l && (showsSignedIn || showsNotSignedIn))
        l->SetText(showsSignedIn ? _signedInText : _notSignedInText);
}

void GoogleButton::OnSignButton() {
    if (!PlayGameServicesManager::IsInitialized()) return;
    PlayGameServicesManager* games = PlayGameServicesManager::Instance();
    if (games->Authenticating()) return;
    if (!games->Authenticated()) {
        games->SignIn();
    } else {
        games->SignOut();
        // Signing out raises OnSignOut but not CheckSigning, so the button is redrawn by hand.
        Show(false);
    }
}

}  // namespace bw
