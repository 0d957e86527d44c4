// The data folder at start-up: which folder the environment gives, an explicit folder that
// needs nothing from it, the lock that keeps a second copy of the game out, and the clean-up
// of what an interrupted write left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Sets the variables for one test and puts the old values back after it.
class Environment {
  public:
    // The old value is copied before Set runs, since a pointer from getenv may be changed by a
    // later setenv. A variable that was not set is kept as nullopt, so the destructor removes it
    // again instead of leaving it set to an empty string.
    Environment(std::map<std::string, std::optional<std::string>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            Set(name, value);
    }

  private:
    // Null removes the variable, while an empty string sets it to empty. The table of folder cases
    // uses both, as they are different inputs.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one process.
        dir_ = fs::temp_directory_path() /
               ("bw-folder-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A past process with the same id may have left a folder of this name, so it is emptied
        // before use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The order matters: the folder is released first, then the prefs are reloaded against dir_
    // while it still exists, and the tree is deleted last.
    void TearDown() override {
        DataFolder::Release();
        Paths::SetDataDir(dir_);
        Prefs::Reload();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(DataFolderTest, TheDefaultFolderFollowsAbsoluteXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;  // empty: no folder
    };
    // Rows three and four show that an empty or relative XDG_DATA_HOME falls through to HOME. In
    // the fifth row the relative value is dropped and there is no HOME, so the path comes back
    // empty.
    const std::vector<Case> cases = {
        {"/x/data", "/h", "/x/data/brindlewick"},
        {std::nullopt, "/h", "/h/.local/share/brindlewick"},
        {"", "/h", "/h/.local/share/brindlewick"},
        {"relative/data", "/h", "/h/.local/share/brindlewick"},  // a relative one is ignored
        {"relative/data", std::nullopt, ""},
        {std::nullopt, "relative-home", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each row's variables are put back before the next row sets its
        // own.
        Environment env({{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
        std::string why;
        EXPECT_EQ(Paths::DefaultDataDir(&why), fs::path(c.expected))
            << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
        // The reason is filled exactly when no folder was found: a good path must leave it empty.
        EXPECT_EQ(why.empty(), !c.expected.empty()) << why;
    }
}

TEST_F(DataFolderTest, AnExplicitFolderNeedsNothingFromTheEnvironment) {
    // TMPDIR names a folder that does not exist, so opening would fail here if it relied on a
    // temporary folder. dir_ was worked out in SetUp, before this change.
    Environment env({{"XDG_DATA_HOME", std::nullopt},
                     {"HOME", std::nullopt},
                     {"TMPDIR", (dir_ / "no-such-tmp").string()}});
    // Neither "explicit" nor "data" exists yet, so Open has to create both levels.
    const fs::path folder = dir_ / "explicit" / "data";
    const DataFolder::Opened opened = DataFolder::Open(folder);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.ExitCode(), 0);
    EXPECT_EQ(Paths::DataDir(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(folder / "brindlewick.lock"));
    // Reloaded after Open so the prefs work from the new folder. The file must exist right after
    // SetInt, with no separate save call.
    Prefs::Reload();
    Prefs::SetInt("Money", 4);
    EXPECT_TRUE(fs::exists(folder / "prefs.json"));
}

TEST_F(DataFolderTest, WithoutAnyFolderItSaysWhatToSetAndGivesExitOne) {
    Environment env({{"XDG_DATA_HOME", "not/absolute"}, {"HOME", std::nullopt}});
    // An empty path leaves the choice to the environment, which here offers a relative
    // XDG_DATA_HOME and no HOME.
    const DataFolder::Opened opened = DataFolder::Open({});
    EXPECT_EQ(opened.status, DataFolder::Status::NoFolder);
    EXPECT_EQ(opened.ExitCode(), 1);
    for (const char* part : {"no data folder", "HOME", "XDG_DATA_HOME", "--data-dir"})
        EXPECT_NE(opened.message.find(part), std::string::npos) << opened.message;
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsRefusedWithItsReason) {
    // A regular file in the parent's place makes creation fail whatever rights the test runs with,
    // which a permission bit would not do for root.
    test::WriteText(dir_ / "plain", "a file where a folder should go");
    const DataFolder::Opened opened = DataFolder::Open(dir_ / "plain" / "data");
    EXPECT_EQ(opened.status, DataFolder::Status::CannotCreate);
    EXPECT_EQ(opened.ExitCode(), 1);
    EXPECT_NE(opened.message.find((dir_ / "plain").string()), std::string::npos) << opened.message;
}

TEST_F(DataFolderTest, AFolderLockedByAnotherHolderIsRefusedUntilItIsFree) {
    // Another open of the lock file stands for another process: flock locks conflict
    // between open files, even within one process.
    const int other = ::open((dir_ / "brindlewick.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // The holder's process id goes at the start of the lock file, where Open finds it for the
    // refusal message checked below.
    const std::string holder = std::to_string(::getpid());
    ASSERT_EQ(::pwrite(other, holder.data(), holder.size(), 0),
              static_cast<ssize_t>(holder.size()));

    const DataFolder::Opened refused = DataFolder::Open(dir_);
    EXPECT_EQ(refused.status, DataFolder::Status::InUse);
    // A busy folder has its own exit code, apart from the 1 of a missing or uncreatable folder.
    EXPECT_EQ(refused.ExitCode(), 75);
    EXPECT_NE(refused.message.find("in use"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("process " + holder), std::string::npos) << refused.message;

    ::close(other);
    // Closing the sole descriptor of that open file drops its flock. The lock file and the id
    // written in it stay behind, and they must not count as a lock.
    const DataFolder::Opened opened = DataFolder::Open(dir_);
    ASSERT_TRUE(opened.ok()) << opened.message;
    // Now this process holds it: the next holder is refused.
    const int late = ::open((dir_ / "brindlewick.lock").c_str(), O_RDWR);
    ASSERT_GE(late, 0);
    // LOCK_NB makes the call fail at once; without it the test would hang on its own process's
    // lock.
    EXPECT_NE(::flock(late, LOCK_EX | LOCK_NB), 0);
    ::close(late);
}

TEST_F(DataFolderTest, OpeningRemovesTheTemporariesOfKilledWrites) {
    test::WriteText(dir_ / "prefs.json", "{}");
    test::WriteText(dir_ / "prefs.json.tmp-31337", "{\"Mon");
    test::WriteText(dir_ / "SaveData.json.tmp-2", "{\"sin");
    // The capture starts before Open so that it catches the line logged during the clean-up.
    LogCapture log;
    ASSERT_TRUE(DataFolder::Open(dir_).ok());
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp-31337"));
    EXPECT_FALSE(fs::exists(dir_ / "SaveData.json.tmp-2"));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));
    // The count covers the two files with a ".tmp-" ending; the finished prefs.json is neither
    // counted nor removed.
    EXPECT_TRUE(log.Contains("removed 2 temporary")) << log.Text();
}

}  // namespace
}  // namespace bw
