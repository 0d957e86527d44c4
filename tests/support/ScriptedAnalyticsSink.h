// An analytics sink for tests: keeps every event it is handed, in order, and installs itself
// through the game's door for its lifetime, so consent and the full reset apply as in a run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/Analytics.h"

namespace bw::test {

class ScriptedAnalyticsSink : public AnalyticsSink {
  public:
    struct Recorded {
        std::string kind;
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;  // in the order given
    };

    ScriptedAnalyticsSink();
    ~ScriptedAnalyticsSink() override;

    void Record(std::string_view kind, std::string_view name,
                std::span<const AnalyticsParam> params) override;
    void DeleteLog() override;

    const std::vector<Recorded>& events() const { return events_; }
    // Events of one kind and name.
    std::vector<Recorded> Named(std::string_view name, std::string_view kind = "analytics") const;
    int Count(std::string_view name, std::string_view kind = "analytics") const;
    int deletes() const { return deletes_; }
    void Clear() { events_.clear(); }

  private:
    std::vector<Recorded> events_;
    int deletes_ = 0;
};

}  // namespace bw::test
