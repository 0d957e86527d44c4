// The real program on autoplay over several rounds from a new profile: the rounds' reports reach
// the kits, the run ends with a reward waiting on the achievements screen, and the report's view
// of every kit is what the preference store keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/Paths.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(AchievementsRun, SeveralRoundsEndWithARewardWaiting) {
    const fs::path dir = fs::temp_directory_path() / ("bw-ach-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const test::GameRun run = test::RunGame(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
        "--headless --autoplay --skip-tutorial --seed 5 --seconds 400 --claim x1 --report "
        "--data-dir '" +
            dir.string() + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    const nlohmann::json prefs =
        nlohmann::json::parse(test::ReadText(dir / "prefs.json"), nullptr, false);
    const nlohmann::json authored = nlohmann::json::parse(
        test::ReadText(Paths::AssetRoot() / "data" / "AchievementsData.json"), nullptr, false);
    fs::remove_all(dir);
    ASSERT_TRUE(report.is_object());
    ASSERT_TRUE(prefs.is_object());
    ASSERT_TRUE(authored.is_object());

    const nlohmann::json& rounds = report["rounds"];
    ASSERT_GE(rounds.size(), 3u) << "several rounds";
    int wins = 0, winsShown = 0;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const bool won = rounds[i]["outcome"] != "lose";
        wins += won ? 1 : 0;
        // The run may stop before the last result panel has shown its verdict.
        winsShown += won && i + 1 < rounds.size() ? 1 : 0;
    }
    ASSERT_GE(wins, 1);

    const nlohmann::json& a = report["achievements"];
    size_t kitCount = authored["singleKits"].size();
    for (const auto& g : authored["kitsGroups"])
        kitCount += g["kits"].size();
    ASSERT_EQ(a["kits"].size(), kitCount) << "one entry per kit, as the screen lists them";

    const std::set<std::string> done(a["done"].begin(), a["done"].end());
    EXPECT_TRUE(a["claimed"].empty()) << "autoplay claims no achievement";
    auto stored = [&](const std::string& key) {
        return prefs.contains(key) ? prefs[key].get<int>() : 0;
    };
    int claimable = 0;
    std::map<std::string, nlohmann::json> byName;
    for (const nlohmann::json& k : a["kits"]) {
        const std::string name = k["name"];
        const std::string id = std::to_string(k["id"].get<int>());
        SCOPED_TRACE(name);
        byName[name] = k;
        EXPECT_EQ(k["done"].get<int>(),
                  std::popcount(static_cast<uint32_t>(stored(id + "_IS_DONE"))));
        EXPECT_EQ(k["claimed"], 0);
        EXPECT_EQ(done.count(name) == 1, k["done"].get<int>() > 0);
        if (k["claimable"].get<bool>()) {
            ++claimable;
            EXPECT_EQ(k["stage"], 1) << "nothing claimed yet: the first stage is on offer";
            EXPECT_GE(k["done"].get<int>(), 1);
        }
        // A stage not yet done shows progress short of its target.
        if (k["target"].get<int>() > 0) {
            EXPECT_LT(k["progress"], k["target"]);
        }
    }
    EXPECT_GE(claimable, 1);

    // What the rounds reported: every shown win counts, and a won round's finishing move is
    // collected.
    ASSERT_EQ(byName.count("Winner"), 1u);
    const int winner = stored("1001");
    EXPECT_GE(winner, winsShown);
    EXPECT_LE(winner, wins);
    EXPECT_GE(std::popcount(static_cast<uint32_t>(stored("1060_0"))), 1)
        << "the Showstopper's first stage holds the finishing move of a won round";
    EXPECT_GE(stored("1011"), report["rounds"][0]["paid"].get<int>())
        << "the Treasurer counts the coins paid";
}

}  // namespace
}  // namespace bw
