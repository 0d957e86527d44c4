#include "shell/Analytics.h"

#include <string>

#include "platform/core/Log.h"

namespace bw::shell_analytics {

void Report(std::string_view eventName) {
    Log::Debug("analytics: " + std::string(eventName));
}

}  // namespace bw::shell_analytics
