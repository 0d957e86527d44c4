// The language on the real program's command line: --lang takes one of the three and is
// remembered; without it a first launch follows the system locale.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Launches the real game headless and reads back, from its JSON report, which language it settled
// on or what it called an opponent. Each test gets an empty folder, and subfolders of it serve as
// separate player profiles. A choice of language lives on in its profile, so launches that share a
// subfolder depend on the order of the calls.
class LanguageCommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders;
        // a folder left by an earlier process with the same id is wiped first.
        dir_ = fs::temp_directory_path() / ("bw-lang-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The language a short headless run reports, in data folder `data`.
    std::string Language(const std::string& data, const std::string& args,
                         const std::string& env = "-u LC_ALL -u LC_MESSAGES -u LANG") {
        // The default env drops the three locale variables, so the language of the machine running
        // the tests cannot decide the result. A caller that passes its own env replaces that
        // default whole and must unset what it does not want.
        const test::GameRun run =
            test::RunGame(env, "--headless --scene 1 --frames 3 --report --data-dir " +
                                   (dir_ / data).string() + " " + args);
        EXPECT_EQ(run.code, 0) << run.err;
        // With exceptions off, bad output gives a discarded value. The helper then returns "<no
        // report>", which matches no expected code, so the caller's comparison fails and the test
        // carries on.
        const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
        if (report.is_discarded() || !report.contains("language")) return "<no report>";
        return report["language"].get<std::string>();
    }
    fs::path dir_;
};

TEST_F(LanguageCommandLine, AnythingButTheThreeIsACommandLineError) {
    // A bare "--lang" is followed directly by " --headless", so here the next option stands where
    // the value should be.
    for (const char* args : {"--lang de", "--lang RU", "--lang", "--lang ''"}) {
        const test::GameRun run =
            test::RunGame("", std::string(args) + " --headless --data-dir " + dir_.string());
        EXPECT_EQ(run.code, 64) << args;
        EXPECT_NE(run.err.find("--lang"), std::string::npos) << args << ": " << run.err;
    }
}

TEST_F(LanguageCommandLine, TheChosenLanguageIsRememberedAndTheSystemsIsTheFirstGuess) {
    EXPECT_EQ(Language("a", "--lang ru"), "ru");
    EXPECT_EQ(Language("a", ""), "ru");                      // remembered
    EXPECT_EQ(Language("a", "", "LANG=es_ES.UTF-8"), "ru");  // the stored choice wins
    EXPECT_EQ(Language("a", "--lang es"), "es");
    EXPECT_EQ(Language("a", ""), "es");

    EXPECT_EQ(Language("b", "", "-u LC_ALL -u LC_MESSAGES LANG=es_ES.UTF-8"), "es");
    // LC_MESSAGES outranks LANG: Russian is expected although LANG names English.
    EXPECT_EQ(Language("c", "", "-u LC_ALL LC_MESSAGES=ru_RU.UTF-8 LANG=en_GB.UTF-8"), "ru");
    // German is not one of the three, so the guess falls back to "en", as it does for the plain C
    // locale below.
    EXPECT_EQ(Language("d", "", "-u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8"), "en");
    EXPECT_EQ(Language("e", "", "-u LC_ALL -u LC_MESSAGES LANG=C"), "en");
}

// A character's name as a phrase table holds it.
std::string NameIn(const std::string& code, const std::string& word) {
    std::ifstream in(std::string(BW_ASSET_DIR) + "/locale/" + code + ".json");
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    return table.is_discarded() ? "" : table["phrases"].value("Characters/" + word + "/Name", "");
}

TEST_F(LanguageCommandLine, AnOpponentIsFoundByItsNameInAnyLanguage) {
    const std::string russian = NameIn("ru", "Grimsby");
    const std::string spanish = NameIn("es", "Grimsby");
    ASSERT_FALSE(russian.empty());
    // Were the two names equal, the check at the end could not tell a translated name from an echo
    // of what was typed.
    ASSERT_NE(russian, spanish);
    for (const std::string& name : {russian, NameIn("en", "Grimsby"), std::string("grimsby")}) {
        // The quotes hold a name with spaces together as one argument.
        const test::GameRun run =
            test::RunGame("", "--headless --scene 2 --frames 3 --report --lang es --opponent '" +
                                  name + "' --data-dir " + (dir_ / "o").string());
        ASSERT_EQ(run.code, 0) << name << ": " << run.err;
        const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << run.out;
        // Found, and shown in the language of the run.
        EXPECT_EQ(report["opponent"], spanish) << name;
    }
}

}  // namespace
}  // namespace bw
