/*
 * Checks how data assets are read from JSON, and what the error says when a file or one of its
 * values cannot be used. A small struct with a key for each kind of value is loaded through
 * Resources, either from a file under a temporary asset root or straight from text. The fixture
 * swaps that root in before each test and puts the old one back afterwards. Its two helpers turn a
 * thrown AssetError into its message, so the tests compare plain strings and an empty one means
 * the load succeeded.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Reads whichever of its keys are present, one kind of value each.
struct Sample {
    int n = 0;
    int byte = 0;
    float f = 0.0f;
    Vec2 v;
    Color c;
    std::string ref;
    // A key that is absent leaves its member untouched, so "{}" reads without error.
    static void Read(Sample& s, const AssetReader& r) {
        if (r.Has("n")) s.n = r.Int("n");
        if (r.Has("byte")) s.byte = r.Int("byte", 0, 255);
        if (r.Has("f")) s.f = r.Float("f");
        if (r.Has("v")) s.v = r.Vec2Value("v");
        if (r.Has("c")) s.c = r.ColorValue("c");
        if (r.Has("ref")) s.ref = r.AssetName("ref");
        // A reader using the library directly: its exceptions are asset errors too.
        if (r.Has("raw")) s.n = r.node().at("raw").get<int>();
    }
};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders; the removal below clears what an earlier process with the same id may have
        // left.
        root_ = fs::temp_directory_path() / ("bw-resources-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        // Must be taken before the root is replaced, since TearDown restores it from here.
        old_ = Paths::AssetRoot();
        Paths::SetAssetRoot(root_);
        Resources::UnloadAll();
    }
    void TearDown() override {
        Resources::UnloadAll();
        Paths::SetAssetRoot(old_);
        std::error_code ec;
        // The permission test leaves this folder with no access at all, and its contents could not
        // be listed or deleted until the owner has it back. The error code overloads keep cleanup
        // from throwing when a test has already removed the folder.
        fs::permissions(root_ / "data", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    // The message of the AssetError that loading `name` as a Sample throws; "" when none.
    static std::string LoadError(const std::string& name) {
        // Tests rewrite the same file between calls, so each load has to start with nothing kept
        // from the one before.
        Resources::UnloadAll();
        try {
            Resources::Load<Sample>(name);
        } catch (const AssetError& e) {
            // Only AssetError is caught; an exception of another type escapes and fails the test.
            return e.what();
        }
        return "";
    }
    static std::string TextError(const std::string& text) {
        try {
            Sample s;
            Resources::ReadFromText(s, text, "Sample");
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
    fs::path root_, old_;
};

TEST_F(ResourcesTest, ValuesBeyondTheirTypeFailNamingFileAndKey) {
    struct Case {
        const char* text;
        std::vector<std::string> mentions;  // besides the file
    };
    // The integers sit just past a limit or would wrap to a plausible value: 4294967306 is 2^32 +
    // 10, which cut to 32 bits would read as 10. 1e39 fits a double but not a float, so the key is
    // blamed, while 1e309 exceeds even a double and is reported as invalid JSON.
    const Case cases[] = {
        {R"({"n": 4294967306})", {"key 'n'", "4294967306", "out of range"}},
        {R"({"n": 2147483648})", {"key 'n'", "out of range"}},
        {R"({"n": -2147483649})", {"key 'n'", "out of range"}},
        {R"({"n": 18446744073709551615})", {"key 'n'", "out of range"}},
        {R"({"n": 1.5})", {"key 'n'", "integer"}},
        {R"({"byte": 256})", {"key 'byte'", "0 to 255"}},
        {R"({"byte": -1})", {"key 'byte'", "0 to 255"}},
        {R"({"f": 1e39})", {"key 'f'", "out of range"}},
        {R"({"f": -1e39})", {"key 'f'", "out of range"}},
        {R"({"v": [0, 1e39]})", {"key 'v'"}},
        {R"({"c": [1, 1, 1e39]})", {"key 'c'"}},
        {R"({"f": 1e309})", {"not valid JSON", "1e309"}},
        {R"({"n": 1)", {"not valid JSON"}},
        {R"({"raw": "text"})", {"type must be number"}},
    };
    const std::string file = Resources::FileFor("Sample").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::WriteText(root_ / "data" / "Sample.json", c.text);
        const std::string error = LoadError("Sample");
        // rfind with position 0 matches only at the start, so this demands that the message begin
        // with the file path.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << "missing " << m << " in: " << error;
        // The in-memory entry runs the same reading path to the same message.
        EXPECT_EQ(TextError(c.text), error);
    }
}

TEST_F(ResourcesTest, ValuesAtTheEdgesOfTheirTypesAreRead) {
    Sample s;
    Resources::ReadFromText(
        s, R"({"n": -2147483648, "byte": 255, "f": 3.4e38, "v": [1, -2], "c": "#ff000080"})",
        "Sample");
    EXPECT_EQ(s.n, -2147483648);
    EXPECT_EQ(s.byte, 255);
    EXPECT_FLOAT_EQ(s.f, 3.4e38f);
    EXPECT_EQ(s.v, Vec2(1, -2));
    EXPECT_FLOAT_EQ(s.c.r, 1.0f);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s.c.a, 128.0f / 255.0f, 1e-6f);
    Resources::ReadFromText(s, R"({"n": 2147483647})", "Sample");
    EXPECT_EQ(s.n, 2147483647);
}

TEST_F(ResourcesTest, MissingUnreadableAndDanglingAssetsSayWhichAndWhere) {
    const std::string file = Resources::FileFor("Sample").string();
    EXPECT_EQ(LoadError("Sample"), file + ": data asset 'Sample' is missing");

    // A folder under the asset's file name exists but cannot be read as a file, whatever the
    // user's rights.
    fs::create_directories(root_ / "data" / "Sample.json");
    EXPECT_EQ(LoadError("Sample"),
              file + ": data asset 'Sample' is unreadable: it is a folder, not a file");
    fs::remove_all(root_ / "data" / "Sample.json");

    // A name that refers to nothing: the referring file and key, then the file not there.
    test::WriteText(root_ / "data" / "Sample.json", R"({"ref": "sub/Other"})");
    EXPECT_EQ(LoadError("Sample"), file + ": key 'ref' names the data asset 'sub/Other', but " +
                                       Resources::FileFor("sub/Other").string() + " is missing");
    fs::create_directories(root_ / "data" / "sub");
    test::WriteText(root_ / "data" / "sub" / "Other.json", "{}");
    EXPECT_EQ(LoadError("Sample"), "");

    // From here the missing piece moves outward, first the data folder and then the root, and the
    // message names the outermost one that is gone.
    fs::remove_all(root_ / "data");
    EXPECT_EQ(LoadError("Sample"),
              (root_ / "data").string() + ": the data folder of the assets is missing");
    fs::remove_all(root_);
    EXPECT_EQ(LoadError("Sample"), root_.string() + ": the assets folder is missing");
    fs::create_directories(root_ / "data");
}

TEST_F(ResourcesTest, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    test::WriteText(root_ / "data" / "Sample.json", "{}");
    // Access is taken from the folder, not the file, so even looking the file up is refused; that
    // must not be reported as a missing file.
    fs::permissions(root_ / "data", fs::perms::none);
    if (::access((root_ / "data" / "Sample.json").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with the power to read any file (root); the folder case above "
                        "covers an unreadable asset";
    const std::string error = LoadError("Sample");
    EXPECT_NE(error.find("Sample.json: data asset 'Sample' is unreadable"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace bw
