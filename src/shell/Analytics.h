// Call sites for the shell's analytics events. The analytics service is not wired in yet, so a
// report only goes to the debug log; the names are the ones the event log will carry.
#pragma once

#include <string_view>

namespace bw::shell_analytics {

void Report(std::string_view eventName);

}  // namespace bw::shell_analytics
