// The real program's event log: a seeded autoplay run from a fresh data folder (the bot
// accepts the privacy terms) leaves one, and a log that cannot be written costs one warning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// mkdtemp needs a writable buffer: it replaces the six X's in place and creates the folder. On
// failure the path returned is empty.
fs::path FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "bw-eventrun-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

nlohmann::json Report(const test::GameRun& run) {
    // The report is the last line printed.
    std::istringstream in(run.out);
    // Keeps overwriting last with each line that is not empty, so a trailing blank line does no
    // harm. With no output at all the parse below throws and the test fails.
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last);
}

const char* kRun =
    "--headless --autoplay --skip-tutorial --seed 5 --seconds 45 --report --data-dir ";

TEST(EventLogRun, AnAutoplayRunLeavesAnEventLog) {
    const fs::path dir = FreshFolder();
    const test::GameRun run = test::RunGame("", kRun + dir.string());
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json report = Report(run);

    std::vector<nlohmann::json> lines;
    std::istringstream in(test::ReadText(dir / "events.jsonl"));
    // Each line must be a complete JSON value by itself; a half-written one throws here.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(lines.empty());
    // The program's own count has to match the lines really found in the file, with nothing
    // dropped.
    EXPECT_EQ(report["events"]["written"], lines.size());
    EXPECT_EQ(report["events"]["dropped"], 0);
    // The accept button is the first event; the round follows.
    EXPECT_EQ(lines.front()["name"], "terms_accepted");
    int fightStarts = 0, verdicts = 0;
    for (const auto& line : lines) {
        EXPECT_TRUE(line.contains("time") && line.contains("kind") && line.contains("params"));
        if (line["name"] == "fight_start") {
            ++fightStarts;
            EXPECT_FALSE(line["params"]["Fight_Opponent"].get<std::string>().empty());
        }
        if (line["name"] == "fight_win" || line["name"] == "fight_lose") ++verdicts;
    }
    EXPECT_GE(fightStarts, 1);
    EXPECT_GE(verdicts, 1);
    fs::remove_all(dir);
}

TEST(EventLogRun, ALogThatCannotBeWrittenCostsOneWarningAndTheRunGoesOn) {
    const fs::path dir = FreshFolder();
    // A folder standing where the log file belongs makes opening it for writing fail, whatever the
    // user's permissions.
    fs::create_directory(dir / "events.jsonl");
    const test::GameRun run = test::RunGame("", kRun + dir.string());
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json report = Report(run);
    EXPECT_EQ(report["events"]["written"], 0);
    // Events are still counted as dropped, so the failure shows in the report as well as in the
    // warning.
    EXPECT_GT(report["events"]["dropped"].get<int>(), 0);
    size_t warnings = 0;
    // Moving on by one character after each match counts every occurrence, so a warning repeated
    // for each dropped event would be noticed.
    for (size_t at = run.err.find("cannot write the event log"); at != std::string::npos;
         at = run.err.find("cannot write the event log", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << run.err;
    EXPECT_TRUE(report["round"].is_object()) << "a round was played";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bw
