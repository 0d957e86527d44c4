// The real program on autoplay from start-up until it has won the first league: the start
// screen's opponent moves on after every win, the league changes after its boss, the sharing
// panel writes the league-win card, and the save file keeps the first league completed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The campaign as the save file lists it: league names and their characters in order.
struct League {
    std::string name;
    std::vector<std::string> persons;
};

TEST(StartCampaignRun, AutoplayWinsTheFirstLeagueInCampaignOrder) {
    const fs::path dir = fs::temp_directory_path() / ("bw-start-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const test::GameRun run = test::RunGame(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
        "--headless --autoplay --skip-tutorial --seed 7 --seconds 1500 --report --data-dir '" +
            dir.string() + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    const nlohmann::json save = nlohmann::json::parse(test::ReadText(dir / "SaveData.json"));

    std::vector<League> campaign;
    for (const auto& l : save["leagues"]) {
        League league{l["name"], {}};
        for (const auto& p : l["persons"])
            league.persons.push_back(p["name"]);
        campaign.push_back(league);
    }
    ASSERT_GE(campaign.size(), 2u);

    // Walk the rounds along the campaign: a loss meets the same opponent again, a win the next
    // one, and the boss's win (the league's) the next league's first character.
    size_t league = 0, person = 0;
    bool wonLeague = false;
    const nlohmann::json& rounds = report["rounds"];
    for (size_t i = 0; i < rounds.size() && !wonLeague; ++i) {
        const nlohmann::json& r = rounds[i];
        SCOPED_TRACE("round " + std::to_string(i));
        ASSERT_EQ(r["opponent"], campaign[league].persons[person]);
        const std::string outcome = r["outcome"];
        const bool boss = person + 1 == campaign[league].persons.size();
        if (outcome == "lose") continue;
        EXPECT_EQ(outcome, boss ? "win_league" : "win");
        if (boss) {
            wonLeague = true;
            ++league;
            person = 0;
        } else {
            ++person;
        }
    }
    ASSERT_TRUE(wonLeague) << rounds.dump();
    // The start screen after the boss shows the second league.
    EXPECT_EQ(report["start"]["league"], campaign[1].name);
    const nlohmann::json& first = save["leagues"][0];
    EXPECT_TRUE(first["completed"].get<bool>());
    for (const auto& p : first["persons"])
        EXPECT_TRUE(p["defeated"].get<bool>()) << p["name"];

    // The league win was shared: its card is in the data folder, named by the date alone.
    int cards = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("league-win-", 0) != 0) continue;
        ++cards;
        EXPECT_EQ(e.path().extension(), ".png");
        for (const std::string& boss : campaign[0].persons)
            EXPECT_EQ(name.find(boss), std::string::npos);
    }
    EXPECT_EQ(cards, 1);
    EXPECT_NE(run.err.find("Share card written to " + dir.string()), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bw
