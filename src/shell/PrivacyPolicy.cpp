#include "shell/PrivacyPolicy.h"

#include "characters/ResetProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/services/Browser.h"
#include "platform/storage/Prefs.h"
#include "shell/Preload.h"
#include "shell/ShellData.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

void PrivacyPolicy::Awake() {
    _preload = FindObjectOfType<Preload>();
    // Never removed: a full reset anywhere later in the process must still withdraw consent.
    ResetProgress::OnFullResetAction.Subscribe([] { Prefs::SetInt(kPrefKey, 0); });
}

void PrivacyPolicy::Start() {
    const bool accepted = Prefs::GetInt(kPrefKey, 0) == 1;
    for (Transform* child : transform()->children())
        child->gameObject()->SetActive(!accepted);
    if (Preload* preload = _preload.Get()) preload->SetIsLoad(accepted);
}

void PrivacyPolicy::OnOk() {
    if (Preload* preload = _preload.Get()) preload->SetIsLoad(true);
    Prefs::SetInt(kPrefKey, 1);
    FirebaseCustomEvents::LogTermsAccepted();
    gameObject()->SetActive(false);
}

void PrivacyPolicy::OnTerms() {
    FirebaseCustomEvents::LogTermsLinkClicked();
    // A configured address is a web page: Browser refuses anything but http and https, so a
    // bad setting cannot launch a program. Without one, the page shipped with the game.
    const std::string& url = ShellSettings::Get().privacyPolicyUrl;
    if (!url.empty())
        Browser::OpenUrl(url);
    else
        Browser::OpenFile(PageFile());
}

std::filesystem::path PrivacyPolicy::PageFile() {
    return Paths::AssetRoot() / "privacy" / "privacy.html";
}

}  // namespace bw
