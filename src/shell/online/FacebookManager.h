// The social app events. The social service is a local stand-in: its start-up succeeds at
// once, and its app events go to the analytics sink under their own kind ("social").
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace bw {

class FacebookManager : public Component {
  public:
    // The app event `name` with one parameter, also named `name`, holding `message`. Nothing
    // is sent while the social service has not started.
    static void Event(std::string_view name, std::string_view message);
    static bool IsInitialized() { return _initialized; }
    // Starts the service without a component (the application does it at start-up).
    static void Init();
    // Tests: back to not started.
    static void ForgetForTests() { _initialized = false; }

  protected:
    void Awake() override;

  private:
    static inline bool _initialized = false;
};

}  // namespace bw
