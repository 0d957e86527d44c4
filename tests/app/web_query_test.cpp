// The page's address query read as the desktop's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/WebQuery.h"

namespace bw {
namespace {

// Checks the step that turns a page's query into an argument list, and that the option parser then
// reads this list like a typed command line. QueryArguments splits the text into parts, decodes
// them and puts dashes before the names, or returns nothing and fills in an error. ParseOptions
// takes over from there, so a mistake may be caught at either stage.
TEST(WebQuery, PartsBecomeOptions) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    // A part without '=' gives one argument, while "lang=" gives two, the second empty. Names are
    // decoded as well as values: "%73eed" is "seed". A bare '+' becomes a space but "%2B" stays a
    // plus, so pluses must be replaced before the escapes are decoded.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?seed=7&autoplay&seconds=30&report",
         {"--seed", "7", "--autoplay", "--seconds", "30", "--report"}},
        {"seed=7", {"--seed", "7"}},  // without its '?'
        {"?&&autoplay&", {"--autoplay"}},
        {"?opponent=Lady%20Gaga", {"--opponent", "Lady Gaga"}},
        {"?opponent=Lady+Gaga", {"--opponent", "Lady Gaga"}},
        {"?opponent=%D0%90%d0%bd%D1%8F", {"--opponent", "\xD0\x90\xD0\xBD\xD1\x8F"}},
        {"?skill=1e%2B0", {"--skill", "1e+0"}},
        {"?screenshot=a=b.png", {"--screenshot", "a=b.png"}},  // the first '=' splits
        {"?lang=", {"--lang", ""}},
        {"?no-second-chance&frames=10", {"--no-second-chance", "--frames", "10"}},
        {"?%73eed=1", {"--seed", "1"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto args = QueryArguments(c.query, &error);
        // The assertion guards the dereference below; a refused query ends the test here with its
        // message.
        ASSERT_TRUE(args.has_value()) << c.query << ": " << error;
        EXPECT_EQ(*args, c.args) << c.query;
    }
}

TEST(WebQuery, HostileOrForbiddenTextIsRefusedWithAMessage) {
    struct Case {
        const char* query;
        const char* errorPart;
    };
    // Names are matched without dashes and by exact case, so "--seed" and "Seed" are both unknown.
    // One bad part refuses the whole query, even after a good one such as "autoplay". Broken text
    // is quoted as it was written, still encoded.
    const Case cases[] = {
        {"?data-dir=/tmp", "--data-dir cannot be used in the browser"},
        {"?headless", "--headless cannot be used in the browser"},
        {"?autoplay&headless=1", "--headless cannot be used"},
        {"?--seed=1", "names no option '--seed'"},
        {"?Seed=1", "names no option 'Seed'"},
        {"?=7", "names no option ''"},
        {"?se%zzed=1", "names no option 'se%zzed'"},
        {"?seed=%", "broken value '%'"},
        {"?seed=%4", "broken value '%4'"},
        {"?opponent=a%00b", "broken value 'a%00b'"},
        {"?a%0Ab", "names no option 'a?b'"},  // no new line reaches the console
        {"?%3Cscript%3E", "names no option '<script>'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(QueryArguments(c.query, &error).has_value()) << c.query;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.query << ": " << error;
    }
    // A long name is cut short in the message, not echoed whole.
    std::string error;
    const std::string longName(5000, 'Z');
    EXPECT_FALSE(QueryArguments("?" + longName, &error).has_value());
    // The limit covers the whole message, so 5000 letters must shrink to fewer than 200 characters
    // including the wording around them.
    EXPECT_LT(error.size(), 200u) << error;
}

TEST(WebQuery, TheQueryGivesTheSameOptionsAsTheCommandLine) {
    std::string error;
    const auto args = QueryArguments("?seed=7&autoplay&seconds=30&report&skill=0.25", &error);
    ASSERT_TRUE(args.has_value()) << error;
    const auto fromPage = ParseOptions(*args, &error);
    ASSERT_TRUE(fromPage.has_value()) << error;
    const auto fromShell = ParseOptions(
        {"--seed", "7", "--autoplay", "--seconds", "30", "--report", "--skill", "0.25"}, &error);
    ASSERT_TRUE(fromShell.has_value()) << error;
    // Fixed numbers are checked as well as the two results against each other, since both could be
    // wrong in the same way.
    EXPECT_EQ(fromPage->seed, 7u);
    EXPECT_TRUE(fromPage->seedGiven);
    EXPECT_TRUE(fromPage->autoplay);
    EXPECT_TRUE(fromPage->report);
    EXPECT_DOUBLE_EQ(*fromPage->seconds, 30.0);
    EXPECT_FLOAT_EQ(fromPage->skill, fromShell->skill);
    // This compares the optionals themselves, so one set and one empty would also fail.
    EXPECT_EQ(fromPage->seconds, fromShell->seconds);
    // A flag given a value is the option parser's to refuse, as a stray word would be.
    const auto flagged = QueryArguments("?autoplay=1", &error);
    // The query step succeeds because "autoplay" is a known name; it passes "1" on as a separate
    // argument, and ParseOptions stops at that.
    ASSERT_TRUE(flagged.has_value());
    EXPECT_FALSE(ParseOptions(*flagged, &error).has_value());
    EXPECT_NE(error.find("unknown option '1'"), std::string::npos) << error;
}

}  // namespace
}  // namespace bw
