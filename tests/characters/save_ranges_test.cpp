// The save file is outside input: its numbers are moved into the range the game can use when
// they are read, with one warning per key, and the file's other values still apply.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"

#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

class SaveRanges : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("bw-ranges-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        oldAssets_ = Paths::AssetRoot();
        Paths::SetAssetRoot(fs::path(BW_TEST_FIXTURES) / "characters");
        Paths::SetDataDir(dir_);
        Forget();
    }
    void TearDown() override {
        Forget();
        Paths::SetAssetRoot(oldAssets_);
        fs::remove_all(dir_);
    }
    static void Forget() {
        StateGame::ForgetForTests();
        Resources::UnloadAll();
        Prefs::Reload();
    }
    // The authored file with one value of the first two campaign characters (and the first
    // of the roster) replaced.
    std::string SaveWith(const char* key, const nlohmann::json& value) {
        Forget();
        auto save = nlohmann::ordered_json::parse(
            SaveGame::Serialize(SaveGame::Collect(*StateGame::data())));
        Forget();
        for (int j = 0; j < 2; ++j)
            save["leagues"][0]["persons"][j][key] = value;
        save["single"]["persons"][0][key] = value;
        save["leagues"][1]["persons"][0]["defeated"] = true;  // a value beside them still applies
        return save.dump();
    }
    fs::path dir_, oldAssets_;
};

TEST_F(SaveRanges, StoredNumbersAreClampedWithOneWarningPerKey) {
    struct Case {
        const char* key;
        nlohmann::json stored;
        int expected;  // in the campaign characters and, for start likes, the roster's first
        bool warned;
    };
    // The fixture's characters take 2 adverts to unlock.
    const std::vector<Case> cases = {
        {"additionsStartLikes", 15, 15, false},
        {"additionsStartLikes", 1000000, 1000000, false},
        {"additionsStartLikes", 1000001, 1000000, true},
        {"additionsStartLikes", 2147483647, 1000000, true},
        {"additionsStartLikes", 4294967306.0, 1000000, true},
        {"additionsStartLikes", 1e300, 1000000, true},
        {"additionsStartLikes", -5, 0, true},
        {"additionsStartLikes", -2147483648.0, 0, true},
        {"advertising", 1, 1, false},
        {"advertising", 2, 2, false},
        {"advertising", 3, 2, true},  // more than the unlock takes counts as all of them
        {"advertising", 2147483647, 2, true},
        {"advertising", 1e300, 2, true},
        {"advertising", -1, 0, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + " " + c.stored.dump();
        test::WriteText(dir_ / "SaveData.json", SaveWith(c.key, c.stored));
        LogCapture log;
        LeaguesData& data = *StateGame::data();  // the first use loads the file
        for (int j = 0; j < 2; ++j) {
            const PersonSO& p = *data.leagues[0]->persons[j];
            const int applied = std::string(c.key) == "advertising" ? p.price.CurViewedAdvertising
                                                                    : p.power.additionsStartLikes;
            EXPECT_EQ(applied, c.expected) << what;
        }
        if (std::string(c.key) == "additionsStartLikes") {
            EXPECT_EQ(data.single->persons[0]->power.additionsStartLikes, c.expected) << what;
        }
        EXPECT_TRUE(data.leagues[1]->persons[0]->defeated) << what;
        EXPECT_EQ(log.Count("outside"), c.warned ? 1 : 0) << what << "\n" << log.Text();
        if (c.warned) {
            EXPECT_TRUE(log.Contains("'" + std::string(c.key) + "' outside")) << log.Text();
        }
        EXPECT_TRUE(log.Contains("Load")) << what;
        Forget();
    }
}

}  // namespace
}  // namespace bw
