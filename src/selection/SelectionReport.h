// What the selection screen showed last in this scene, for the run report: the league, the
// character and the card's buttons. Empty when the screen was not opened in the last scene.
#pragma once

#include <string>
#include <vector>

namespace bw {

struct SelectionReport {
    bool open = false;
    std::string league;
    std::string character;
    std::vector<std::string> card;

    static SelectionReport& Last() {
        static SelectionReport last;
        return last;
    }
};

}  // namespace bw
