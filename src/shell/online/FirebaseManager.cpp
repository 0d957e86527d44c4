/*
 * Links a cloud account to a finished games-service sign-in, using a timer in place of a real
 * exchange. AuthWithPlayGames starts an attempt, Update adds up unscaled time until the configured
 * answer or the time limit, and OnLinked records the result and reports the user to analytics.
 * Sign-in and sign-out events from PlayGameServicesManager drive this after Start.
 */
#include "shell/online/FirebaseManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "shell/online/OnlineSettings.h"
#include "shell/online/PlayGameServicesManager.h"

namespace bw {

FirebaseManager* FirebaseManager::CreateService() {
    if (IsInitialized()) return Instance();
    AwakeBatch batch;
    auto* manager = CreateGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
    manager->_isDontDestroyOnLoad = true;
    batch.End();
    return manager;
}

void FirebaseManager::Initialize() {
    dependencyStatus = OnlineSettings::Get().cloudAvailable ? DependencyStatus::Available
                                                            : DependencyStatus::UnavailableOther;
    if (Ready())
        Log::Debug("FirebaseManager: cloud ready, analytics collection on");
    else
        Log::Error("FirebaseManager: could not resolve the cloud dependencies: unavailable");
}

void FirebaseManager::Start() {
    // No push messages reach a desktop game; nothing arrives to log.
    AuthWithPlayGames();
    // The direct call above covers a sign-in that finished before this point; later ones arrive
    // through the subscriptions.
    _signOutToken = PlayGameServicesManager::OnSignOut.Subscribe([this] { SignOut(); });
    _signInToken = PlayGameServicesManager::OnSignIn.Subscribe([this] { AuthWithPlayGames(); });
}

void FirebaseManager::OnDestroy() {
    PlayGameServicesManager::OnSignOut.Unsubscribe(_signOutToken);
    PlayGameServicesManager::OnSignIn.Unsubscribe(_signInToken);
}

void FirebaseManager::AuthWithPlayGames() {
    PlayGameServicesManager* games = PlayGameServicesManager::Instance();
    // The initialized test comes first so that games is not dereferenced when there is no manager.
    if (!PlayGameServicesManager::IsInitialized() || !games->Authenticated()) return;
    // A finished or running link is left alone, so a repeated sign-in event does not restart the
    // clock.
    if (_authenticated || _linking || !Ready()) return;
    if (games->ServerAuthCode().empty()) return;
    _linking = true;
    _linkSeconds = 0.0f;
}

void FirebaseManager::Update() {
    if (!_linking) return;
    _linkSeconds += Time::unscaledDeltaTime();
    const OnlineSettings& settings = OnlineSettings::Get();
    // With an answer due at 0.4 s and a limit of 8 s, the link ends on the first frame at or past
    // 0.4. With Timeout, or a delay longer than the limit, the branch below ends it as a failure
    // at 8.
    if (settings.cloudLink != EServiceAnswer::Timeout && _linkSeconds >= settings.cloudLinkSeconds)
        OnLinked(settings.cloudLink == EServiceAnswer::Success);
    else if (_linkSeconds >= settings.signInTimeoutSeconds)
        OnLinked(false);
}

void FirebaseManager::OnLinked(bool success) {
    _linking = false;
    _authenticated = success;
    if (!success) {
        Log::Info("FirebaseManager: the cloud account was not linked");
        return;
    }
    FirebaseCustomEvents::SetUserProperty("sign_up_method", "Google Play Games");
    FirebaseCustomEvents::SetUserId(OnlineSettings::Get().cloudUserId);
    Log::Info("FirebaseManager: cloud account linked");
}

void FirebaseManager::SignOut() {
    // Drops a running attempt without calling OnLinked, and clears the flags so that the next
    // sign-in can link again.
    _linking = false;
    _authenticated = false;
}

}  // namespace bw
