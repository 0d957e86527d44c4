// Start-up of the online services for a run of the game: the event log of the data folder
// and the service objects that live to the end of the process.
#pragma once

#include <memory>

#include "platform/services/Analytics.h"

namespace bw {

// Installs a LocalAnalyticsSink on the data folder for its lifetime (none without a data
// folder); on destruction writes what is pending, uninstalls it and joins its writer.
class EventLog {
  public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

  private:
    std::unique_ptr<LocalAnalyticsSink> sink_;
};

class OnlineServices {
  public:
    // The social service, the games-service sign-in and the cloud account, surviving scene
    // loads. Reads OnlineSettings (a broken asset throws AssetError).
    static void Create();
    // What the installed sink wrote and lost, after writing what is pending.
    static AnalyticsCounts EventCounts();
};

}  // namespace bw
