// The player's files: atomic whole-file writes, setting bad files aside, and the preference
// store's persistence and recovery, in a temporary data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"

#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::ReadText;
using test::WriteText;

// Directory iteration has no defined order, so the names are sorted to compare equal to a literal
// list. Only direct children are listed, and a missing folder throws instead of giving an empty
// list.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class Storage : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for the tests inside one process.
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("bw-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can come round again, so a folder left by a run that died before TearDown
        // is cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The folder is set before Reload, so the next access to the store works from this test's
        // folder and holds nothing from the test before.
        Paths::SetDataDir(dir_);
        Prefs::Reload();
    }
    // Values held in memory are dropped before the folder goes, so they do not outlive the test
    // that set them.
    void TearDown() override {
        Prefs::Reload();
        fs::remove_all(dir_);
    }
    fs::path PrefsFile() const { return dir_ / "prefs.json"; }
    fs::path dir_;
};

// ---------------------------------------------------------------------------- AtomicFile

TEST_F(Storage, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    // The folder "nested" does not exist yet, so the write has to create the parent as well.
    const fs::path file = dir_ / "nested" / "save.json";
    // The first text is longer than the second: overwriting in place without truncating would
    // leave its tail behind and fail the read below.
    ASSERT_TRUE(AtomicFile::WriteFileAtomically(file, "first version, quite long"));
    ASSERT_TRUE(AtomicFile::WriteFileAtomically(file, "second"));
    EXPECT_EQ(AtomicFile::ReadFile(file), std::optional<std::string>("second"));
    EXPECT_EQ(Names(dir_ / "nested"), std::vector<std::string>{"save.json"});
    // The length is passed explicitly because building from a plain literal stops at the zero byte
    // and would give just "a".
    const std::string binary("a\0b\n", 4);
    ASSERT_TRUE(AtomicFile::WriteFileAtomically(file, binary));
    EXPECT_EQ(AtomicFile::ReadFile(file), std::optional<std::string>(binary));
}

TEST_F(Storage, AFailedAtomicWriteLeavesWhatWasThere) {
    // A folder standing where the file should go cannot be replaced by a rename.
    const fs::path blocked = dir_ / "blocked";
    // The child folder makes "blocked" non-empty, and its survival shows that the failed write
    // cleared nothing out of the way.
    fs::create_directories(blocked / "keep");
    EXPECT_FALSE(AtomicFile::WriteFileAtomically(blocked, "new"));
    EXPECT_TRUE(fs::is_directory(blocked / "keep"));
    // A path below a plain file has no folder to write in.
    WriteText(dir_ / "plain", "old");
    EXPECT_FALSE(AtomicFile::WriteFileAtomically(dir_ / "plain" / "child", "new"));
    EXPECT_EQ(ReadText(dir_ / "plain"), "old");
    // Neither failure may leave a temporary in the folder, so the two planted names are the whole
    // listing.
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"blocked", "plain"}));
}

TEST_F(Storage, ReadFileAnswersNoneForWhatIsNotAReadableFile) {
    EXPECT_FALSE(AtomicFile::ReadFile(dir_ / "missing").has_value());
    // A folder can be opened on some systems, yet it has no bytes to give, so it must answer none
    // like a missing file.
    EXPECT_FALSE(AtomicFile::ReadFile(dir_).has_value());
    WriteText(dir_ / "empty", "");
    // An existing empty file is a successful read of zero bytes, which callers can tell from none.
    EXPECT_EQ(AtomicFile::ReadFile(dir_ / "empty"), std::optional<std::string>(""));
}

// Each round writes the same file name with different content, sets it aside, and checks that the
// original name is free again and the content is intact under the new one.
TEST_F(Storage, SetAsideKeepsEveryBadCopyUnderANewName) {
    const fs::path file = dir_ / "SaveData.json";
    std::vector<fs::path> kept;
    for (const char* content : {"one", "two", "three"}) {
        WriteText(file, content);
        const fs::path aside = AtomicFile::SetAside(file, "corrupt");
        ASSERT_FALSE(aside.empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadText(aside), content);
        EXPECT_EQ(aside.parent_path(), dir_);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(aside.filename().string().rfind("SaveData.json.corrupt-", 0), 0u) << aside;
        kept.push_back(aside);
    }
    EXPECT_EQ(Names(dir_).size(), 3u);  // three calls within a second do not collide
    // The stamp is taken from the first copy because nothing stood in its way. Later copies made
    // in the same second need a name that differs from it.
    const std::string stamp =
        kept[0].filename().string().substr(std::string("SaveData.json.corrupt-").size());
    EXPECT_EQ(stamp.size(), 15u) << stamp;  // YYYYMMDD-HHMMSS
    EXPECT_EQ(stamp[8], '-');
    // With nothing to move, an empty path is the answer, so callers can tell that no copy was
    // made.
    EXPECT_TRUE(AtomicFile::SetAside(dir_ / "missing").empty());
}

// ---------------------------------------------------------------------------- Prefs

TEST_F(Storage, PrefsAnswerDefaultsForMissingOrOtherKinds) {
    Prefs::SetInt("count", 7);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("name", "Juno");
    // One row gives what the same key answers to each of the three getters. The defaults passed
    // below are -1, -1.0 and "fallback", so a row showing one of them means the value was not of a
    // usable kind.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Conversion goes one way: the integer 7 reads as 7.0, but the float 0.25 does not read as an
    // integer, not even rounded. Text converts to neither.
    const std::vector<Case> cases = {
        {"count", 7, 7.0f, "fallback"},
        {"volume", -1, 0.25f, "fallback"},
        {"name", -1, -1.0f, "Juno"},
        {"missing", -1, -1.0f, "fallback"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(Prefs::GetString(c.key, "fallback"), c.asString) << c.key;
    }
    // Without a default argument, a missing key reads as zero or as empty text.
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_TRUE(Prefs::HasKey("count"));
    EXPECT_FALSE(Prefs::HasKey("missing"));
}

TEST_F(Storage, PrefsPersistAcrossAReloadAsAFlatJsonObject) {
    Prefs::SetInt("Money", 1250);
    Prefs::SetInt("Negative", -3);
    Prefs::SetFloat("Pitch", 0.1f);
    Prefs::SetString("Player", "Rosa Quill");
    Prefs::SetString("Unicode", "Привет 8");
    Prefs::SetInt("Money", 1300);  // every change is written at once, no flush needed

    // The file is parsed before any Reload, so what it holds was put there by the setters
    // themselves.
    const auto file = nlohmann::json::parse(ReadText(PrefsFile()));
    ASSERT_TRUE(file.is_object());
    EXPECT_TRUE(file["Money"].is_number_integer());
    EXPECT_EQ(file["Money"], 1300);
    EXPECT_TRUE(file["Pitch"].is_number_float());
    EXPECT_TRUE(file["Player"].is_string());
    EXPECT_NE(ReadText(PrefsFile()).find("0.1"), std::string::npos);

    // Dropping the values in memory forces the reads below to come from the file.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Money"), 1300);
    EXPECT_EQ(Prefs::GetInt("Negative"), -3);
    // Exact comparison is fair here: the nearest double to 0.1 and the widened float both narrow
    // back to the same float.
    EXPECT_EQ(Prefs::GetFloat("Pitch"), 0.1f);  // exactly the float that was set
    EXPECT_EQ(Prefs::GetString("Player"), "Rosa Quill");
    EXPECT_EQ(Prefs::GetString("Unicode"), "Привет 8");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"prefs.json"});
}

TEST_F(Storage, PrefsDeletionsPersist) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    // Deleting a key that does not exist must neither fail nor disturb the others.
    Prefs::DeleteKey("never-there");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::DeleteAll();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // Clearing everything leaves a file with an empty object, not a missing file, so the deletion
    // itself is on disk.
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile())), nlohmann::json::object());
}

TEST_F(Storage, PrefsFollowTheDataFolder) {
    Prefs::SetInt("here", 1);
    // This folder is not created here. The first write after the switch has to make it.
    const fs::path other = dir_ / "other";
    Paths::SetDataDir(other);
    // Each change of folder is followed by Reload, which lets go of the values held for the old
    // one.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("here"));
    Prefs::SetInt("there", 2);
    EXPECT_TRUE(fs::exists(other / "prefs.json"));
    Paths::SetDataDir(dir_);
    Prefs::Reload();
    // Coming back finds the first file unchanged, so the write made in between went to the other
    // folder alone.
    EXPECT_EQ(Prefs::GetInt("here"), 1);
    EXPECT_FALSE(Prefs::HasKey("there"));
}

TEST_F(Storage, UnusablePrefsFilesAreSetAsideWithOneWarning) {
    // The first three do not parse as JSON. The array and the number do parse, but are not an
    // object of keys, and are treated the same way.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", R"({"Money": 12, "Play)"},
        {"garbage", "\xff\xfe garbage"},
        {"an array", "[1, 2]"},
        {"a number", "42"},
    };
    for (const auto& [what, bytes] : cases) {
        // The round before leaves two files, a fresh one and a bad copy. Names returns a finished
        // list, so removing files while walking it is sound.
        for (const auto& name : Names(dir_))
            fs::remove(dir_ / name);
        WriteText(PrefsFile(), bytes);
        // Reload does not read the file yet; the first GetInt does. That is why the capture can be
        // opened after it and still see the warning.
        Prefs::Reload();
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("Money", -1), -1) << what;
        // Log lines are counted by their line breaks, so one break means one warning.
        EXPECT_EQ(log.Count("\n"), 1) << what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("prefs.json.bad-")) << what;
        std::vector<std::string> names = Names(dir_);
        ASSERT_EQ(names.size(), 1u) << what;
        EXPECT_EQ(names[0].rfind("prefs.json.bad-", 0), 0u) << what;
        // The copy must hold the very bytes found, including those that are not valid text, so
        // that nothing of the player's data is lost.
        EXPECT_EQ(ReadText(dir_ / names[0]), bytes) << what;

        Prefs::SetInt("Money", 5);  // the game goes on and writes a fresh file
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("Money"), 5) << what;
        // Two names are the fresh file and the copy set aside: the new write must not touch the
        // copy.
        EXPECT_EQ(Names(dir_).size(), 2u) << what;
    }
}

TEST_F(Storage, PrefsKeepNumbersAndTextAndDropTheRest) {
    // No Reload is needed after planting the file, since SetUp left the store unread and the first
    // getter below loads it.
    WriteText(PrefsFile(),
              R"({"Money": 40, "Ratio": 1.5, "Name": "Tobi", "List": [1], "Nothing": null,
                  "Flag": true, "Huge": 99999999999})");
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Money"), 40);
    EXPECT_EQ(Prefs::GetFloat("Ratio"), 1.5f);
    EXPECT_EQ(Prefs::GetString("Name"), "Tobi");
    EXPECT_FALSE(Prefs::HasKey("List"));
    EXPECT_FALSE(Prefs::HasKey("Nothing"));
    EXPECT_FALSE(Prefs::HasKey("Flag"));
    EXPECT_EQ(Prefs::GetInt("Huge", -1), -1);  // beyond an int: the default, said once
    EXPECT_EQ(Prefs::GetInt("Huge", -1), -1);
    // One line covers the three dropped entries (List, Nothing and Flag) together, the other is
    // for Huge. Huge is a number, so it is kept and complained about only when read as an int.
    EXPECT_EQ(log.Count("\n"), 2) << log.Text();
    EXPECT_TRUE(log.Contains("ignored 3"));
    EXPECT_TRUE(log.Contains("'Huge' holds 99999999999"));
}

// JSON has no spelling for NaN or infinity. A refused value must leave the earlier 2.0 in place,
// both in memory and, as the Reload shows, in the file.
TEST_F(Storage, PrefsRefuseValuesJsonCannotHold) {
    Prefs::SetFloat("x", 2.0f);
    LogCapture log;
    Prefs::SetFloat("x", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("x", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count("non-finite"), 2);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetFloat("x"), 2.0f);
}

// ---------------------------------------------------------------------------- files kept as they
// are

TEST_F(Storage, ReadsTellAMissingFileFromOneThatCannotBeRead) {
    using Status = AtomicFile::ReadResult::Status;
    // The entries below cover a plain file, a folder, a link to nothing, and two links that point
    // at each other. A link can be created without its target existing.
    WriteText(dir_ / "plain", "text");
    fs::create_directories(dir_ / "folder");
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
    fs::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
    fs::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
    struct Case {
        const char* name;
        Status status;
    };
    const std::vector<Case> cases = {
        {"plain", Status::Ok},          {"missing", Status::Missing},
        {"dangling", Status::Missing},  // the next write creates its target
        {"folder", Status::Unreadable}, {"loop-a", Status::Unreadable},
    };
    for (const Case& c : cases) {
        const AtomicFile::ReadResult read = AtomicFile::ReadWhole(dir_ / c.name);
        EXPECT_EQ(read.status, c.status) << c.name;
        // A reason is given exactly when the status is Unreadable; a missing file is an ordinary
        // answer that needs none.
        EXPECT_EQ(read.reason.empty(), c.status != Status::Unreadable) << c.name << read.reason;
    }
    EXPECT_EQ(AtomicFile::ReadWhole(dir_ / "plain").bytes, "text");
}

TEST_F(Storage, ARewriteKeepsTheFilesPermissions) {
    const fs::path file = dir_ / "SaveData.json";
    // An atomic write puts a new file in the old one's place, and a new file takes its mode from
    // its creator and the umask. With umask 022, for example, 0664 can come out only if the old
    // mode is applied explicitly.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
        WriteText(file, "old");
        fs::permissions(file, mode);
        ASSERT_TRUE(AtomicFile::WriteFileAtomically(file, "new"));
        // The mask drops the bits above the owner, group and other permissions before comparing.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode)
            << std::oct << static_cast<int>(mode);
        EXPECT_EQ(ReadText(file), "new");
    }
}

TEST_F(Storage, ALinkedFileIsWrittenThroughItsLink) {
    // The player keeps the real file elsewhere (a synced folder) and links it in.
    const fs::path elsewhere = dir_ / "synced";
    fs::create_directories(elsewhere);
    WriteText(elsewhere / "real.json", R"({"Money": 1})");
    // A relative target is resolved from the folder holding the link, not from the working
    // directory, so the store has to follow it the same way.
    fs::create_symlink(fs::path("synced") / "real.json", PrefsFile());  // relative link
    EXPECT_EQ(Prefs::GetInt("Money"), 1);
    Prefs::SetInt("Money", 2);
    // Renaming a temporary onto the link's own path would turn it into a plain file and cut it off
    // from the synced one.
    ASSERT_TRUE(fs::is_symlink(PrefsFile()));
    EXPECT_EQ(nlohmann::json::parse(ReadText(elsewhere / "real.json"))["Money"], 2);
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"real.json"});  // no temporary left
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"prefs.json", "synced"}));

    // A bad target is set aside beside itself; the link stays for the fresh file.
    WriteText(elsewhere / "real.json", "not json");
    // The store still holds 2 from the write above, so it must be reloaded to notice the damaged
    // target.
    Prefs::Reload();
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Money", -1), -1);
    EXPECT_TRUE(log.Contains("real.json.bad-")) << log.Text();
    Prefs::SetInt("Money", 3);
    ASSERT_TRUE(fs::is_symlink(PrefsFile()));
    EXPECT_EQ(nlohmann::json::parse(ReadText(elsewhere / "real.json"))["Money"], 3);
    // The two names are the fresh real.json and the bad copy, both in the target's folder.
    EXPECT_EQ(Names(elsewhere).size(), 2u);
}

TEST_F(Storage, AnUnreadablePrefsFileIsLeftInPlaceAndNotWrittenOver) {
    // Each plant function puts an obstacle at the path of the preference file. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*plant)(const fs::path& file);
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a loop of links",
         [](const fs::path& file) {
             // The preference file points to "other" and "other" points back, so following the
             // link never arrives at a file.
             fs::create_symlink(file.parent_path() / "other", file);
             fs::create_symlink(file, file.parent_path() / "other");
         }},
        {"no permission",
         [](const fs::path& file) {
             WriteText(file, R"({"Money": 7})");
             fs::permissions(file, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        // Permission bits do not stop root from reading, so this case would fail for a reason that
        // has nothing to do with the store.
        if (std::string(c.what) == "no permission" && ::geteuid() == 0) {
            std::cout << "[ note ] 'no permission' not tried: root reads every file\n";
            continue;
        }
        // The whole folder is rebuilt for each case, because the obstacles differ in kind and one
        // of them is a folder with content.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.plant(PrefsFile());
        // The listing is taken before the store first looks at the file, so a moved file, a new
        // one or a leftover temporary shows up in the comparison below.
        const std::vector<std::string> before = Names(dir_);
        Prefs::Reload();
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("Money", -1), -1) << c.what;
        EXPECT_EQ(log.Count("\n"), 1) << c.what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("cannot be read")) << c.what;
        EXPECT_TRUE(log.Contains("left as it is")) << c.what;
        // The game goes on with its changes in memory; the file is neither moved nor replaced.
        Prefs::SetInt("Money", 5);
        // Clearing everything is a change too, and must not be taken as leave to replace the
        // unreadable file.
        Prefs::DeleteAll();
        Prefs::SetInt("Money", 6);
        EXPECT_EQ(Prefs::GetInt("Money"), 6) << c.what;
        EXPECT_EQ(Names(dir_), before) << c.what;
        std::error_code ec;  // lets TearDown remove the file again
        // The error code form does not throw. That matters for the loop of links, where no file
        // can be reached to change.
        fs::permissions(PrefsFile(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

TEST_F(Storage, StaleTemporariesOfOurWritesAreRemovedAndNothingElse) {
    for (const char* name : {"prefs.json.tmp-123", "SaveData.json.tmp-9", "combo.json.tmp-77"})
        WriteText(dir_ / name, "half a file");
    // Each name misses the pattern in one way: no digits after the dash, a letter among them, no
    // dot before "tmp", or nothing before the suffix. The dir and link entries do match by name
    // and are spared because they are not regular files.
    const std::vector<std::string> kept = {
        "SaveData.json", "dir.tmp-5",   "link.tmp-6", "notes.tmp-", "notes.tmp-12a",
        "prefs.json",    "prefs.tmp-x", "tmp-4",      ".tmp-3",
    };
    for (const std::string& name : kept)
        if (name != "dir.tmp-5" && name != "link.tmp-6") WriteText(dir_ / name, "keep");
    fs::create_directories(dir_ / "dir.tmp-5");
    // The link leads to a regular file, so a check that followed links would take it for a stale
    // temporary and remove it.
    fs::create_symlink(dir_ / "prefs.json", dir_ / "link.tmp-6");
    fs::create_directories(dir_ / "sub");
    WriteText(dir_ / "sub" / "prefs.json.tmp-8", "not in the data folder itself");

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir_), 3);
    // Names returns a sorted list, so the extra folder is added and the expectation sorted the
    // same way.
    std::vector<std::string> expected = kept;
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir_), expected);
    EXPECT_TRUE(fs::exists(dir_ / "sub" / "prefs.json.tmp-8"));
    // A folder that does not exist counts as nothing removed, not as an error.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir_ / "missing"), 0);
}

// ---------------------------------------------------------------------------- stored ranges

TEST_F(Storage, AStoredCounterOutsideItsRangeIsClampedWithOneWarning) {
    // The numbers go wrong at different widths: 2147483647 fits an int but not the range,
    // 99999999999 needs 64 bits, and 18446744073709551615 fits only unsigned 64 bits. Read as
    // signed, that last one would become -1 and be clamped to 0 instead of 1000.
    WriteText(PrefsFile(), R"({"inside": 40, "low": -3, "intMax": 2147483647,
        "huge": 99999999999, "hugeNegative": -99999999999, "unsigned": 18446744073709551615,
        "fraction": 2.5, "text": "12"})");
    const Prefs::IntRange range{0, 1000};
    struct Case {
        const char* key;
        int expected;
        bool warned;
    };
    // The default -1 lies outside 0..1000 and still comes back as it is: the range applies to
    // stored values, not to the default.
    const std::vector<Case> cases = {
        {"inside", 40, false},   {"low", 0, true},          {"intMax", 1000, true},
        {"huge", 1000, true},    {"hugeNegative", 0, true}, {"unsigned", 1000, true},
        {"fraction", -1, false},  // not an integer: the default, as without a range
        {"text", -1, false},     {"missing", -1, false},
    };
    for (const Case& c : cases) {
        // A capture for each key keeps the warnings of one case from counting in the next.
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt(c.key, -1, range), c.expected) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key, -1, range), c.expected) << c.key;  // said only once
        EXPECT_EQ(log.Count("\n"), c.warned ? 1 : 0) << c.key << "\n" << log.Text();
        if (c.warned) {
            EXPECT_TRUE(log.Contains("'" + std::string(c.key) + "'")) << log.Text();
            EXPECT_TRUE(log.Contains("outside 0..1000")) << log.Text();
        }
    }
    // The clamped value is what every later read sees; the file is rewritten only by a change.
    EXPECT_EQ(Prefs::GetInt("huge"), 1000);
    // Reading clamps in memory alone, so the file still shows the number it was planted with.
    EXPECT_NE(ReadText(PrefsFile()).find("99999999999"), std::string::npos);
    // Changing one key writes the whole store, which carries the clamped 1000 for "huge" to disk
    // along with it.
    Prefs::SetInt("inside", 41);
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile()))["huge"], 1000);
}

TEST_F(Storage, AStoredNumberBeyondAFloatReadsAsTheDefault) {
    // Both large values are ordinary doubles, but a float ends near 3.4e38, so narrowing them
    // would give an infinity. The entry "tiny" is far below zero, not close to it.
    WriteText(PrefsFile(), R"({"volume": 1e300, "tiny": -1e300, "fine": 0.5})");
    LogCapture log;
    EXPECT_EQ(Prefs::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(Prefs::GetFloat("tiny", 0.75f), 0.75f);
    EXPECT_EQ(Prefs::GetFloat("fine", 0.75f), 0.5f);
    EXPECT_EQ(log.Count("beyond a float"), 2) << log.Text();
}

TEST_F(Storage, WithoutADataFolderPrefsLiveInMemory) {
    // An empty path means there is no data folder. Reload then drops what was held for the old
    // one.
    Paths::SetDataDir({});
    Prefs::Reload();
    EXPECT_TRUE(Prefs::FilePath().empty());
    Prefs::SetInt("Money", 3);
    EXPECT_EQ(Prefs::GetInt("Money"), 3);
    // The former folder stays empty, so the value was not written to the old location either.
    EXPECT_TRUE(Names(dir_).empty());
    // The folder is set again before TearDown reloads the store.
    Paths::SetDataDir(dir_);
}

}  // namespace
}  // namespace bw
