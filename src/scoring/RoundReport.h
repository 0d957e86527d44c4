// What the last round's scoreboard saw, kept for --report after the scene has closed.
#pragma once

#include <string_view>

#include "round/RoundTypes.h"

namespace bw {

struct RoundReport {
    bool started = false;
    int target = 0;
    Score player;
    Score opponent;
    const char* endedBy = nullptr;      // "target" or "death"; null while the round runs
    const char* secondChance = "none";  // "none", "offered", "taken" or "skipped"
    int startPlayer = 0;                // the net scores the round started from
    int startOpponent = 0;
    // Every addition of the avatar's (landings and combo extras) by the item's side (0 the
    // player's, 1 the opponent's): likes, dislikes, and the dislikes the score counted.
    struct Additions {
        int likes = 0;
        int dislikes = 0;
        int dislikesCounted = 0;
    };
    Additions additions[2];

    // The first way the round ended is the one kept; later requests only repeat it.
    void Ended(const char* how) {
        if (!endedBy) endedBy = how;
    }
    // The second chance was turned down or ran out: the death that opened it ends the round.
    void Declined() {
        secondChance = "skipped";
        Ended("death");
    }

    // A death loses; otherwise the player wins only with a strictly greater net score.
    bool Won() const {
        return endedBy && std::string_view(endedBy) != "death" &&
               player.diffScore > opponent.diffScore;
    }

    static RoundReport& Last() {
        static RoundReport report;
        return report;
    }
};

}  // namespace bw
