/*
 * Ties the event log's sink to the lifetime of an EventLog object and creates the online services
 * in order.
 */
#include "shell/online/OnlineServices.h"

#include "platform/core/Paths.h"
#include "shell/Analytics.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseManager.h"
#include "shell/online/OnlineSettings.h"
#include "shell/online/PlayGameServicesManager.h"

namespace bw {

EventLog::EventLog() {
    const std::filesystem::path& dir = Paths::DataDir();
    if (dir.empty()) return;
    sink_ = std::make_unique<LocalAnalyticsSink>(dir);
    shell_analytics::Install(sink_.get());
}

EventLog::~EventLog() {
    if (!sink_) return;
    sink_->Flush();
    // Uninstalled only while it is still the current sink, so one installed later stays in place.
    if (Analytics::Current() == sink_.get()) shell_analytics::Install(nullptr);
}

void OnlineServices::Create() {
    // Loaded first, so a broken asset throws before a service has been started.
    OnlineSettings::Get();
    FacebookManager::Init();
    PlayGameServicesManager::CreateService();
    FirebaseManager::CreateService();
}

AnalyticsCounts OnlineServices::EventCounts() {
    AnalyticsSink* sink = Analytics::Current();
    if (!sink) return {};
    sink->Flush();
    return sink->Counts();
}

}  // namespace bw
