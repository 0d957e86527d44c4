/*
 * Runs the games-service sign-in as a timed attempt and tells the rest of the game how it ended.
 * Start or the button begins an attempt, Update counts unscaled time, and OnAuthenticated stores
 * the result, logs it and raises the events. The signed-in user and code live in a static platform
 * object, so they outlast a single manager.
 */
#include "shell/online/PlayGameServicesManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "shell/online/OnlineSettings.h"

namespace bw {

PlayGameServicesManager* PlayGameServicesManager::CreateService() {
    if (IsInitialized()) return Instance();
    AwakeBatch batch;
    auto* manager =
        CreateGameObject("PlayGameServicesManager")->AddComponent<PlayGameServicesManager>();
    manager->_isDontDestroyOnLoad = true;
    batch.End();
    return manager;
}

void PlayGameServicesManager::ForgetForTests() {
    _platform.reset();
}

void PlayGameServicesManager::Initialize() {
    // A recreated manager keeps the platform it finds, along with its signed-in user.
    if (_platform) return;
    // The client asks for a server code so the cloud account can be linked; one per run.
    _platform = std::make_unique<Platform>();
    Log::Debug("PlayGameServicesManager: games service activated");
}

void PlayGameServicesManager::Start() {
    // The start-up attempt, once per creation of the manager.
    if (Authenticated() || _authenticating) return;
    Authenticate();
}

bool PlayGameServicesManager::Authenticated() {
    // Refreshed from the platform at each call, which is why this getter is not const.
    _authenticated = _platform && _platform->signedIn;
    return _authenticated;
}

std::string_view PlayGameServicesManager::ServerAuthCode() const {
    // The view points into the platform's string, so use it before the next sign-in or sign-out
    // changes that string.
    return _platform && _platform->signedIn ? std::string_view(_platform->serverAuthCode)
                                            : std::string_view();
}

void PlayGameServicesManager::SignIn() {
    Authenticate();
}

void PlayGameServicesManager::Authenticate() {
    _authenticating = true;
    // Calling this during a running attempt restarts its clock; GoogleButton avoids that by
    // checking Authenticating first.
    _attemptSeconds = 0.0f;
}

void PlayGameServicesManager::Update() {
    if (!_authenticating) return;
    _attemptSeconds += Time::unscaledDeltaTime();
    const OnlineSettings& settings = OnlineSettings::Get();
    if (settings.signIn != EServiceAnswer::Timeout && _attemptSeconds >= settings.signInSeconds)
        OnAuthenticated(settings.signIn == EServiceAnswer::Success);
    else if (_attemptSeconds >= settings.signInTimeoutSeconds)
        OnAuthenticated(false);
}

void PlayGameServicesManager::OnAuthenticated(bool success) {
    _authenticating = false;
    if (_platform) {
        _platform->signedIn = success;
        // The counter moves on success only: the first gives "local-1", the next "local-2", and a
        // failure between them uses up no number.
        if (success) _platform->serverAuthCode = "local-" + std::to_string(++_platform->attempts);
    }
    _authenticated = success;
    Log::Info(success ? "Games service: signed in" : "Games service: sign-in failed");
    FirebaseCustomEvents::LogPlayerSignInGooglePlay(success);
    CheckSigning.Invoke(success);
    // Raised after the state and code are stored, because FirebaseManager's listener reads both at
    // once.
    if (success) OnSignIn.Invoke();
}

void PlayGameServicesManager::SignOut() {
    if (_platform) {
        _platform->signedIn = false;
        _platform->serverAuthCode.clear();
    }
    _authenticated = false;
    FirebaseCustomEvents::LogPlayerSignOut();
    OnSignOut.Invoke();
}

}  // namespace bw
