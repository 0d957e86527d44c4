// The real program's command line: what it refuses and with which exit code, what it writes
// before refusing (nothing), and a window that would show nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using Outcome = test::GameRun;

// Each test gets an empty scratch folder, and the paths it hands to the game lie inside it, so a
// stray write shows up there.
class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bw-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Named but not created: if it exists after a run, the game made it.
        data_ = dir_ / "data";
    }
    void TearDown() override { fs::remove_all(dir_); }
    Outcome Run(const std::string& args, const std::string& env = "",
                const std::string& redirect = "") {
        return test::RunGame(env, args, redirect);
    }
    // Everything under the scratch folder, apart from the runner's own stderr file.
    std::vector<fs::path> Written() const {
        // Folders are listed as well as files, so even an empty data folder counts as something
        // written.
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            out.push_back(e.path());
        return out;
    }
    fs::path dir_, data_;
};

TEST_F(CommandLine, BadCommandLinesExit64WithAMessageAndWriteNothing) {
    struct Case {
        std::string args;
        const char* message;
    };
    // Appended to nearly every row so that a write before the refusal would land where Written
    // looks; the row that tests an empty --data-dir goes without.
    const std::string d = " --data-dir " + data_.string();
    // Several rows lie just past a limit: 18446744073709551616 is 2^64, one more than an unsigned
    // 64-bit number holds, and 3601 is one second over the hour. Others are numbers to a parser
    // but not usable ones, such as nan and inf, and ".png" has the ending but no name before it.
    const Case cases[] = {
        {"--scene 99" + d, "no scene has build index 99"},
        {"--scene 4" + d, "the scenes are 0 Preload, 1 Start, 2 Round, 3 Result"},
        {"--seconds inf" + d, "--seconds needs a positive number"},
        {"--seconds 1e99" + d, "--seconds needs a positive number"},
        {"--seconds nan" + d, "--seconds needs a positive number"},
        {"--seconds -3" + d, "--seconds needs a positive number"},
        {"--frames 99999999999999999999" + d, "--frames needs a positive whole number"},
        {"--frames 1000000000000" + d, "--frames needs a positive whole number"},
        {"--seed -1" + d, "--seed needs a whole number"},
        {"--seed 18446744073709551616" + d, "--seed needs a whole number"},
        {"--skill 1.5" + d, "--skill needs a number from 0 to 1"},
        {"--skill nan" + d, "--skill needs a number from 0 to 1"},
        {"--ad-fill inf" + d, "--ad-fill needs a number from 0 to 1"},
        {"--ad-delay 1e99" + d, "--ad-delay needs seconds from 0 to 3600"},
        {"--ad-video 3601" + d, "--ad-video needs seconds from 0 to 3600"},
        {"--data-dir ''", "--data-dir needs a folder"},
        {"--opponent ''" + d, "--opponent needs a character's name"},
        {"--screenshot shot.jpg" + d, "ending in .png"},
        {"--screenshot .png" + d, "ending in .png"},
        {"--screenshot " + (dir_ / "missing" / "shot.png").string() + d, "no folder"},
        {"--frames 2 --seconds 1" + d, "not both"},
        {"--screen lobby" + d,
         "no screen named 'lobby'; the screens are start, settings, achievements, wheel, combo"},
        {"--screen settings --scene 2" + d, "--screen opens a screen of the start scene"},
    };
    for (const Case& c : cases) {
        // Headless comes first in every row, so none can be refused for lack of a display instead
        // of for its own mistake.
        const Outcome o = Run("--headless " + c.args);
        EXPECT_EQ(o.code, 64) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find("Usage:"), std::string::npos) << c.args;
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Written().empty()) << Written().front();
}

TEST_F(CommandLine, AWriteErrorOnTheOutputIsAnError) {
    const std::string d = " --data-dir " + data_.string();
    // The last two are wrapped in std::string because a braced list in a loop needs one common
    // element type.
    for (const std::string& args : {"--headless --scene 2 --frames 3 --report" + d,
                                    std::string("--help"), std::string("--version")}) {
        // On Linux /dev/full opens normally but fails every write with "no space left". Buffered
        // output may meet that error only when it is flushed, so the exit code has to take the
        // final flush into account.
        const Outcome full = Run(args, "", "> /dev/full");
        EXPECT_NE(full.code, 0) << args;
        EXPECT_NE(full.err.find("cannot write"), std::string::npos) << args << "\n" << full.err;
        EXPECT_EQ(Run(args).code, 0) << args;  // the same run with somewhere to write
    }
}

TEST_F(CommandLine, AScreenshotGoesOnlyIntoAFolderThatIsThere) {
    const fs::path shots = dir_ / "shots";
    const std::string d = " --data-dir " + data_.string();
    const Outcome missing =
        Run("--headless --scene 2 --frames 2 --screenshot " + (shots / "a.png").string() + d);
    // The refusal must also leave the folder uncreated, which the next check confirms.
    EXPECT_EQ(missing.code, 64);
    EXPECT_FALSE(fs::exists(shots));
    fs::create_directories(shots);
    // The upper-case ending is accepted too, and the file keeps the name as typed, since its size
    // is read from a.PNG below.
    const Outcome there =
        Run("--headless --scene 2 --frames 2 --screenshot " + (shots / "a.PNG").string() + d);
    EXPECT_EQ(there.code, 0) << there.err;
    EXPECT_GT(fs::file_size(shots / "a.PNG"), 1000u);
}

TEST_F(CommandLine, OpponentNamesMatchInAnyCase) {
    // The inner single quotes are for the shell and hold a two-word name together. The short and
    // the full name must both lead to the same display name in the report.
    for (const char* name : {"'professor grimsby'", "GRIMSBY", "grimsby", "'Professor Grimsby'"}) {
        // Each spelling starts from an empty profile, so nothing kept from the run before can
        // affect the result.
        fs::remove_all(data_);
        const Outcome o = Run(std::string("--headless --scene 2 --frames 2 --report --opponent ") +
                              name + " --data-dir " + data_.string());
        ASSERT_EQ(o.code, 0) << name << "\n" << o.err;
        EXPECT_EQ(nlohmann::json::parse(o.out)["opponent"], "Professor Grimsby") << name;
    }
}

TEST_F(CommandLine, AnUnknownOpponentListsDisplayNamesAndWritesNothing) {
    const Outcome o =
        Run("--headless --scene 2 --frames 2 --opponent Nobodyx --data-dir " + data_.string());
    // An unknown name ends with 2, the code of an asset error, and not with the 64 of the refused
    // command lines above.
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("no character named 'Nobodyx'"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("'Professor Grimsby'"), std::string::npos) << o.err;
    // The quotes belong to the search text: 'Professor Grimsby' does not contain 'Grimsby' with a
    // quote on both sides, so only the short name listed by itself would match.
    EXPECT_EQ(o.err.find("'Grimsby'"), std::string::npos) << "file names are not listed";
    EXPECT_FALSE(fs::exists(data_));
    EXPECT_TRUE(Written().empty()) << Written().front();
}

TEST_F(CommandLine, AWindowWithoutADisplayIsRefused) {
    const std::string d = " --data-dir " + data_.string();
    for (const char* driver : {"offscreen", "dummy"}) {
        // SDL takes its video driver from this variable, and neither of these two puts a window on
        // a screen. Without --headless the game must stop with 1 and point to that option.
        const Outcome o = Run("--scene 1 --frames 3" + d, std::string("SDL_VIDEODRIVER=") + driver);
        EXPECT_EQ(o.code, 1) << driver << "\n" << o.err;
        EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
    }
    // Headless runs use the offscreen driver on purpose.
    EXPECT_EQ(Run("--headless --scene 1 --frames 3" + d, "SDL_VIDEODRIVER=dummy").code, 0);
}

}  // namespace
}  // namespace bw
