// What the last round's feed did, kept past the end of its scene for the run report.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace bw {

struct FeedReport {
    bool ran = false;
    double seconds = 0.0;
    int live = 0;
    int createdMessages = 0;
    int createdStickers = 0;
    int recycled = 0;
    float speed = 0.0f;
    std::vector<std::string> names;  // the first ten item names
    // Items generated, by kind: per style (EStyleContent order) and per sentiment (ESent order).
    int styles[2][5] = {};
    int sentiments[2][2] = {};
    // The feed speed every 10 s of feed time, for the first hour (room for that is made when
    // the feed starts, so a longer round never grows it), and how many boosts began.
    static constexpr size_t kMaxSpeedSamples = 360;
    std::vector<std::pair<double, float>> speedSamples;
    int boosts = 0;

    static FeedReport& Last() {
        static FeedReport report;
        return report;
    }
};

}  // namespace bw
