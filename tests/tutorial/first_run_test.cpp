/*
 * Launches the game as a separate process on autoplay and checks the JSON report it prints. Each
 * test gives its runs a data folder of their own, which is empty at the first launch. What one
 * launch saves there is all that the next can know of it, and that is how the once-only tutorial
 * is tested.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// A non-zero exit is noted but parsing goes on. With exceptions off, unreadable output gives a
// discarded value, which the callers catch with is_object before they index it.
nlohmann::json RunFrom(const fs::path& data, const std::string& args) {
    const test::GameRun run = test::RunGame(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
        "--headless --autoplay --seed 5 --report " + args + " --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
}

// A new player's first run: the welcome screen, the three practice duels (a lost one is
// played again), the result, then the campaign; the next launch goes straight to the campaign.
TEST(TutorialFirstRun, AutoplayGoesThroughTheTutorialOnceAndThenPlaysTheCampaign) {
    // The process id keeps test programs running side by side apart; the removal below clears what
    // an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("bw-tut-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const nlohmann::json first = RunFrom(dir, "--seconds 300");
    ASSERT_TRUE(first.is_object());
    const auto& duels = first["tutorial"]["duels"];
    ASSERT_FALSE(duels.empty());
    std::vector<std::string> won;
    // Losses are left out, so Bea lost, Bea won, Dan won, Rory won still gives the three names in
    // order.
    for (const auto& d : duels)
        if (d["outcome"] == "win") won.push_back(d["opponent"]);
    EXPECT_EQ(won, (std::vector<std::string>{"Bea", "Dan", "Rory"})) << duels;
    const auto& done = first["tutorial"]["completed"];
    for (const char* lesson : {"Welcome", "FirstTouches", "GuestStream", "FirstDuel"})
        EXPECT_NE(std::find(done.begin(), done.end(), lesson), done.end()) << lesson << done;
    ASSERT_FALSE(first["rounds"].empty()) << "the result of the last duel, then the campaign";
    EXPECT_EQ(first["rounds"][0]["opponent"], "Rory Rival");
    EXPECT_NE(first["scene"], 5);

    // The same folder again, so this launch finds the finished tutorial.
    const nlohmann::json second = RunFrom(dir, "--seconds 20");
    EXPECT_TRUE(second["tutorial"]["duels"].empty());
    ASSERT_TRUE(second["start"].is_object()) << "the campaign's start screen";
    EXPECT_EQ(second["start"]["league"], "Neighbours");
    fs::remove_all(dir);
}

TEST(TutorialFirstRun, SkippingTheTutorialStartsInTheCampaign) {
    const fs::path dir = fs::temp_directory_path() / ("bw-tut-skip-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const nlohmann::json run = RunFrom(dir, "--skip-tutorial --seconds 20");
    ASSERT_TRUE(run.is_object());
    EXPECT_TRUE(run["tutorial"]["duels"].empty());
    EXPECT_EQ(run["scene"], 2) << "past the start screen into a campaign round";
    // Skipping marks lessons as completed, although no duel was played.
    EXPECT_FALSE(run["tutorial"]["completed"].empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bw
