/*
 * Checks option parsing directly, then plays whole games, some in this process through Application
 * and some as a child process through a shell pipe, and judges them by exit value, stderr, a
 * screenshot or the JSON report on stdout. The fixture gives each test an empty scratch folder and
 * puts the asset root back afterwards, because that root and the loaded resources are shared by
 * the whole process. The in-process tests therefore unload resources before they call Run.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/Options.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"

namespace bw {
namespace {

// errorPart is a fragment of the expected message and is looked at only when ok is false, so
// accepted rows leave it empty. The failure text reads args[0], so a row needs at least one
// argument.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;
};

TEST(OptionsTest, ParsesTheCommandLine) {
    const OptionCase cases[] = {
        {{"--headless", "--seed", "5", "--scene", "2", "--seconds", "1.5", "--report"}, true, ""},
        {{"--frames", "10", "--screenshot", "a.png", "--data-dir", "d"}, true, ""},
        {{"--seed"}, false, "--seed needs a value"},
        {{"--seed", "x1"}, false, "whole number"},
        {{"--scene", "-1"}, false, "build index"},
        {{"--frames", "0"}, false, "positive"},
        {{"--seconds", "nan"}, false, "positive"},
        {{"--frames", "3", "--seconds", "2"}, false, "not both"},
        {{"--bogus"}, false, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, &error);
        EXPECT_EQ(o.has_value(), c.ok) << c.args[0];
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
    std::string error;
    // The table shows only whether a line is accepted; this pass reads back the values that
    // parsing stored.
    auto o =
        *ParseOptions({"--headless", "--seed", "5", "--scene", "2", "--seconds", "1.5"}, &error);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 5u);
    EXPECT_EQ(o.scene, 2);
    EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
}

class AppRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart; clearing first
        // removes what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("bw-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Kept before a test can redirect the root: it is both the source for a broken copy and
        // the value TearDown restores.
        original = Paths::AssetRoot();
    }
    void TearDown() override {
        Paths::SetAssetRoot(original);
        // Runs after the root is restored, so the next test loads from the real assets and not
        // from what was read out of the scratch copy.
        Resources::UnloadAll();
        std::filesystem::remove_all(dir);
    }
    Options Headless(int seconds) {
        Options o;
        o.headless = true;
        o.scene = 2;
        o.seconds = seconds;
        o.seed = 1;
        o.seedGiven = true;
        o.dataDir = (dir / "data").string();
        return o;
    }
    std::filesystem::path dir, original;
};

// The arguments go into a shell command as they are, so callers must quote anything the shell
// would split. The exit status and stderr are dropped, and a pipe that cannot be opened gives an
// empty string.
std::string RunGame(const std::string& args) {
    std::string out;
    FILE* pipe = popen((std::string(BW_GAME_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    // fread returns 0 at the end of the output or on a read error, and either ends the loop.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

TEST_F(AppRun, SameSeedSameReport) {
    // Each run from a new profile: a run keeps what it earned (achievement progress).
    auto fresh = [&](const std::string& args) {
        std::filesystem::remove_all(dir / "data");
        return RunGame(args + " --data-dir " + (dir / "data").string());
    };
    const std::string args = "--headless --scene 2 --seconds 30 --seed 3 --report";
    const std::string a = fresh(args);
    EXPECT_EQ(a, fresh(args));
    // Without this the equality above would also hold for a report that ignored the seed.
    EXPECT_NE(a, fresh("--headless --scene 2 --seconds 30 --seed 4 --report"));
    auto report = nlohmann::json::parse(a);
    // Nobody steers, so the avatar's death ends the round in the result scene; the feed's
    // figures are those of the round that closed.
    EXPECT_EQ(report["scene"], 3);
    // Frames count the whole run, 30 seconds at 60 a second = 1800, while the feed's seconds stop
    // with the round and so stay below 30.
    EXPECT_EQ(report["frames"], 30 * 60);
    EXPECT_GT(report["feed"]["seconds"].get<double>(), 3.0);
    EXPECT_LT(report["feed"]["seconds"].get<double>(), 30.0);
    EXPECT_EQ(report["feed"]["names"].size(), 10u);
    EXPECT_GT(report["feed"]["created"]["Message"].get<int>(), 0);
}

TEST_F(AppRun, ABrokenAssetStopsWithItsFileAndKey) {
    std::filesystem::copy(original, dir / "assets", std::filesystem::copy_options::recursive);
    const auto file = dir / "assets" / "data" / "GameData.json";
    nlohmann::json data = nlohmann::json::parse(std::ifstream(file));
    data["messageSetup"].erase("chanceSmile");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(file) << data.dump();
    Paths::SetAssetRoot(dir / "assets");
    Resources::UnloadAll();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application(Headless(1)).Run(), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("GameData.json"), std::string::npos) << err;
    EXPECT_NE(err.find("messageSetup/chanceSmile"), std::string::npos) << err;
}

TEST_F(AppRun, AScreenshotIsWrittenHeadless) {
    Options o = Headless(2);
    o.screenshot = (dir / "shots" / "round.png").string();
    // The folder has to exist before the run, since the game refuses a screenshot path whose
    // folder is missing.
    std::filesystem::create_directories(dir / "shots");
    Resources::UnloadAll();
    ASSERT_EQ(Application(o).Run(), 0);
    EXPECT_GT(std::filesystem::file_size(o.screenshot), 1000u);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// From the first screen to the result, the bot playing: a death with an advert ready offers the
// second chance; watched, the round goes on and the next death is final; turned down, the first
// death ends the round.
TEST_F(AppRun, AutoplayRoundsTakeOrTurnDownTheSecondChance) {
    // Totals over all eight runs, four seeds each played with and without the second chance.
    int taken = 0, skipped = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        for (bool take : {true, false}) {
            std::filesystem::remove_all(dir / "data");
            // The run plays on round after round; the plain claim keeps the rewarded adverts to
            // the second chances. Every finished round is in the report's list.
            const std::string args =
                "--headless --autoplay --skip-tutorial --claim x1 --seconds 200 --report --seed " +
                std::to_string(seed) + " --data-dir " + (dir / "data").string() +
                (take ? "" : " --no-second-chance");
            auto report = nlohmann::json::parse(RunGame(args));
            const auto& rounds = report["rounds"];
            ASSERT_FALSE(rounds.empty()) << "the bot finished a round: " << args;
            int runTaken = 0;
            for (const auto& r : rounds) {
                const std::string chance = r["second_chance"];
                if (r["ended_by"] == "death") {
                    EXPECT_EQ(r["outcome"], "lose") << args;
                } else {
                    // The two sides must agree: a round that did not end by death is won only with
                    // a strictly larger player_diff, so 5 against 5 has to be reported as "lose".
                    EXPECT_EQ(r["outcome"] != "lose", r["player_diff"] > r["opponent_diff"]);
                }
                if (chance == "taken") {
                    ++taken, ++runTaken;
                    EXPECT_TRUE(take) << args;
                } else if (chance == "skipped") {
                    ++skipped;
                    EXPECT_FALSE(take) << args;
                    EXPECT_EQ(r["ended_by"], "death");
                }
            }
            // At least, not exactly: a round still open when the 200 seconds run out can have
            // earned its advert without being in the list.
            if (take)
                EXPECT_GE(report["ads"]["rewarded_earned"], runTaken);
            else
                EXPECT_EQ(report["ads"]["rewarded_earned"], 0);
        }
    }
    // The checks inside the loop pass when no chance is ever offered, so both answers must have
    // occurred somewhere in the runs.
    EXPECT_GT(taken, 0);
    EXPECT_GT(skipped, 0);
}

}  // namespace
}  // namespace bw
