// The real program on autoplay from start-up: round after round, each reward claimed on the
// result screen and paid coin by coin into the wallet, whose stored balance is the report's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// What one finished run leaves behind: the report it printed and the prefs it stored. Both are in
// memory before Play deletes the run's folder.
struct Played {
    nlohmann::json report;
    nlohmann::json prefs;
};

Played Play(const std::string& claim, const std::string& seed) {
    // The process id, claim and seed make the folder name, so the "x3" and "x1" runs, or two test
    // processes at once, never share a save.
    const fs::path dir = fs::temp_directory_path() /
                         ("bw-campaign-" + std::to_string(::getpid()) + "-" + claim + seed);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const test::GameRun run = test::RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                                            "--headless --autoplay --skip-tutorial --seed " + seed +
                                                " --seconds 600 --claim " + claim +
                                                " --report --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.code, 0) << run.err;
    // With exceptions turned off, output that isn't JSON gives a discarded value instead of a
    // throw, and the caller's is_object check then fails.
    Played r;
    r.report = nlohmann::json::parse(run.out, nullptr, false);
    r.prefs = nlohmann::json::parse(test::ReadText(dir / "prefs.json"), nullptr, false);
    fs::remove_all(dir);
    return r;
}

TEST(CampaignRun, EveryRoundIsPaidIntoTheWalletAndTheCampaignMovesOn) {
    for (const char* claim : {"x3", "x1"}) {
        SCOPED_TRACE(claim);
        const Played run = Play(claim, "5");
        const nlohmann::json& report = run.report;
        ASSERT_TRUE(report.is_object());
        const nlohmann::json& rounds = report["rounds"];
        // Two rounds are the least that give one pair to compare opponents over, and rounds.back()
        // below needs a round to exist.
        ASSERT_GE(rounds.size(), 2u);
        long long paid = 0;
        std::set<std::string> opponents;
        bool won = false;
        for (size_t i = 0; i < rounds.size(); ++i) {
            const nlohmann::json& r = rounds[i];
            opponents.insert(r["opponent"].get<std::string>());
            const std::string outcome = r["outcome"];
            const bool last = i + 1 == rounds.size();
            // Only the last round may be unclaimed, since the run can end before its reward is
            // taken. An earlier round with a null claim fails at the string conversion below.
            if (!last || !r["claimed"].is_null()) {
                const std::string how = r["claimed"];
                if (outcome == "lose") {
                    EXPECT_EQ(how, "fail");
                } else {
                    won = true;
                    // x3 needs a ready advert; without one the plain claim follows.
                    EXPECT_TRUE(how == claim || how == "x1") << how;
                    // A reward of 40 claimed as x3 must pay 120, and claimed as x1 must pay 40.
                    EXPECT_EQ(r["paid"], r["reward"].get<int>() * (how == "x3" ? 3 : 1));
                }
                // The next round is against the next opponent after a win, the same after a loss.
                if (!last) {
                    const bool same = rounds[i + 1]["opponent"] == r["opponent"];
                    EXPECT_EQ(same, outcome == "lose") << i;
                }
            }
            // The sum takes in the last round even when it is unclaimed, because the wallet
            // difference below covers the whole run.
            paid += r["paid"].get<long long>();
        }
        // Without a win and a second opponent, the payout and move-on checks above could pass
        // without having tested anything.
        EXPECT_TRUE(won);
        EXPECT_GE(opponents.size(), 2u);
        const long long start = report["wallet"]["start"];
        const long long end = report["wallet"]["end"];
        EXPECT_EQ(end - start, paid);
        EXPECT_EQ(run.prefs["Money"], end);
        EXPECT_EQ(report["result"]["outcome"], rounds.back()["outcome"]);
        EXPECT_EQ(report["result"]["paid"], rounds.back()["paid"]);
    }
}

}  // namespace
}  // namespace bw
