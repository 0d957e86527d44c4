// The game's door to the analytics sink. Nothing passes it before the player has accepted the
// privacy terms (preference "PrivacyPolicy" = 1): such an event is not written, buffered or
// counted. The full reset, which withdraws consent, deletes the event log.
#pragma once

#include <span>
#include <string_view>

#include "platform/services/Analytics.h"

namespace bw::shell_analytics {

// The kinds of record in the log.
inline constexpr std::string_view kAnalytics = "analytics";  // FirebaseCustomEvents
inline constexpr std::string_view kSocial = "social";        // FacebookManager app events
inline constexpr std::string_view kUser = "user";            // analytics user id and property

bool HasConsent();

// Hands the event to the installed sink once consent is given; a debug line either way.
void Send(std::string_view kind, std::string_view name,
          std::span<const AnalyticsParam> params = {});

// Installs the sink (nullptr removes it); the first call also ties the full reset to
// DeleteLog of whichever sink is installed then.
void Install(AnalyticsSink* sink);

}  // namespace bw::shell_analytics
