// The local event log: one JSON line per event, rotation at its size, deletion, and a disk
// that refuses the writes losing events with one warning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Runs LocalAnalyticsSink against a fresh temporary folder per test and reads back what reached
// the disk. Events go in through Record, Flush pushes them out, and Lines parses the resulting
// file, so a check on the file has to come after a flush or the sink's destruction. The sink's own
// written and dropped counts are compared with the files' contents.
class EventLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bw-events-XXXXXX").string();
        // mkdtemp overwrites the X's in place, which is why pattern is a mutable string and is
        // copied to dir_ only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Parsing throws on a malformed or blank line, so a torn record fails the test by itself.
    static std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> out;
        std::istringstream in(test::ReadText(file));
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }

    static void Event(AnalyticsSink& sink, int n) {
        const std::string value = std::to_string(n);
        const AnalyticsParam p{"N", value};
        sink.Record("analytics", "tick", {&p, 1});
    }

    fs::path dir_;
};

TEST_F(EventLogTest, EachEventIsOneJsonLineWithTimeKindNameAndParameters) {
    LocalAnalyticsSink sink(dir_);
    // The accent, quotes and trailing backslash must survive JSON escaping and parsing unchanged.
    const AnalyticsParam two[] = {{"Current_Character", "Zoë \"Z\"\\"},
                                  {"Addition_to_Start_Likes", "5"}};
    sink.Record("analytics", "character_upgrade", two);
    sink.Record("social", "Restart", {});
    sink.Flush();

    const auto lines = Lines(sink.LogFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "analytics");
    EXPECT_EQ(lines[0]["name"], "character_upgrade");
    EXPECT_EQ(lines[0]["params"]["Current_Character"], "Zoë \"Z\"\\");
    EXPECT_EQ(lines[0]["params"]["Addition_to_Start_Likes"], "5");
    const std::string time = lines[0]["time"];
    EXPECT_EQ(time.size(), 24u) << time;  // 2026-01-31T12:00:00.250Z
    EXPECT_EQ(time.back(), 'Z');
    EXPECT_EQ(lines[1]["kind"], "social");
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(sink.Counts().written, 2);
    EXPECT_EQ(sink.Counts().dropped, 0);
}

TEST_F(EventLogTest, AppendsToTheLogOfAnEarlierRun) {
    {
        LocalAnalyticsSink first(dir_);
        Event(first, 1);
    }  // the destructor writes what is pending
    LocalAnalyticsSink second(dir_);
    Event(second, 2);
    second.Flush();
    const auto lines = Lines(second.LogFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["N"], "1");
    EXPECT_EQ(lines[1]["params"]["N"], "2");
}

TEST_F(EventLogTest, RotatesAtItsSizeKeepingOneOlderFile) {
    const uintmax_t max = 400;
    LocalAnalyticsSink sink(dir_, max);
    const int total = 40;  // several rotations' worth
    for (int i = 0; i < total; ++i)
        Event(sink, i);
    sink.Flush();

    ASSERT_TRUE(fs::exists(sink.OldLogFile()));
    EXPECT_LE(fs::file_size(sink.LogFile()), max);
    EXPECT_LE(fs::file_size(sink.OldLogFile()), max);
    // The old file may fall short of the limit by less than 100 bytes, the room for one line that
    // no longer fitted.
    EXPECT_GT(fs::file_size(sink.OldLogFile()) + 100, max) << "rotated well before the size";
    // The two files hold the newest events, older file first, without a gap.
    std::vector<nlohmann::json> all = Lines(sink.OldLogFile());
    for (auto& line : Lines(sink.LogFile()))
        all.push_back(line);
    ASSERT_FALSE(all.empty());
    // How many events survive depends on the line length, so the first number is taken from the
    // file and only the sequence after it is fixed.
    const int first = std::stoi(all.front()["params"]["N"].get<std::string>());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]["params"]["N"], std::to_string(first + static_cast<int>(i)));
    EXPECT_EQ(all.back()["params"]["N"], std::to_string(total - 1));
    // Events lost to rotation still count as written: two files of 400 bytes cannot hold 40 lines
    // that each carry a 24-character time.
    EXPECT_EQ(sink.Counts().written, total);
}

TEST_F(EventLogTest, DeleteLogRemovesBothFiles) {
    LocalAnalyticsSink sink(dir_, 200);
    for (int i = 0; i < 10; ++i)
        Event(sink, i);
    sink.Flush();
    // Without a rotated file here, the check that deletion removes it would prove nothing.
    ASSERT_TRUE(fs::exists(sink.OldLogFile()));
    sink.DeleteLog();
    EXPECT_FALSE(fs::exists(sink.LogFile()));
    EXPECT_FALSE(fs::exists(sink.OldLogFile()));
    // The same sink must start a new log after deletion, holding this event alone.
    Event(sink, 99);
    sink.Flush();
    const auto lines = Lines(sink.LogFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["N"], "99");
}

// What stands where the log should be: the writes all fail, the events are counted as lost,
// one warning tells so however many follow, and recording never throws or blocks.
struct Refusal {
    const char* what;
    void (*plant)(const fs::path& log);
};

TEST_F(EventLogTest, AnUnwritableLogLosesEventsWithOneWarning) {
    const Refusal cases[] = {
        {"a full disk", [](const fs::path& log) { fs::create_symlink("/dev/full", log); }},
        {"a folder in the log's place", [](const fs::path& log) { fs::create_directory(log); }},
        {"a data folder that is gone",
         [](const fs::path& log) { fs::remove_all(log.parent_path()); }},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended by removing the folder, so it is made again here.
        fs::create_directories(dir_);
        // Declared outside the sink's scope so that it also catches anything logged by the
        // destructor, and anew per case so that the count starts at zero.
        LogCapture log;
        {
            LocalAnalyticsSink sink(dir_);
            // The obstacle can go in after construction because the sink creates no file before
            // its first event.
            c.plant(sink.LogFile());
            for (int i = 0; i < 5; ++i)
                Event(sink, i);
            sink.Flush();
            // A second batch after a failed flush shows that later losses are still counted, 5 + 5
            // = 10, without a second warning.
            for (int i = 0; i < 5; ++i)
                Event(sink, i);
            sink.Flush();
            EXPECT_EQ(sink.Counts().written, 0);
            EXPECT_EQ(sink.Counts().dropped, 10);
        }
        EXPECT_EQ(log.Count("cannot write the event log"), 1) << log.Text();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

TEST_F(EventLogTest, NothingIsWrittenUntilAnEventArrives) {
    {
        LocalAnalyticsSink sink(dir_);
        sink.Flush();
        EXPECT_EQ(sink.Counts().written, 0);
    }
    // Checked after the sink is destroyed, so its closing write must not create an empty file
    // either.
    EXPECT_FALSE(fs::exists(dir_ / LocalAnalyticsSink::kFileName));
}

}  // namespace
}  // namespace bw
