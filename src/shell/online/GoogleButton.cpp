#include "shell/online/GoogleButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "shell/online/PlayGameServicesManager.h"

namespace bw {

void GoogleButton::Awake() {
    image();
}

Image* GoogleButton::image() {
    if (!_image.Get()) _image = gameObject()->GetComponent<Image>();
    return _image.Get();
}

void GoogleButton::OnEnable() {
    FirebaseCustomEvents::LogSettingsVisited();
}

void GoogleButton::Start() {
    _checkSigning = PlayGameServicesManager::CheckSigning.Subscribe([this](bool ok) { Show(ok); });
    Show(PlayGameServicesManager::IsInitialized() &&
         PlayGameServicesManager::Instance()->Authenticated());
}

void GoogleButton::OnDestroy() {
    PlayGameServicesManager::CheckSigning.Unsubscribe(_checkSigning);
}

void GoogleButton::Show(bool signedIn) {
    if (Image* img = image()) img->SetSprite(signedIn ? _signedIn : _notSignedIn);
}

void GoogleButton::OnSignButton() {
    if (!PlayGameServicesManager::IsInitialized()) return;
    PlayGameServicesManager* games = PlayGameServicesManager::Instance();
    if (games->Authenticating()) return;
    if (!games->Authenticated()) {
        games->SignIn();
    } else {
        games->SignOut();
        Show(false);
    }
}

}  // namespace bw
