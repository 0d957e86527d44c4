// The install tree: `cmake --install` of this build into a scratch prefix gives the binary, the
// assets it finds beside itself from any working folder, the desktop entry, the icon set and
// a man page that lists every option of --help.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// A PNG's width and height, from its header chunk; {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = test::ReadText(file);
    // The 24 bytes are an 8-byte signature, the chunk's length and type at 8 and 12, then width at
    // 16 and height at 20. The size is tested first so that the later reads stay inside the
    // string.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG stores numbers with the highest byte first: 00 00 02 1C gives 2 * 256 + 28 = 540. The
    // cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
    // bits.
    auto big = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(v);
    };
    return {big(16), big(20)};
}

// The install runs once for the whole suite and its tree is shared by the tests, so a test that
// changes the tree must put it back.
class InstallTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ =
            new fs::path(fs::temp_directory_path() / ("bw-install-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        const std::string command = std::string("'") + BW_CMAKE_COMMAND + "' --install '" +
                                    BW_BUILD_DIR + "' --prefix '" + (*root_ / "usr").string() +
                                    "' > /dev/null";
        // Only a zero status counts as installed. The result is stored here and asserted in SetUp,
        // where a failed install fails each test before its body runs.
        installed_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

    static fs::path Prefix() { return *root_ / "usr"; }
    static fs::path Game() { return Prefix() / "bin" / "brindlewick"; }
    // The installed game, started from an unrelated folder with its own data folder.
    static test::GameRun Run(const std::string& args) {
        const fs::path elsewhere = *root_ / "elsewhere";
        fs::create_directories(elsewhere);
        // -u takes BRINDLEWICK_ASSETS out of the environment, which could otherwise point the game
        // at another assets folder, and -C starts it in the unrelated one. What the game finds
        // then depends on where it is installed.
        return test::RunProgram(
            Game().string(), "-u BRINDLEWICK_ASSETS -C '" + elsewhere.string() + "'",
            "--headless --data-dir '" + (*root_ / "data").string() + "' " + args);
    }

    static inline fs::path* root_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(InstallTree, PutsTheGameItsAssetsTheEntryAndTheIconsInTheStandardPlaces) {
    EXPECT_TRUE(fs::is_regular_file(Game()));
    EXPECT_EQ(fs::status(Game()).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    for (const char* asset : {"art/sprites.json", "art/icon.svg", "data/GameData.json"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / "share/brindlewick" / asset)) << asset;

    const std::string entry = test::ReadText(Prefix() / "share/applications/brindlewick.desktop");
    // The line breaks around an entry make it match a whole line. Categories has none at its end
    // because more may follow Game, and the header has none in front because it may open the file.
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=brindlewick\n",
                             "\nIcon=brindlewick\n", "\nCategories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    const fs::path icons = Prefix() / "share/icons/hicolor";
    EXPECT_EQ(test::ReadText(icons / "scalable/apps/brindlewick.svg"),
              test::ReadText(fs::path(BW_ASSET_DIR) / "art/icon.svg"));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // A file that is no PNG gives {0, 0} and so fails here as well.
        EXPECT_EQ(PngSize(icons / folder / "apps/brindlewick.png"), std::make_pair(size, size))
            << folder;
    }
}

TEST_F(InstallTree, TheManPageListsEveryOptionOfHelp) {
    const std::string page = test::ReadText(Prefix() / "share/man/man6/brindlewick.6");
    // rfind with position 0 can match only at the very start, so this asks whether the page begins
    // with the title line.
    ASSERT_EQ(page.rfind(".TH BRINDLEWICK 6", 0), 0u) << page.substr(0, 80);
    const test::GameRun help = Run("--help");
    ASSERT_EQ(help.code, 0);
    int options = 0;
    // Matches only lines indented by exactly two spaces that start with a long option, so options
    // mentioned inside a description are not counted.
    for (size_t at = help.out.find("\n  --"); at != std::string::npos;
         at = help.out.find("\n  --", at + 1)) {
        // Skips the line break and the two spaces. From "\n  --seed N" the flag is cut at the next
        // space, comma or line end to "--seed", and is then looked up in the page as "\-\-seed".
        const size_t start = at + 3;
        const std::string flag =
            help.out.substr(start, help.out.find_first_of(" ,\n", start) - start);
        // Roff spells each hyphen \-.
        std::string roff;
        for (char c : flag)
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(roff), std::string::npos) << flag;
        ++options;
    }
    // If the layout of the help changed, the loop could find nothing and pass, so a minimum number
    // of options is required.
    EXPECT_GT(options, 10) << help.out;
    for (const char* section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH EXIT STATUS", ".SH FILES"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
}

TEST_F(InstallTree, TheInstalledGameRunsFromAnotherFolderOnItsOwnAssets) {
    const fs::path shot = *root_ / "elsewhere" / "round.png";
    const test::GameRun run =
        Run("--scene 2 --seconds 3 --seed 4 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(540, 960));

    // With one of the installed assets gone it stops on that file, not on the source tree's.
    const fs::path asset = Prefix() / "share/brindlewick/data/GameData.json";
    // The content is put back right after the run and before the checks, so the other tests see a
    // complete tree whatever the outcome.
    const std::string kept = test::ReadText(asset);
    fs::remove(asset);
    const test::GameRun broken = Run("--scene 2 --seconds 1");
    test::WriteText(asset, kept);
    EXPECT_EQ(broken.code, 2) << broken.err;
    EXPECT_NE(broken.err.find(Prefix().string()), std::string::npos) << broken.err;
}

TEST_F(InstallTree, VersionNamesTheProjectVersion) {
    const test::GameRun run = Run("--version");
    EXPECT_EQ(run.code, 0);
    // Only the beginning is compared, so further text may follow the version.
    EXPECT_EQ(run.out.rfind(std::string("brindlewick ") + BW_VERSION, 0), 0u) << run.out;
}

}  // namespace
}  // namespace bw
