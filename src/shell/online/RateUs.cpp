/*
 * Opens the rating window when the current opponent is on the configured list, at most once per
 * listed person until progress is reset. Awake builds the list, Start makes the decision, and the
 * two buttons close the window. What was shown and whether the player rated are kept in Prefs, so
 * the choice outlasts the scene.
 */
#include "shell/online/RateUs.h"

#include <string>

#include "characters/PersonSO.h"
#include "characters/ResetProgress.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Browser.h"
#include "platform/storage/Prefs.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "shell/online/OnlineSettings.h"

namespace bw {

namespace {
std::string ShowKey(const PersonSO& person) {
    return person.name + std::string(RateUs::kShowSuffix);
}
}  // namespace

bool RateUs::PersonToShow::IsShow() const {
    // A person with no stored value counts as not shown yet.
    return personData && Prefs::GetInt(ShowKey(*personData), 0) == 1;
}

void RateUs::PersonToShow::SetIsShow(bool shown) const {
    if (personData) Prefs::SetInt(ShowKey(*personData), shown ? 1 : 0);
}

void RateUs::Awake() {
    // Names whose asset does not load are left out of the list.
    for (const std::string& name : OnlineSettings::Get().rateAfter)
        if (auto person = PersonSO::LoadAsset(name)) _personsToShow.push_back({person});
    _resetToken = ResetProgress::OnResetAction.Subscribe([this] { Reset(); });
    _animator = gameObject()->GetComponent<Animator>();
    if (GameObject* window = _window.Get()) window->SetActive(false);
}

void RateUs::OnDestroy() {
    ResetProgress::OnResetAction.Unsubscribe(_resetToken);
}

void RateUs::Start() {
    // Once the player has chosen to rate, the list is not looked at again until Reset clears this
    // flag.
    if (Prefs::GetInt(PREF_NAME_ISRATE, 0) == 1) return;
    auto opponent = StateGame::opponent();
    const PersonSO* current = opponent ? opponent->personData.get() : nullptr;
    if (!current) return;
    for (const PersonToShow& entry : _personsToShow) {
        // Compared by address, not by name, so a match needs the opponent to use the very object
        // that LoadAsset returned.
        if (entry.personData.get() != current) continue;
        if (entry.IsShow()) return;
        // Marked on opening, not on an answer, so closing with either button does not bring it
        // back for this person.
        entry.SetIsShow(true);
        SetOpen(true);
        FirebaseCustomEvents::LogRateGameShowWindow();
        return;
    }
}

void RateUs::OnBtnRate() {
    Prefs::SetInt(PREF_NAME_ISRATE, 1);
    FirebaseCustomEvents::LogRateGameRateClicked();
    Browser::OpenUrl(OnlineSettings::Get().storeUrl);
    SetOpen(false);
}

void RateUs::OnBtnCancel() {
    FirebaseCustomEvents::LogRateGameLaterClicked();
    // The rated flag stays untouched, so another listed opponent can still open the window.
    SetOpen(false);
}

void RateUs::Reset() {
    Prefs::SetInt(PREF_NAME_ISRATE, 0);
    for (const PersonToShow& entry : _personsToShow)
        entry.SetIsShow(false);
    Log::Info("RateUs Reset");
}

void RateUs::SetOpen(bool open) {
    _open = open;
    if (Animator* animator = _animator.Get()) animator->SetBool("Open", open);
    if (GameObject* window = _window.Get()) window->SetActive(open);
}

}  // namespace bw
