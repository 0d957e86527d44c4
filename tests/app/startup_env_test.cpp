// Start-up of the real program in bare environments: an explicit data folder that needs
// nothing else, a clear refusal when there is no folder at all or when another copy of the
// game holds it, and the leftovers of a killed write cleared away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Start-up messages go to the log and stderr alike: the tests read both.
test::GameRun Launch(const std::string& env, const std::string& args) {
    return test::RunGame(env, args);
}

// Gives each test an empty folder and a way to describe an environment with nowhere to store data.
// The tests launch the game for two frames, then judge it by its exit code, its messages and the
// files it left behind.
class StartupEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bw-startenv-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Bare() const {
        // TMPDIR points at a folder that is never created, so falling back on a temporary folder
        // cannot hide a missing home.
        return "-u HOME -u XDG_DATA_HOME TMPDIR=" + (dir_ / "no-such-tmp").string();
    }
    fs::path dir_;
};

TEST_F(StartupEnv, AnExplicitFolderStartsWithNoHomeAndNoTemporaryFolder) {
    const fs::path data = dir_ / "data";
    const test::GameRun run = Launch(Bare(), "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(run.code, 0) << run.both();
    // The test never creates the data folder, so a save file in it shows that the game made both.
    EXPECT_TRUE(fs::exists(data / "SaveData.json")) << run.both();
}

TEST_F(StartupEnv, NoFolderAtAllStopsWithWhatToSet) {
    // The second environment sets XDG_DATA_HOME again, but to a relative path, which must count as
    // having no folder.
    for (const std::string& env : {Bare(), Bare() + " XDG_DATA_HOME=relative/data"}) {
        // -C starts the game inside the test's folder. A relative path wrongly accepted would
        // therefore appear as dir_/relative, where the check below looks for it.
        const test::GameRun run =
            Launch("-C " + dir_.string() + " " + env, "--headless --frames 2");
        EXPECT_EQ(run.code, 1) << env << "\n" << run.both();
        EXPECT_NE(run.both().find("brindlewick: no data folder"), std::string::npos) << run.both();
        EXPECT_NE(run.both().find("--data-dir"), std::string::npos) << run.both();
        EXPECT_FALSE(fs::exists(dir_ / "relative")) << env;
    }
}

TEST_F(StartupEnv, ARelativeXdgFolderIsIgnoredForHome) {
    const fs::path home = dir_ / "home";
    const test::GameRun run =
        Launch("-C " + dir_.string() + " XDG_DATA_HOME=relative HOME=" + home.string(),
               "--headless --frames 2");
    EXPECT_EQ(run.code, 0) << run.both();
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "brindlewick" / "SaveData.json"))
        << run.both();
    EXPECT_FALSE(fs::exists(dir_ / "relative"));
}

TEST_F(StartupEnv, AFolderInUseIsRefusedAndLeftAlone) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // The test plays the other copy by holding the game's own lock file. An flock belongs to one
    // opening of the file, so the game's separate open of the same path conflicts with it.
    const int lock = ::open((data / "brindlewick.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    // LOCK_NB makes a lock that cannot be had fail at once instead of hanging the test.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const test::GameRun refused = Launch("", "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(refused.code, 75) << refused.both();
    EXPECT_NE(refused.both().find("is in use by another copy of the game"), std::string::npos)
        << refused.both();
    // The refusal has to come before anything is saved, or a second copy could overwrite the first
    // one's progress.
    EXPECT_FALSE(fs::exists(data / "SaveData.json"));
    ::close(lock);
    // Closing the descriptor dropped the lock but left the file on disk, so this start also shows
    // that a leftover lock file alone does not block the game.
    const test::GameRun started = Launch("", "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(started.code, 0) << started.both();
}

TEST_F(StartupEnv, TemporariesOfAKilledWriteAreGoneAfterTheNextStart) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // Leftovers are a data file's name followed by ".tmp-" and a number, holding JSON cut off
    // midway. The plain notes file beside them shows that the clean-up goes by name and does not
    // empty the folder.
    test::WriteText(data / "prefs.json.tmp-4000000", "{\"Privacy");
    test::WriteText(data / "SaveData.json.tmp-17", "{\"single\":");
    test::WriteText(data / "notes.txt", "the player's own file");
    const test::GameRun run = Launch("", "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(run.code, 0) << run.both();
    EXPECT_FALSE(fs::exists(data / "prefs.json.tmp-4000000"));
    EXPECT_FALSE(fs::exists(data / "SaveData.json.tmp-17"));
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
}

}  // namespace
}  // namespace bw
