// Held preference writes: while a round holds them, changes live in memory (and cost no heap
// allocation for a key already stored); the file is written once, when the last hold ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Paths.h"
#include "platform/storage/Prefs.h"
#include "support/AllocationCounter.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

class PrefsHold : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bw-prefs-hold-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Paths::SetDataDir(dir_);
        Prefs::Reload();
    }
    void TearDown() override {
        Prefs::Reload();
        fs::remove_all(dir_);
    }
    // What the file holds under `key`, or -1 when the file or the key is not there.
    int Stored(const std::string& key) const {
        const fs::path file = dir_ / "prefs.json";
        if (!fs::exists(file)) return -1;
        const nlohmann::json j = nlohmann::json::parse(test::ReadText(file), nullptr, false);
        return j.is_object() && j.contains(key) ? j[key].get<int>() : -1;
    }
    fs::path dir_;
};

TEST_F(PrefsHold, ChangesWaitInMemoryUntilTheLastHoldEnds) {
    Prefs::SetInt("Kept", 1);
    ASSERT_EQ(Stored("Kept"), 1);
    Prefs::HoldWrites();
    Prefs::HoldWrites();
    Prefs::SetInt("Kept", 2);
    Prefs::SetString("Name", "Gus");
    EXPECT_EQ(Prefs::GetInt("Kept"), 2) << "readers see the change at once";
    EXPECT_EQ(Stored("Kept"), 1);
    Prefs::ReleaseWrites();
    EXPECT_EQ(Stored("Kept"), 1) << "one hold is still on";
    Prefs::ReleaseWrites();
    EXPECT_EQ(Stored("Kept"), 2);
    EXPECT_EQ(Prefs::GetString("Name"), "Gus");
    Prefs::ReleaseWrites();  // one release too many changes nothing
    Prefs::SetInt("Kept", 3);
    EXPECT_EQ(Stored("Kept"), 3) << "without a hold every change is written";
}

TEST_F(PrefsHold, FlushWritesWhatIsHeldAndAKillLosesIt) {
    Prefs::HoldWrites();
    Prefs::SetInt("Kept", 5);
    Prefs::Flush();
    EXPECT_EQ(Stored("Kept"), 5);
    Prefs::SetInt("Kept", 6);
    Prefs::Reload();  // a relaunch after the process was killed
    EXPECT_EQ(Prefs::GetInt("Kept"), 5);
    Prefs::ReleaseWrites();
    EXPECT_EQ(Stored("Kept"), 5) << "nothing was left to write";
}

TEST_F(PrefsHold, ChangingAStoredKeyUnderAHoldAllocatesNothing) {
    if (test::MallocCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    const std::string key = "1005_a_key_longer_than_any_small_string";
    Prefs::SetInt(key, 0);
    Prefs::HoldWrites();
    const long long before = test::MallocCount();
    for (int i = 1; i <= 100; ++i)
        Prefs::SetInt(key, i);
    const long long made = test::MallocCount() - before;
    Prefs::ReleaseWrites();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Stored(key), 100);
}

}  // namespace
}  // namespace bw
