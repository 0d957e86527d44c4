// The real program plays a seeded round with a bought combo: runs of landings release their
// extras, and the round's scores are exactly its start, the landings, the extras and the
// guest's stream, side by side.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(ComboRun, TheScoresAreTheTouchesPlusTheExtras) {
    const fs::path dir = fs::temp_directory_path() / ("bw-combo-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Bought: three extra likes for every second landing in a row on one item.
    test::WriteText(dir / "Combo.json", R"({"extraLikes":3,"touchesApply":2})");
    const test::GameRun run = test::RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                                            "--headless --scene 2 --autoplay --skip-tutorial "
                                            "--seed 3 --seconds 40 --report --data-dir '" +
                                                dir.string() + "'");
    fs::remove_all(dir);
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& round = report["round"];
    ASSERT_TRUE(round.is_object());
    const nlohmann::json& combo = report["combo"];
    const int runs = combo["runs"];
    const int extras = combo["extra_likes"];
    ASSERT_GT(runs, 0);
    EXPECT_GT(extras, 0);
    EXPECT_LE(extras, 3 * runs) << "no run gives more than it bought";
    EXPECT_GE(extras, 3 * (runs - 1)) << "only the runs still adding at the end fall short";

    const nlohmann::json& add = round["additions"];
    const nlohmann::json& p = add["player"];
    const nlohmann::json& o = add["opponent"];
    const int additions = p["likes"].get<int>() + p["dislikes"].get<int>() + o["likes"].get<int>() +
                          o["dislikes"].get<int>();
    EXPECT_EQ(additions, report["avatar"]["touches"].get<int>() + extras)
        << "every landing and every extra is one addition";
    const int guestLikes = report["guest"].is_object() ? report["guest"]["likes"].get<int>() : 0;
    const int guestDislikes =
        report["guest"].is_object() ? report["guest"]["dislikes"].get<int>() : 0;
    EXPECT_EQ(round["player"]["like"], round["start"]["player"].get<int>() + p["likes"].get<int>());
    EXPECT_EQ(round["player"]["dislike"], p["dislikes_counted"].get<int>() + guestDislikes);
    EXPECT_EQ(round["opponent"]["like"],
              round["start"]["opponent"].get<int>() + o["likes"].get<int>() + guestLikes);
    EXPECT_EQ(round["opponent"]["dislike"], o["dislikes_counted"]);
    for (const nlohmann::json* side : {&p, &o})
        EXPECT_LE((*side)["dislikes_counted"], (*side)["dislikes"]);
}

}  // namespace
}  // namespace bw
