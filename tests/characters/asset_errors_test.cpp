// The league catalogue read from a copy of the fixture with one thing broken per case: the
// error names the file and key at fault, and for a name with no file behind it, the file and
// key that hold the name.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The callback changes the parsed document in place, and the whole file is then written back. The
// layout may change, so callers that need the old file keep its text themselves.
void Edit(const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j = nlohmann::json::parse(test::ReadText(file));
    change(j);
    test::WriteText(file, j.dump(2));
}

class CatalogueErrors : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. A
        // folder left behind under the same id is removed first.
        dir_ = fs::temp_directory_path() / ("bw-catalogue-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The tests break files on purpose, so they work on a copy and the shared fixture stays as
        // it is.
        fs::copy(fs::path(BW_TEST_FIXTURES) / "characters", dir_ / "assets",
                 fs::copy_options::recursive);
        // Saved before the root is replaced, for TearDown to put back.
        oldAssets_ = Paths::AssetRoot();
        Paths::SetAssetRoot(dir_ / "assets");
        Paths::SetDataDir(dir_ / "saves");
        // The roots are switched first and the cached state dropped after that, so whatever loads
        // next comes from the copy and the empty save folder.
        Resources::UnloadAll();
        StateGame::ForgetForTests();
        Prefs::Reload();
    }
    void TearDown() override {
        StateGame::ForgetForTests();
        Resources::UnloadAll();
        Prefs::Reload();
        // The old root is back in place before the folder it replaced is deleted.
        Paths::SetAssetRoot(oldAssets_);
        fs::remove_all(dir_);
    }
    fs::path Data(const std::string& relative) const { return dir_ / "assets" / "data" / relative; }
    // The message of the AssetError the catalogue throws, "" when it loads.
    static std::string CatalogueError() {
        // Without this a catalogue loaded earlier could be returned from the cache, and the edited
        // file would not be read.
        Resources::UnloadAll();
        try {
            Resources::Load<LeaguesData>("LeaguesData");
        } catch (const AssetError& e) {
            // Only AssetError is turned into text; another exception type passes through and fails
            // the test.
            return e.what();
        }
        return "";
    }
    fs::path dir_, oldAssets_;
};

TEST_F(CatalogueErrors, EachFaultNamesItsFileAndKey) {
    struct Case {
        const char* label;
        const char* file;  // relative to data/
        std::function<void(nlohmann::json&)> change;
        std::vector<std::string> mentions;  // after the path of `file`
    };
    using J = nlohmann::json;
    // The numbers sit just past what their types hold. 4294967306 is 2^32 + 10 and would wrap to a
    // plausible 10; 2147483648 is one more than the largest int; 18446744073709551615 is 2^64 - 1,
    // which reads as -1 in 64 signed bits; 1e39 exceeds the largest float, about 3.4e38. Indexes
    // in keys count from zero, so 'persons/1' is the second entry.
    const Case cases[] = {
        {"a league naming a character with no file",
         "leagues/Alpha.json",
         [](J& j) { j["persons"][1] = "characters/Nobody"; },
         {": key 'persons/1' names the data asset 'characters/Nobody'", "Nobody.json is missing"}},
        {"a league naming a sticker set with no file",
         "leagues/Beta.json",
         [](J& j) { j["stickers"] = "stickers/None"; },
         {": key 'stickers'", "None.json"}},
        {"the catalogue naming a league with no file",
         "LeaguesData.json",
         [](J& j) { j["leagues"][1] = "leagues/Gamma"; },
         {": key 'leagues/1'", "Gamma.json"}},
        {"the catalogue naming no roster",
         "LeaguesData.json",
         [](J& j) { j["single"] = ""; },
         {": key 'single' must name a data asset"}},
        {"a character's target wrapping 32 bits",
         "characters/Ann.json",
         [](J& j) { j["power"]["scoreTarget"] = 4294967306u; },
         {": key 'power/scoreTarget' is 4294967306, out of range"}},
        {"a character's start likes past the largest int",
         "characters/Abe.json",
         [](J& j) { j["power"]["startLikes"] = 2147483648u; },
         {": key 'power/startLikes' is 2147483648, out of range"}},
        {"a negative reward",
         "characters/Amy.json",
         [](J& j) { j["reward"]["win"] = -5; },
         {": key 'reward/win' is -5, out of range"}},
        {"an advert price of none",
         "characters/Ann.json",
         [](J& j) { j["price"]["buyPersonAdvertising"] = 0; },
         {": key 'price/buyPersonAdvertising' is 0, out of range"}},
        {"a roulette reward beyond 64 signed bits",
         "leagues/Alpha.json",
         [](J& j) { j["rouletItems"]["rewards"][0] = 18446744073709551615u; },
         {": key 'rouletItems/rewards' must hold only whole coin values"}},
        {"a speed beyond a float",
         "leagues/Beta.json",
         [](J& j) { j["speedIncreaseData"]["increase"] = 1e39; },
         {": key 'speedIncreaseData/increase' is out of range"}},
    };
    // Checked first, because a fault already in the fixture could otherwise be taken for the one a
    // case adds.
    ASSERT_EQ(CatalogueError(), "") << "the fixture itself loads";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The exact text is kept and written back at the end of the loop, so each case has a
        // single fault. The checks between are EXPECTs, which do not leave the loop before that
        // happens.
        const std::string original = test::ReadText(Data(c.file));
        Edit(Data(c.file), c.change);
        const std::string error = CatalogueError();
        // rfind with position 0 matches only at the start, so the message must begin with the path
        // of the edited file. For a name with no file behind it, that is the file holding the
        // name, not the absent one.
        EXPECT_EQ(error.rfind(Data(c.file).string(), 0), 0u) << error;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << "missing " << m << " in: " << error;
        test::WriteText(Data(c.file), original);
    }
}

// Without the catalogue there is no one to play: an error, not an empty campaign.
TEST_F(CatalogueErrors, AMissingCatalogueIsAnErrorNotAnEmptyCampaign) {
    // Needs no restoring, since SetUp makes a new copy for each test.
    fs::remove(Data("LeaguesData.json"));
    try {
        // Goes through StateGame, which SetUp made forget its data, so this call has to load the
        // catalogue and must let the error through.
        StateGame::data();
        FAIL() << "expected an AssetError";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  Data("LeaguesData.json").string() + ": data asset 'LeaguesData' is missing");
    }
}

}  // namespace
}  // namespace bw
