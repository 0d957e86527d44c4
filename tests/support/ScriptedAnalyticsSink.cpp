/*
 * Keeps analytics events in order of arrival and answers queries on them by name and kind. The
 * sink is installed when built and removed when destroyed, so it must outlive the actions a test
 * wants recorded.
 */
#include "support/ScriptedAnalyticsSink.h"

#include "shell/Analytics.h"

namespace bw::test {

ScriptedAnalyticsSink::ScriptedAnalyticsSink() {
    shell_analytics::Install(this);
}

ScriptedAnalyticsSink::~ScriptedAnalyticsSink() {
    // A sink installed later is left in place.
    if (Analytics::Current() == this) shell_analytics::Install(nullptr);
}

void ScriptedAnalyticsSink::Record(std::string_view kind, std::string_view name,
                                   std::span<const AnalyticsParam> params) {
    // The views are copied into strings, so the record does not depend on the caller's buffers.
    Recorded r{std::string(kind), std::string(name), {}};
    for (const AnalyticsParam& p : params)
        r.params.emplace_back(std::string(p.name), std::string(p.value));
    events_.push_back(std::move(r));
}

void ScriptedAnalyticsSink::DeleteLog() {
    // Counted apart from the events, so a deletion shows even when the log was already empty.
    ++deletes_;
    events_.clear();
}

std::vector<ScriptedAnalyticsSink::Recorded> ScriptedAnalyticsSink::Named(
    std::string_view name, std::string_view kind) const {
    std::vector<Recorded> out;
    for (const Recorded& r : events_)
        if (r.name == name && r.kind == kind) out.push_back(r);
    return out;
}

int ScriptedAnalyticsSink::Count(std::string_view name, std::string_view kind) const {
    return static_cast<int>(Named(name, kind).size());
}

}  // namespace bw::test
