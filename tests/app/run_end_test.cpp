// The run split into frames and a finish (as a browser page runs it) ends as the desktop's
// loop did: the report after the last frame, the same exit codes, the caller told once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Application.h"
#include "app/Options.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/storage/DataFolder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

class RunEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bw-run-end-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        assets_ = Paths::AssetRoot();
    }
    void TearDown() override {
        Paths::SetAssetRoot(assets_);
        Resources::UnloadAll();
        DataFolder::Release();
        fs::remove_all(dir_);
    }
    // A headless round from a new profile each time, so two runs start alike.
    Options Round(const std::string& profile) {
        Options o;
        o.headless = true;
        o.scene = 2;
        o.seconds = 3;
        o.seed = 11;
        o.seedGiven = true;
        o.report = true;
        o.dataDir = (dir_ / profile).string();
        return o;
    }
    fs::path dir_, assets_;
};

// The caller hears the code once, after the last frame and the report: the finish ran whole.
TEST_F(RunEnd, TheCallerHearsOnceAfterTheLastFrameAndTheReport) {
    int calls = 0;
    int code = -1;
    long reportedBefore = -1;
    testing::internal::CaptureStdout();
    Application(Round("a")).Run([&](int c) {
        ++calls;
        code = c;
        std::fflush(stdout);
        reportedBefore = std::ftell(stdout);
    });
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(reportedBefore, static_cast<long>(report.size()));
    const auto json = nlohmann::json::parse(report);
    EXPECT_EQ(json["frames"], 3 * 60);
    EXPECT_EQ(json["scene"], 2);
}

// Each way a run can end early reaches the caller once, with the desktop's exit code.
TEST_F(RunEnd, EveryEarlyEndCallsBackOnceWithItsCode) {
    fs::copy(assets_, dir_ / "assets", fs::copy_options::recursive);
    const fs::path gameData = dir_ / "assets" / "data" / "GameData.json";
    nlohmann::json data = nlohmann::json::parse(std::ifstream(gameData));
    data["messageSetup"].erase("chanceSmile");
    std::ofstream(gameData) << data.dump();

    struct Case {
        const char* what;
        bool brokenAssets;
        const char* opponent;
        int code;
    };
    const Case cases[] = {
        {"an unknown opponent", false, "Nobody At All", 2},
        {"a broken asset in the first scene", true, "", 2},
    };
    for (const Case& c : cases) {
        Paths::SetAssetRoot(c.brokenAssets ? dir_ / "assets" : assets_);
        Resources::UnloadAll();
        Options o = Round(std::string("early-") + (c.brokenAssets ? "assets" : "opponent"));
        o.opponent = c.opponent;
        int calls = 0;
        int code = -1;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        Application(o).Run([&](int given) {
            ++calls;
            code = given;
        });
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(code, c.code) << c.what << ": " << err;
        EXPECT_TRUE(out.empty()) << c.what << ": a failed run prints no report";
        DataFolder::Release();
    }
}

}  // namespace
}  // namespace bw
