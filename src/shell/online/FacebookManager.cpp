/*
 * Forwards social events to the analytics sink once a static started flag is set, either by a
 * direct Init call or by the component's Awake.
 */
#include "shell/online/FacebookManager.h"

#include <string>

#include "platform/core/Log.h"
#include "shell/Analytics.h"

namespace bw {

void FacebookManager::Awake() {
    Init();
}

void FacebookManager::Init() {
    // A repeated start returns here, so the start-up line is not logged again.
    if (_initialized) return;
    _initialized = true;
    Log::Debug("FacebookManager: social service started");
}

void FacebookManager::Event(std::string_view name, std::string_view message) {
    if (!_initialized) return;
    const AnalyticsParam p{name, message};
    shell_analytics::Send(shell_analytics::kSocial, name, {&p, 1});
    Log::Debug("FacebookManager event " + std::string(name) + ": " + std::string(message));
}

}  // namespace bw
