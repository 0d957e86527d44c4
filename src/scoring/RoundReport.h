// What the last round's scoreboard saw, kept for --report after the scene has closed.
#pragma once

#include "round/RoundTypes.h"

namespace bw {

struct RoundReport {
    bool started = false;
    int target = 0;
    Score player;
    Score opponent;
    const char* endedBy = nullptr;  // "target" or "death"; null while the round runs

    static RoundReport& Last() {
        static RoundReport report;
        return report;
    }
};

}  // namespace bw
