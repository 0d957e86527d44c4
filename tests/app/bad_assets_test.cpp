// The real binary on a copy of the assets with one thing broken per case: each must stop with
// exit code 2 and a message naming the file (and the key where there is one), never abort.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The assets folder reaches the child through its environment, so this process keeps its own root.
// Both paths are quoted for the shell, while args stays bare so that it splits into separate
// options.
test::GameRun RunGame(const fs::path& assets, const fs::path& dataDir, const std::string& args) {
    return test::RunGame("BRINDLEWICK_ASSETS='" + assets.string() + "'",
                         "--headless --data-dir '" + dataDir.string() + "' " + args, ">/dev/null");
}

// Puts `raw` (text nlohmann cannot hold, such as 1e309) at `pointer` in a JSON file.
void SetRaw(const fs::path& file, const std::string& pointer, const std::string& raw) {
    // The ordered variant keeps the keys in file order, so apart from layout only the chosen value
    // changes.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(test::ReadText(file));
    // The marker is a valid JSON string, which lets the library write the file before the raw text
    // goes in. Indexing by pointer creates a key that is not there, so a misspelt pointer would
    // add a value and leave the intended one whole.
    j[nlohmann::ordered_json::json_pointer(pointer)] = "@raw@";
    std::string text = j.dump(2);
    // Seven characters are the marker's five and its two quotes. With the quotes gone, 1e309
    // stands as a bare number, and a raw value meant as a string must bring its own. Only the
    // first match is replaced.
    text.replace(text.find("\"@raw@\""), 7, raw);
    test::WriteText(file, text);
}

// Each test works on a private copy of the assets, which it may damage freely, and judges the game
// by its exit code and stderr.
class BadAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bw-bad-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Deleting a file needs rights on its folder, so the owner's are added back first. The
        // error_code forms keep a folder that is already gone from throwing during teardown.
        fs::permissions(dir_ / "assets" / "data", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // A fresh copy of the game's assets.
    fs::path Assets() {
        const fs::path root = dir_ / "assets";
        // Removing the old tree first keeps the damage of one case from reaching the next.
        fs::remove_all(root);
        fs::copy(Paths::AssetRoot(), root, fs::copy_options::recursive);
        return root;
    }
    fs::path dir_;
};

TEST_F(BadAssets, EachBrokenAssetStopsWithCodeTwoNamingFileAndKey) {
    // breakIt receives the root of a fresh copy and damages one thing in it; every string in
    // mentions must then appear in stderr, in whatever order.
    struct Case {
        const char* label;
        std::function<void(const fs::path& root)> breakIt;
        const char* args;
        std::vector<std::string> mentions;
    };
    const fs::path noah = fs::path("data") / "characters" / "campus" / "Noah.json";
    // The integers sit on telling limits: 4294967306 is 2^32 + 10 and would pass as 10 if cut to
    // 32 bits, and 2147483648 is 2^31, one more than a signed 32-bit int holds. Rows without
    // --scene break something needed at the first screen; those with --scene 2 break what a round
    // reads.
    const Case cases[] = {
        {"a character that is not JSON",
         [&](const fs::path& r) { test::WriteText(r / noah, "{\"name\": "); },
         "--scene 2 --frames 5",
         {"campus/Noah.json", "not valid JSON"}},
        {"a character's int beyond 32 bits",
         [&](const fs::path& r) { SetRaw(r / noah, "/power/scoreTarget", "4294967306"); },
         "--scene 2 --frames 5",
         {"campus/Noah.json", "'power/scoreTarget'", "4294967306"}},
        {"a character's int one past the largest",
         [&](const fs::path& r) { SetRaw(r / noah, "/power/startLikes", "2147483648"); },
         "--scene 2 --frames 5",
         {"campus/Noah.json", "'power/startLikes'"}},
        {"a number beyond a double in the round's data",
         [](const fs::path& r) {
             // The largest double is about 1.8e308, so this number already fails while the file is
             // parsed, and the message is expected to quote the number and not a key.
             SetRaw(r / "data" / "GameData.json", "/gameSetup/speed", "1e309");
         },
         "--scene 2 --frames 5",
         {"GameData.json", "1e309"}},
        {"a number beyond a double at the first screen",
         [](const fs::path& r) { SetRaw(r / "data" / "AdSettings.json", "/fillRate", "1e309"); },
         "--frames 5",
         {"AdSettings.json", "1e309"}},
        {"a float beyond a float",
         [](const fs::path& r) {
             // 1e39 fits a double but not a float, whose limit is about 3.4e38. The file parses,
             // so the refusal has to come when the key is read, and the message must name that
             // key.
             SetRaw(r / "data" / "GameData.json", "/gameSetup/speed", "1e39");
         },
         "--scene 2 --frames 5",
         {"GameData.json", "'gameSetup/speed'"}},
        {"a league with a mistyped key",
         [](const fs::path& r) { SetRaw(r / "data" / "leagues" / "Campus.json", "/persons", "5"); },
         "--scene 2 --frames 5",
         {"leagues/Campus.json", "'persons'"}},
        {"a sticker set with a mistyped key",
         [](const fs::path& r) {
             SetRaw(r / "data" / "stickers" / "Campus.json", "/goodStickers/0", "1");
         },
         "--scene 2 --frames 5",
         {"stickers/Campus.json", "'goodStickers'"}},
        {"a league naming a character with no file",
         [](const fs::path& r) {
             // The inner quotes are part of the raw text, because SetRaw removes those of its
             // marker.
             SetRaw(r / "data" / "leagues" / "Campus.json", "/persons/1",
                    "\"characters/campus/Nobody\"");
         },
         "--scene 2 --frames 5",
         {"leagues/Campus.json: key 'persons/1'", "characters/campus/Nobody.json is missing"}},
        {"no league catalogue",
         [](const fs::path& r) { fs::remove(r / "data" / "LeaguesData.json"); },
         "--scene 2 --frames 5",
         {"LeaguesData.json", "is missing"}},
        {"a folder where an asset file should be",
         [](const fs::path& r) {
             // The path still exists but cannot be read as a file, which must be told apart from
             // the "is missing" of the case before.
             fs::remove(r / "data" / "GameData.json");
             fs::create_directory(r / "data" / "GameData.json");
         },
         "--scene 2 --frames 5",
         {"GameData.json", "is unreadable"}},
        {"no assets folder",
         [](const fs::path& r) { fs::remove_all(r); },
         "--frames 5",
         {"assets: the assets folder is missing"}},
        {"a sprite catalogue that is not JSON",
         [](const fs::path& r) { test::WriteText(r / "art" / "sprites.json", "{\"a\":"); },
         "--frames 5",
         {"sprites.json", "malformed JSON"}},
        {"a number beyond a double in the sprite catalogue",
         [](const fs::path& r) { SetRaw(r / "art" / "sprites.json", "/shell_bg/size/0", "1e309"); },
         "--frames 5",
         {"sprites.json", "1e309"}},
        {"a sprite whose drawing is missing",
         [](const fs::path& r) { fs::remove(r / "art" / "ui" / "shell_bg.svg"); },
         "--frames 5",
         {"sprites.json: sprite \"shell_bg\"", "ui/shell_bg.svg is missing"}},
        {"player data broken, read when the avatar first spawns",
         [](const fs::path& r) { SetRaw(r / "data" / "PlayerData.json", "/playerMove", "5"); },
         "--scene 2 --seconds 10",
         {"PlayerData.json", "'playerMove'"}},
    };
    // The control run: only because the untouched copy exits with 0 can a code of 2 below be put
    // down to the damage.
    const test::GameRun good = RunGame(Assets(), dir_ / "data", "--scene 2 --frames 5");
    ASSERT_EQ(good.code, 0) << "the unbroken copy runs: " << good.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path root = Assets();
        c.breakIt(root);
        const test::GameRun run = RunGame(root, dir_ / "data", c.args);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find("brindlewick: "), std::string::npos) << run.err;
        for (const std::string& m : c.mentions)
            EXPECT_NE(run.err.find(m), std::string::npos) << "missing " << m << " in: " << run.err;
    }
}

TEST_F(BadAssets, AnAssetWithoutReadPermissionIsUnreadableNotMissing) {
    const fs::path root = Assets();
    // With no option given, permissions replaces the old bits, so nobody keeps a right on the
    // file.
    fs::permissions(root / "data" / "GameData.json", fs::perms::none);
    // Asks whether the change had any effect on this process, as root reads files whatever their
    // bits say. The skip leaves the test before the game is started.
    if (::access((root / "data" / "GameData.json").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with the power to read any file (root); the case of a folder "
                        "in place of the file covers an unreadable asset";
    const test::GameRun run = RunGame(root, dir_ / "data", "--scene 2 --frames 5");
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find("GameData.json: data asset 'GameData' is unreadable"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace bw
