// What the avatars of the last round did, kept past the end of the scene for the run report
// and the tests. The death causes are the ones the analytics death report sends.
#pragma once

#include <string>
#include <vector>

namespace bw {

struct AvatarReport {
    int jumps = 0;
    int touches = 0;
    std::vector<std::string> deaths;
    double aliveSeconds = 0.0;
    double lifeStart = -1.0;  // scaled time the current avatar started; -1 when none lives

    static AvatarReport& Last() {
        static AvatarReport report;
        return report;
    }
    static void Reset() {
        AvatarReport& r = Last();
        r.jumps = r.touches = 0;
        r.deaths.clear();
        r.deaths.reserve(8);
        r.aliveSeconds = 0.0;
        r.lifeStart = -1.0;
    }
};

}  // namespace bw
