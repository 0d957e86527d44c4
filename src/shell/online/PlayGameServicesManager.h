// The games-service sign-in. The service is a local stand-in: an attempt answers after the
// delay in OnlineSettings with success or failure, or never, in which case the manager's own
// time limit ends it as a failure. Nothing in the game waits for the answer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace bw {

class PlayGameServicesManager : public Singleton<PlayGameServicesManager> {
  public:
    // The result of every finished attempt.
    static inline Event<bool> CheckSigning;
    static inline Event<> OnSignIn;
    static inline Event<> OnSignOut;

    bool Authenticating() const { return _authenticating; }
    // Reads the local user's signed-in state of the service and keeps the answer.
    bool Authenticated();
    // From the button: an attempt that may always prompt.
    void SignIn();
    void SignOut();
    // The code the cloud account link exchanges; empty unless signed in. Never logged.
    std::string_view ServerAuthCode() const;

    // A service object that survives scene loads, created once (the application at start-up).
    static PlayGameServicesManager* CreateService();
    // Tests: forget the platform object and its signed-in user.
    static void ForgetForTests();

  protected:
    void Initialize() override;
    void Start() override;
    void Update() override;

  private:
    void Authenticate();
    void OnAuthenticated(bool success);

    // The service's platform object, one per run.
    struct Platform {
        bool signedIn = false;
        std::string serverAuthCode;
        int attempts = 0;
    };
    static inline std::unique_ptr<Platform> _platform;

    bool _authenticating = false;
    bool _authenticated = false;
    float _attemptSeconds = 0.0f;  // unscaled time since the running attempt began
};

}  // namespace bw
