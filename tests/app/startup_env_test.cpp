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

#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string output;  // stdout and stderr together
};

// `env` is put before the program: "-u NAME" unsets, "NAME=value" sets.
Outcome Launch(const std::string& env, const std::string& args) {
    const std::string command =
        "env " + env + " " + std::string(BW_GAME_BINARY) + " " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.output.append(buffer, n);
    const int status = pclose(pipe);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class StartupEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bw-startenv-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Bare() const {
        return "-u HOME -u XDG_DATA_HOME TMPDIR=" + (dir_ / "no-such-tmp").string();
    }
    fs::path dir_;
};

TEST_F(StartupEnv, AnExplicitFolderStartsWithNoHomeAndNoTemporaryFolder) {
    const fs::path data = dir_ / "data";
    const Outcome run = Launch(Bare(), "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::exists(data / "SaveData.json")) << run.output;
}

TEST_F(StartupEnv, NoFolderAtAllStopsWithWhatToSet) {
    for (const std::string& env : {Bare(), Bare() + " XDG_DATA_HOME=relative/data"}) {
        const Outcome run = Launch("-C " + dir_.string() + " " + env, "--headless --frames 2");
        EXPECT_EQ(run.code, 1) << env << "\n" << run.output;
        EXPECT_NE(run.output.find("brindlewick: no data folder"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir_ / "relative")) << env;
    }
}

TEST_F(StartupEnv, ARelativeXdgFolderIsIgnoredForHome) {
    const fs::path home = dir_ / "home";
    const Outcome run =
        Launch("-C " + dir_.string() + " XDG_DATA_HOME=relative HOME=" + home.string(),
               "--headless --frames 2");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "brindlewick" / "SaveData.json"))
        << run.output;
    EXPECT_FALSE(fs::exists(dir_ / "relative"));
}

TEST_F(StartupEnv, AFolderInUseIsRefusedAndLeftAlone) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    const int lock = ::open((data / "brindlewick.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const Outcome refused = Launch("", "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(refused.code, 75) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another copy of the game"), std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(data / "SaveData.json"));
    ::close(lock);
    const Outcome started = Launch("", "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(started.code, 0) << started.output;
}

TEST_F(StartupEnv, TemporariesOfAKilledWriteAreGoneAfterTheNextStart) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    test::WriteText(data / "prefs.json.tmp-4000000", "{\"Privacy");
    test::WriteText(data / "SaveData.json.tmp-17", "{\"single\":");
    test::WriteText(data / "notes.txt", "the player's own file");
    const Outcome run = Launch("", "--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_FALSE(fs::exists(data / "prefs.json.tmp-4000000"));
    EXPECT_FALSE(fs::exists(data / "SaveData.json.tmp-17"));
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
}

}  // namespace
}  // namespace bw
