// The cloud service: analytics collection and the account that links to the games-service
// sign-in. A local stand-in: its dependency check answers from OnlineSettings at once, and the
// account sign-in answers after a delay with success or failure, or never (then the manager's
// time limit ends it as a failure). The player stays signed in to the games service either way.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace bw {

class FirebaseManager : public Singleton<FirebaseManager> {
  public:
    enum class DependencyStatus { Available, UnavailableOther };

    bool Ready() const { return dependencyStatus == DependencyStatus::Available; }
    bool IsAuthenticated() const { return _authenticated; }
    bool Linking() const { return _linking; }

    // Links the games-service sign-in to the cloud account when it can; otherwise nothing.
    void AuthWithPlayGames();
    void SignOut();

    static FirebaseManager* CreateService();

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

  protected:
    void Initialize() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnLinked(bool success);

    bool _authenticated = false;
    bool _linking = false;
    float _linkSeconds = 0.0f;
    ListenerToken _signInToken = 0;
    ListenerToken _signOutToken = 0;
};

}  // namespace bw
