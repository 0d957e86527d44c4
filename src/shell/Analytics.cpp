/*
 * Passes events on to the platform's current sink. The stored preference is read again on each
 * Send, so a change of consent takes effect with the very next event.
 */
#include "shell/Analytics.h"

#include <string>

#include "characters/ResetProgress.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "shell/PrivacyPolicy.h"

namespace bw::shell_analytics {

bool HasConsent() {
    return Prefs::GetInt(PrivacyPolicy::kPrefKey, 0) == 1;
}

void Send(std::string_view kind, std::string_view name, std::span<const AnalyticsParam> params) {
    // The line is put together only when debug output is on, which spares the string work
    // otherwise.
    if (Log::Level() <= LogLevel::Debug) {
        std::string line = "analytics: ";
        line.append(kind).append(" ").append(name);
        for (const AnalyticsParam& p : params)
            line.append(" ").append(p.name).append("=").append(p.value);
        Log::Debug(line);
    }
    if (!HasConsent()) return;
    if (AnalyticsSink* sink = Analytics::Current()) sink->Record(kind, name, params);
}

void Install(AnalyticsSink* sink) {
    // The static's initializer runs once per process, so later calls swap the sink without
    // subscribing a second time.
    static const bool subscribed = [] {
        // Never removed: consent withdrawn anywhere later in the process takes the log along.
        ResetProgress::OnFullResetAction.Subscribe([] {
            if (AnalyticsSink* current = Analytics::Current()) current->DeleteLog();
        });
        return true;
    }();
    (void)subscribed;
    Analytics::Install(sink);
}

}  // namespace bw::shell_analytics
