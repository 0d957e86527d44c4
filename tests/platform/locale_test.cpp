// The phrase tables: what the reader accepts and refuses, tokens and plural forms, the
// English fallback, the language list and the start-up choice of language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"
#include "platform/storage/Prefs.h"

#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Parses a table that the test expects to be good. The check is an EXPECT because ASSERT needs a
// function returning void; on failure the reader's message is reported and an empty table lets the
// test go on.
PhraseTable Table(const std::string& json) {
    std::string error;
    std::optional<PhraseTable> t = PhraseTable::Parse(json, "test.json", &error);
    EXPECT_TRUE(t) << error;
    return t ? *t : PhraseTable{};
}

// The three tables are uneven on purpose: Russian lacks the greeting, the list of lines and the
// picture, and Spanish has a single phrase, so the fallback to English has something to do.
const char* kEnglish = R"({"code":"en","name":"English","phrases":{
  "UIText/On":"ON",
  "UIText/Hello":"Hello, {who}!",
  "UIText/Likes":"{n} {n|like|likes}",
  "Characters/Rory/MyGoodReplicas":["Nice 8","Great"],
  "Sprites/0":"praise_1"}})";
const char* kRussian = R"({"code":"ru","name":"Русский","phrases":{
  "UIText/On":"ВКЛ",
  "UIText/Likes":"{n} {n|лайк|лайка|лайков}"}})";
const char* kSpanish = R"({"code":"es","name":"Español","phrases":{"UIText/On":"SÍ"}})";

// Each test gets its own data folder for the "Language" preference and a clean package.
class Locale : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder;
        // removing the folder first clears what an earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("bw-locale-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Paths::SetDataDir(dir_);
        // Has to follow SetDataDir, so that the preferences are read from the emptied folder and
        // not carried over from the test before.
        Prefs::Reload();
        Localization::Reset();
        // The start-up choice depends on these variables, so the machine's own language must not
        // leak into the results.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // The value is copied before the variable is unset, as the pointer from getenv need
            // not stay valid afterwards.
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        Localization::Reset();
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(dir_);
    }
    void LoadThree() {
        // Added out of order: the list still reads English, Russian, Spanish.
        Localization::AddTable(Table(kSpanish));
        Localization::AddTable(Table(kRussian));
        Localization::AddTable(Table(kEnglish));
    }
    fs::path dir_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(Locale, ReadsTextsAndListsOfLines) {
    const PhraseTable t = Table(kEnglish);
    EXPECT_EQ(t.code, "en");
    EXPECT_EQ(t.name, "English");
    // Asserted and not merely expected, because the next line dereferences the pointer.
    ASSERT_NE(t.Find("UIText/On"), nullptr);
    EXPECT_EQ(t.Find("UIText/On")->text, "ON");
    const Phrase* lines = t.Find("Characters/Rory/MyGoodReplicas");
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isList);
    EXPECT_EQ(lines->Joined(), "Nice 8\nGreat");
    EXPECT_EQ(t.Find("UIText/Missing"), nullptr);
}

TEST_F(Locale, RefusesMalformedTablesWithAMessageNamingFileAndPlace) {
    struct Case {
        std::string bytes;
        const char* message;
    };
    // One byte over the limit and nothing but spaces, so it is not valid JSON either. Expecting
    // the size message shows that the size is checked before parsing.
    const std::string big(PhraseTable::kMaxFileBytes + 1, ' ');
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"code\":", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {"{\"code\":\"en\",\"name\":\"E\",\"phrases\":{\"a\":\"\xff\xfe\"}}", "not UTF-8"},
        {R"({"name":"E","phrases":{}})", "no text \"code\""},
        {R"({"code":"EN","name":"E","phrases":{}})", "not a language code"},
        {R"({"code":"e","name":"E","phrases":{}})", "not a language code"},
        {R"({"code":"en-gb","name":"E","phrases":{}})", "not a language code"},
        {R"({"code":"en","phrases":{}})", "no text \"name\""},
        {R"({"code":"en","name":"","phrases":{}})", "no text \"name\""},
        {R"({"code":"en","name":"E"})", "no \"phrases\" object"},
        {R"({"code":"en","name":"E","phrases":[]})", "no \"phrases\" object"},
        {R"({"code":"en","name":"E","phrases":{"UIText/On":1}})",
         "neither text nor a list of lines, at \"UIText/On\""},
        {R"({"code":"en","name":"E","phrases":{"L":["a",2]}})", "something not text, at \"L\""},
        {R"({"code":"en","name":"E","phrases":{"T":"a\u0007b"}})", "control characters, at \"T\""},
        {R"({"code":"en","name":"E","phrases":{"":"x"}})", "malformed"},
        {R"({"code":"en","name":"E","phrases":{"UIText/":"x"}})", "malformed"},
        {R"({"code":"en","name":"E","phrases":{"n":1e999}})", "not valid JSON"},
        {big, "larger than a phrase table"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The file name is only a label for the message, since Parse gets the bytes themselves.
        // The excerpt is cut to 80 characters to keep the oversized case from flooding the output.
        EXPECT_FALSE(PhraseTable::Parse(c.bytes, "locale/xx.json", &error))
            << c.bytes.substr(0, 80);
        EXPECT_NE(error.find("locale/xx.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.bytes.substr(0, 80) << " -> " << error;
    }
}

TEST_F(Locale, TokensArePlacedAndUnknownOnesKeptAsWritten) {
    struct Case {
        const char* text;
        Localization::Tokens tokens;
        const char* expected;
    };
    // A token set here applies to later Format calls that do not pass one of the same name.
    Localization::SetToken("BOSS_NAME", "Grimsby");
    // Text that cannot be resolved comes through unchanged: an unknown name, empty braces, or a
    // brace that is not closed, even when a token has that name.
    const Case cases[] = {
        {"Hello, {who}!", {{"who", "Rory"}}, "Hello, Rory!"},
        {"I beat {BOSS_NAME}", {}, "I beat Grimsby"},
        {"I beat {BOSS_NAME}", {{"BOSS_NAME", "Luna"}}, "I beat Luna"},  // the call's value wins
        {"Reward in {0}", {}, "Reward in {0}"},
        {"{a}{b}", {{"a", "1"}, {"b", "2"}}, "12"},
        {"no close {brace", {{"brace", "x"}}, "no close {brace"},
        {"{}", {}, "{}"},
        {"<sprite=0>\nSlow", {}, "<sprite=0>\nSlow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::Format(c.text, "en", c.tokens), c.expected) << c.text;
}

TEST_F(Locale, PluralFormsFollowEachLanguagesRule) {
    struct Case {
        const char* code;
        long long n;
        const char* expected;
    };
    // Russian picks by the last digits: 1 takes the first form, 2 to 4 the second, the rest the
    // third, but 11 to 14 take the third. So 21 gives "лайк", while 111 ends in 11 and gives
    // "лайков". The sign is ignored, as -1 shows.
    const Case cases[] = {
        {"ru", 1, "1 лайк"},     {"ru", 21, "21 лайк"},     {"ru", 101, "101 лайк"},
        {"ru", 11, "11 лайков"}, {"ru", 111, "111 лайков"}, {"ru", 2, "2 лайка"},
        {"ru", 4, "4 лайка"},    {"ru", 22, "22 лайка"},    {"ru", 12, "12 лайков"},
        {"ru", 14, "14 лайков"}, {"ru", 5, "5 лайков"},     {"ru", 0, "0 лайков"},
        {"ru", 25, "25 лайков"}, {"ru", -1, "-1 лайк"},
    };
    for (const Case& c : cases) {
        // The number travels as token text, so Format has to read it back before it can pick a
        // plural form.
        const std::string n = std::to_string(c.n);
        EXPECT_EQ(Localization::Format("{n} {n|лайк|лайка|лайков}", c.code, {{"n", n}}),
                  c.expected);
    }
    // Here only 1 itself is singular: Spanish 21 takes the second form, where Russian 21 would
    // take the first.
    const Case latin[] = {{"en", 1, "1 like"},
                          {"en", 0, "0 likes"},
                          {"en", 2, "2 likes"},
                          {"es", 1, "1 like"},
                          {"es", 21, "21 likes"}};
    for (const Case& c : latin) {
        const std::string n = std::to_string(c.n);
        EXPECT_EQ(Localization::Format("{n} {n|like|likes}", c.code, {{"n", n}}), c.expected);
    }
    // A Russian text written with two forms uses its last one for "few" and "many".
    EXPECT_EQ(Localization::Format("{n|one|other}", "ru", {{"n", "3"}}), "other");
    // Without a number the plural stays as written, so the gap shows.
    EXPECT_EQ(Localization::Format("{n|one|other}", "en", {{"n", "many"}}), "{n|one|other}");
    EXPECT_EQ(Localization::Format("{n|one|other}", "en"), "{n|one|other}");
}

TEST_F(Locale, MissingPhraseFallsBackToEnglishAndLogsOncePerPhrase) {
    LoadThree();
    ASSERT_TRUE(Localization::SetCurrent("ru", false));
    // Starts after the language is chosen, so the counts below cover only the translations.
    LogCapture log;
    EXPECT_EQ(Localization::Translate("UIText/On"), "ВКЛ");
    EXPECT_EQ(Localization::Translate("UIText/Hello", {{"who", "Rory"}}), "Hello, Rory!");
    EXPECT_EQ(Localization::Translate("UIText/Hello", {{"who", "Bea"}}), "Hello, Bea!");
    // Two calls with different tokens still give one line: the record of what was logged goes by
    // phrase, not by the finished text.
    EXPECT_EQ(log.Count("'ru' has no phrase 'UIText/Hello'"), 1);
    // The English text's plural follows the English rule, not the Russian one.
    EXPECT_EQ(Localization::Translate("UIText/Likes", {{"n", "2"}}), "2 лайка");
    // The list and the picture are absent from the Russian table as well, so these lines show that
    // the fallback covers all three kinds of lookup.
    EXPECT_EQ(Localization::TranslateLines("Characters/Rory/MyGoodReplicas"), "Nice 8\nGreat");
    EXPECT_EQ(Localization::TranslatePicture("Sprites/0"), "praise_1");
    // Nowhere at all: the path itself, logged once too.
    EXPECT_EQ(Localization::Translate("UIText/Nowhere"), "UIText/Nowhere");
    EXPECT_EQ(Localization::Translate("UIText/Nowhere"), "UIText/Nowhere");
    EXPECT_EQ(log.Count("no language has the phrase 'UIText/Nowhere'"), 1);
    // A missing picture yields an empty string and not its path, unlike a missing text, so a
    // caller can test for emptiness.
    EXPECT_EQ(Localization::TranslatePicture("Sprites/9"), "");
}

TEST_F(Locale, LanguagesInOrderAndChangesAnnouncedOncePerChange) {
    LoadThree();
    std::vector<std::string> codes;
    for (const PhraseTable& t : Localization::Languages())
        codes.push_back(t.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "es"}));
    int changes = 0;
    // Subscribed after the tables are loaded, so the counter sees only the switches made below.
    Localization::OnLanguageChanged().Subscribe([&] { ++changes; });
    EXPECT_TRUE(Localization::SetCurrent("Español"));  // by name
    EXPECT_EQ(Localization::CurrentCode(), "es");
    EXPECT_EQ(Localization::CurrentName(), "Español");
    // Choosing the current language succeeds but announces nothing; a true result therefore does
    // not mean that something changed.
    EXPECT_TRUE(Localization::SetCurrent("es"));  // the same: nothing to announce
    EXPECT_EQ(changes, 1);
    // An unknown language is refused and leaves the current one, the stored one and the change
    // count as they were.
    EXPECT_FALSE(Localization::SetCurrent("de"));
    EXPECT_EQ(Localization::CurrentCode(), "es");
    EXPECT_EQ(changes, 1);
    // The code is stored even though the language was chosen by its name.
    EXPECT_EQ(Prefs::GetString(Localization::KEY_LANGUAGE), "es");
}

TEST_F(Locale, LocaleNamesGiveLanguageCodes) {
    // The code is the part before "_", "-", "." or "@", in lower case. "EN_us" becomes "en";
    // "C.UTF-8" is cut to "C", which names no language and gives an empty string, as does a single
    // letter.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"es_ES@euro", "es"},
        {"en", "en"},
        {"EN_us", "en"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"C.UTF-8", ""},
        {"x", ""},
        {"pt-BR", "pt"},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(Localization::CodeFromLocale(locale), code) << locale;
}

// One launch after another is played in the same process, and each step builds on the variables
// and the preference left by the one before, so the order of the blocks matters.
TEST_F(Locale, StartUpTakesRequestThenStoredThenSystemThenEnglish) {
    LoadThree();
    ::setenv("LANG", "es_ES.UTF-8", 1);
    Localization::SelectAtStartup();
    EXPECT_EQ(Localization::CurrentCode(), "es");
    // The system's choice is not stored: the next launch asks the system again.
    EXPECT_FALSE(Prefs::HasKey(Localization::KEY_LANGUAGE));

    ::setenv("LC_ALL", "de_DE.UTF-8", 1);  // no German table: English
    // LANG still names Spanish here, yet the result is English: LC_ALL takes precedence, and a
    // language without a table does not send the search on to the next variable.
    Localization::SelectAtStartup();
    EXPECT_EQ(Localization::CurrentCode(), "en");

    Localization::SelectAtStartup("ru");  // a request is taken and remembered
    EXPECT_EQ(Localization::CurrentCode(), "ru");
    EXPECT_EQ(Prefs::GetString(Localization::KEY_LANGUAGE), "ru");
    ::setenv("LC_ALL", "es_ES.UTF-8", 1);
    Localization::SelectAtStartup();
    EXPECT_EQ(Localization::CurrentCode(), "ru");  // the stored choice beats the system

    // A stored language without a table (an old or edited preference) is not taken.
    Prefs::SetString(Localization::KEY_LANGUAGE, "de");
    // The stored "de" is passed over and the choice moves on to the system, where LC_ALL now says
    // es_ES, hence Spanish and not English.
    Localization::SelectAtStartup();
    EXPECT_EQ(Localization::CurrentCode(), "es");
}

TEST_F(Locale, FolderLoadLeavesBrokenTablesOutAndSaysWhy) {
    const fs::path folder = dir_ / "locale";
    fs::create_directories(folder);
    test::WriteText(folder / "en.json", kEnglish);
    test::WriteText(folder / "ru.json", "{\"code\": \"ru\", \"name\": \"R\", \"phrases\": [");
    // The content is a sound Russian table, so only the comparison of the file's name with the
    // code inside can refuse it. It is not taken as Russian in place of the broken ru.json either.
    test::WriteText(folder / "es.json", kRussian);  // holds another language than its name says
    // Files without the .json ending are passed over silently, which is why two problems are
    // expected below and not three.
    test::WriteText(folder / "notes.txt", "not a table");
    LogCapture log;
    Localization::LoadFolder(folder);
    // Asserted so that the index on the next line stays within the list.
    ASSERT_EQ(Localization::Languages().size(), 1u);
    EXPECT_EQ(Localization::Languages()[0].code, "en");
    ASSERT_EQ(Localization::Problems().size(), 2u);
    EXPECT_TRUE(log.Contains("ru.json: is not valid JSON"));
    EXPECT_TRUE(log.Contains("es.json: holds the language \"ru\""));
}

TEST_F(Locale, FolderWithoutEnglishIsAProblem) {
    const fs::path folder = dir_ / "empty";
    fs::create_directories(folder);
    Localization::LoadFolder(folder);
    ASSERT_EQ(Localization::Problems().size(), 1u);
    EXPECT_NE(Localization::Problems()[0].find("no English table"), std::string::npos);
    // With no table to fall back on, even a common phrase comes back as its path, so the caller
    // still gets a text to show.
    EXPECT_EQ(Localization::Translate("UIText/On"), "UIText/On");
}

}  // namespace
}  // namespace bw
