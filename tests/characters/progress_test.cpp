// The match state, the save file and the progress reset, through real files in a temporary
// data folder and a small catalogue under tests/fixtures/characters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "characters/OpponentController.h"
#include "characters/ResetProgress.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "support/Harness.h"

#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::ReadText;
using test::WriteText;

// Drives the match state, the save file and the reset the way the game would, each test in its own
// temporary folder with a small authored catalogue. The first use of the match state loads the
// catalogue and then either applies the save file or writes a first one, so the order of writing a
// file, relaunching and first touching the state decides what a test sees. Relaunch drops what is
// held in memory but leaves the files, which separates progress that was really stored from
// progress that merely lingered. The groups follow that path: start-up, player and opponent, the
// round controller, saving and loading damaged or changed files, and reset.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

int LineCount(const LogCapture& log) {
    // Counts line ends, so a message counts once its newline has been written.
    return static_cast<int>(std::count(log.Text().begin(), log.Text().end(), '\n'));
}

// Each test is a fresh process: an empty data folder, the fixture catalogue, nothing loaded.
class Progress : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counter keeps the tests of one process apart and the process number keeps parallel
        // runs apart, so no two use the same folder.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("bw-progress-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A folder of the same name may be left from an earlier process that had the same number.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Remembered before it is replaced, because the asset root is shared by the whole process
        // and TearDown has to put it back.
        oldAssets_ = Paths::AssetRoot();
        Paths::SetAssetRoot(fs::path(BW_TEST_FIXTURES) / "characters");
        Paths::SetDataDir(dir_);
        // Comes after the two paths are set, so preferences are read again from the new folder and
        // not from the previous test's.
        Relaunch();
        Time::Reset();
    }
    void TearDown() override {
        // The state, the assets and the preferences outlive the fixture object and would otherwise
        // leak into the next test.
        StateGame::ForgetForTests();
        Resources::UnloadAll();
        Prefs::Reload();
        Paths::SetAssetRoot(oldAssets_);
        fs::remove_all(dir_);
    }
    // What a new launch on the same folder sees.
    static void Relaunch() {
        // All three go together: a remembered match state would still point at the old catalogue,
        // and cached assets would still carry the changes a test made to them. Objects fetched
        // earlier must be fetched again afterwards.
        StateGame::ForgetForTests();
        Resources::UnloadAll();
        Prefs::Reload();
    }
    fs::path SavePath() const { return dir_ / "SaveData.json"; }
    // Not a plain getter: the first call after a relaunch loads the catalogue and reads or creates
    // the save file.
    static LeaguesData& Data() { return *StateGame::data(); }
    // Reaches campaign characters only. The lookup gives null outside the catalogue and the result
    // is dereferenced, so both indices must exist in the fixture.
    static PersonSO& P(int league, int person) { return *Data().GetPerson(league, person); }

    fs::path dir_;
    fs::path oldAssets_;
};

// ---------------------------------------------------------------------------- start-up

TEST_F(Progress, FirstUseWritesTheAuthoredStateAndFixesTheFrameRate) {
    // Setting up the test must not touch the match state, or the file would already be there.
    ASSERT_FALSE(fs::exists(SavePath()));
    ASSERT_NE(StateGame::data(), nullptr);
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // The first use also subscribes the match state to the progress reset, and does so once.
    EXPECT_EQ(ResetProgress::OnResetAction.ListenerCount(), 1u);
    // Compact, keys in order; the roster completed; "Bo" is authored as owned.
    const std::string expected =
        R"({"single":{"name":"Roster","completed":true,"persons":[)"
        R"({"name":"Rita","advertising":0,"acquired":true,"defeated":false,"additionsStartLikes":0},)"
        R"({"name":"Ray","advertising":0,"acquired":true,"defeated":false,"additionsStartLikes":0}],)"
        R"("personsCount":2},"leagues":[{"name":"Alpha","completed":false,"persons":[)"
        R"({"name":"Ann","advertising":0,"acquired":false,"defeated":false,"additionsStartLikes":0},)"
        R"({"name":"Abe","advertising":0,"acquired":false,"defeated":false,"additionsStartLikes":0},)"
        R"({"name":"Amy","advertising":0,"acquired":false,"defeated":false,"additionsStartLikes":0}],)"
        R"("personsCount":3},{"name":"Beta","completed":false,"persons":[)"
        R"({"name":"Ben","advertising":0,"acquired":false,"defeated":false,"additionsStartLikes":0},)"
        R"({"name":"Bo","advertising":0,"acquired":true,"defeated":false,"additionsStartLikes":0}],)"
        R"("personsCount":2}]})";
    // Compared byte for byte, so key order, spacing and added fields all count as changes of the
    // format.
    EXPECT_EQ(ReadText(SavePath()), expected);
}

TEST_F(Progress, IndexesFollowCampaignPositionsOnly) {
    EXPECT_EQ(Data().leagues[0]->index, 0);
    EXPECT_EQ(Data().leagues[1]->index, 1);
    EXPECT_EQ(P(0, 2).index, 2);
    EXPECT_EQ(P(1, 1).index, 1);
    // Ray stands second in the roster but keeps index 0, because only campaign leagues hand out
    // indices.
    EXPECT_EQ(Data().single->persons[1]->index, 0);
    EXPECT_EQ(Data().tested->persons[0]->index, 0);
    // "Abe" stands both in the quick-match league (second) and in Alpha (second).
    EXPECT_EQ(Data().tested->persons[1], Data().leagues[0]->persons[1]);
    // Both lists point at one asset, so its index comes from its place in Alpha, and progress made
    // in one league shows in the other.
    EXPECT_EQ(Data().tested->persons[1]->index, 1);
    // Tutorial opponents load as their own kind, with their rule's name.
    auto* tutor = dynamic_cast<PersonSOTutorial*>(Data()._turorial->persons[0].get());
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(tutor->tutorialRuleName, "lessons/First");
    EXPECT_EQ(tutor->GetTutorialRule(), nullptr);
}

// ---------------------------------------------------------------------------- player

TEST_F(Progress, PlayerResolvesTheStoredName) {
    struct Case {
        const char* stored;  // nullptr: no preference at all
        std::string expectName;
        std::string expectLeague;
    };
    // Rita, the first of the roster, stands in for a missing, empty or unknown name. The row
    // without a preference stays first, before another row has set the key.
    const std::vector<Case> cases = {
        {nullptr, "Rita", "Roster"}, {"", "Rita", "Roster"},  {"Ray", "Ray", "Roster"},
        {"Ben", "Ben", "Beta"},      {"Amy", "Amy", "Alpha"}, {"Nobody", "Rita", "Roster"},
    };
    for (const Case& c : cases) {
        // Without this the player worked out for the previous row could be returned again.
        Relaunch();
        if (c.stored) Prefs::SetString("Player", c.stored);
        LogCapture log;
        std::optional<Person> player = StateGame::player();
        ASSERT_TRUE(player && player->personData) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(player->personData->name, c.expectName);
        EXPECT_EQ(player->league->name, c.expectLeague);
        // Working the player out never writes the preference.
        EXPECT_EQ(Prefs::HasKey("Player"), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(Prefs::GetString("Player"), c.stored);
        }
        // A warning is due only when a non-empty name found nobody. "Nobody" is such a name; for
        // "" the first character is the terminating zero, which reads as false, and a null pointer
        // stops the condition before it is read.
        EXPECT_EQ(log.Contains("no character named"),
                  c.expectName == "Rita" && c.stored && *c.stored);
    }
}

TEST_F(Progress, RosterWinsANameSharedWithTheCampaign) {
    // Ben now shares the name of the roster's second character, so a lookup by name alone has two
    // candidates.
    P(1, 0).name = "Ray";
    Prefs::SetString("Player", "Ray");
    EXPECT_EQ(StateGame::player()->league, Data().single);
    EXPECT_EQ(StateGame::player()->personData, Data().single->persons[1]);
}

TEST_F(Progress, ChosenPlayerSurvivesARelaunch) {
    // The preference keeps only the name; after the relaunch the league has to be found again from
    // it.
    StateGame::SetPlayer(Person(Data().leagues[1]->persons[1], Data().leagues[1]));
    EXPECT_EQ(Prefs::GetString("Player"), "Bo");
    Relaunch();
    EXPECT_EQ(StateGame::player()->personData->name, "Bo");
    EXPECT_EQ(StateGame::player()->league->name, "Beta");

    StateGame::Clear();
    // The default "unset" tells a missing key from an empty one: clearing stores an empty name and
    // does not delete the key.
    EXPECT_EQ(Prefs::GetString("Player", "unset"), "");
    EXPECT_EQ(StateGame::player()->personData->name, "Rita");
}

// ---------------------------------------------------------------------------- opponent

TEST_F(Progress, OpponentWalkMarksAnEmptyOpenLeagueCompleted) {
    // All of Alpha is beaten while its completed flag is still false, the state in which the walk
    // itself has to close the league.
    for (auto& p : Data().leagues[0]->persons)
        p->defeated = true;
    ASSERT_FALSE(Data().leagues[0]->completed);
    std::optional<Person> opponent = StateGame::opponent();
    ASSERT_TRUE(opponent);
    EXPECT_EQ(opponent->personData->name, "Ben");
    EXPECT_TRUE(Data().leagues[0]->completed);  // a read that changed progress
}

TEST_F(Progress, OpponentIsKeptUntilReplaced) {
    EXPECT_EQ(StateGame::opponent()->personData->name, "Ann");
    P(0, 0).defeated = true;
    EXPECT_EQ(StateGame::opponent()->personData->name, "Ann");  // cached

    // Replaces the remembered opponent directly. Ben stays the answer even once he is defeated,
    // because a remembered opponent is not checked again.
    StateGame::SetOpponent(Data().leagues[1]->persons[0], Data().leagues[1]);
    P(1, 0).defeated = true;
    EXPECT_EQ(StateGame::opponent()->personData->name, "Ben");

    StateGame::Clear();
    // Clearing forgets Ben, so the campaign is walked again: Ann was defeated above, which makes
    // Abe the first undefeated.
    EXPECT_EQ(StateGame::opponent()->personData->name, "Abe");
}

TEST_F(Progress, NoOpponentOnceEverythingIsCompleted) {
    for (auto& league : Data().leagues)
        league->completed = true;
    EXPECT_FALSE(StateGame::opponent().has_value());
    P(0, 0).defeated = false;  // nothing was cached: a later read walks again
    Data().leagues[0]->completed = false;
    EXPECT_EQ(StateGame::opponent()->personData->name, "Ann");
}

TEST_F(Progress, RandomPersonsChangeScoresNotProgress) {
    // The serialised progress serves as the yardstick. Scores are not part of it, so the text must
    // stay the same while the scores change.
    const std::string before = SaveGame::Serialize(SaveGame::Collect(Data()));
    for (int i = 0; i < 20; ++i) {
        StateGame::RandomPersons();
        const Person player = *StateGame::player();
        const Person opponent = *StateGame::opponent();
        // The player is drawn from the roster and the opponent from the quick-match league, not
        // from the campaign.
        EXPECT_EQ(player.league, Data().single);
        EXPECT_EQ(opponent.league, Data().tested);
        EXPECT_GE(player.personData->score.like, 50);
        EXPECT_GE(opponent.personData->score.like, 50);
        EXPECT_EQ(opponent.personData->score.diffScore,
                  opponent.personData->score.like - opponent.personData->score.dislike);
    }
    EXPECT_EQ(SaveGame::Serialize(SaveGame::Collect(Data())), before);
    // A drawn player is not stored, so the player's own earlier choice is not replaced by it.
    EXPECT_FALSE(Prefs::HasKey("Player"));
}

// ---------------------------------------------------------------------------- round controller

TEST_F(Progress, OpponentControllerTakesThePairAndMapsSides) {
    test::Harness harness;
    // Set before the component is created, because the controller takes its pair from the match
    // state at that point.
    StateGame::SetPlayer(Data().single->persons[1], Data().single);
    auto* controller =
        harness.scene().CreateObject("Opponents")->AddComponent<OpponentController>();
    PersonSO* ray = Data().single->persons[1].get();
    PersonSO* ann = &P(0, 0);
    // Each row gives a side, who posts from it and who stands opposite. Left is the player, Ray,
    // and right is Ann, the first undefeated of the campaign. None and a value outside the
    // enumeration both give null.
    const std::vector<std::tuple<EDirection, PersonSO*, PersonSO*>> cases = {
        {EDirection::Left, ray, ann},
        {EDirection::Right, ann, ray},
        {EDirection::None, nullptr, nullptr},
        {static_cast<EDirection>(5), nullptr, nullptr},
    };
    for (const auto& [side, poster, other] : cases) {
        EXPECT_EQ(controller->GetPerson(side), poster) << int(side);
        EXPECT_EQ(controller->GetOpponent(side), other) << int(side);
    }
}

TEST_F(Progress, OpponentControllerDrawsAPairWhenTheCampaignIsOver) {
    test::Harness harness;
    // With each league completed the walk finds no opponent, and the controller has to arrange a
    // pair itself.
    for (auto& league : Data().leagues)
        league->completed = true;
    auto* controller =
        harness.scene().CreateObject("Opponents")->AddComponent<OpponentController>();
    ASSERT_NE(controller->player(), nullptr);
    ASSERT_NE(controller->opponent(), nullptr);
    EXPECT_EQ(controller->player(), Data().single->persons[0]);
    EXPECT_EQ(Prefs::GetString("Player"), "Rita");  // stored through SetPlayer
    // The opponent is drawn at random, so the test accepts anyone from the quick-match league.
    EXPECT_NE(Data().tested->GetPerson(controller->opponent()->name), nullptr);
    // The drawn opponent is also put into the match state, so later readers see the same one as
    // the controller.
    EXPECT_EQ(StateGame::opponent()->league, Data().tested);
}

// ---------------------------------------------------------------------------- save and load

TEST_F(Progress, ProgressSurvivesARestart) {
    // Each change touches a different character or field, so a value restored to the wrong place
    // would show.
    P(0, 0).defeated = true;
    P(0, 1).defeated = true;
    P(0, 2).price.CurViewedAdvertising = 2;
    P(1, 0).price.acquired = true;
    P(1, 0).power.additionsStartLikes = 10;
    Data().single->persons[1]->power.additionsStartLikes = 5;
    // The roster is authored as owned, so a false value after the relaunch can only come from the
    // file.
    Data().single->persons[0]->price.acquired = false;
    ASSERT_TRUE(SaveGame::SaveData());

    Relaunch();
    // Ann and Abe were saved as defeated, so Amy answers only if the file is applied before the
    // walk begins.
    EXPECT_EQ(StateGame::opponent()->personData->name, "Amy");
    EXPECT_TRUE(P(0, 0).defeated);
    EXPECT_TRUE(P(0, 1).defeated);
    EXPECT_FALSE(P(0, 2).defeated);
    EXPECT_EQ(P(0, 2).price.CurViewedAdvertising, 2);
    EXPECT_TRUE(P(1, 0).price.acquired);
    EXPECT_EQ(P(1, 0).power.additionsStartLikes, 10);
    EXPECT_EQ(Data().single->persons[1]->power.additionsStartLikes, 5);
    EXPECT_FALSE(Data().single->persons[0]->price.acquired);
    EXPECT_TRUE(FilesIn(dir_, "SaveData.json.").empty());  // no temporary or set-aside file left
}

TEST_F(Progress, RosterCountersAndDefeatsAreNeitherSavedNorRestored) {
    auto& rita = *Data().single->persons[0];
    rita.defeated = true;
    rita.price.CurViewedAdvertising = 3;
    SaveGame::SaveData();
    const auto saved = nlohmann::json::parse(ReadText(SavePath()));
    // The roster's records keep the same keys as the campaign's, but these two are written as
    // false and 0 whatever the character holds.
    EXPECT_EQ(saved["single"]["persons"][0]["defeated"], false);
    EXPECT_EQ(saved["single"]["persons"][0]["advertising"], 0);

    // A hand-edited file cannot set them either.
    std::string text = ReadText(SavePath());
    // The ordered variant keeps the keys as they were written, so the edited file differs from a
    // real one in the two values alone.
    auto edited = nlohmann::ordered_json::parse(text);
    edited["single"]["persons"][1]["defeated"] = true;
    edited["single"]["persons"][1]["advertising"] = 2;
    WriteText(SavePath(), edited.dump());
    Relaunch();
    EXPECT_FALSE(Data().single->persons[1]->defeated);
    EXPECT_EQ(Data().single->persons[1]->price.CurViewedAdvertising, 0);
}

TEST_F(Progress, RenamedCharactersRestoreTheSameProgress) {
    P(0, 1).defeated = true;
    // Changes the names in memory only; the asset files keep theirs, so file and catalogue
    // disagree after the relaunch.
    for (auto& league : Data().leagues)
        for (auto& p : league->persons)
            p->name = "Localised " + p->name;
    Data().leagues[0]->name = "Alfa";
    SaveGame::SaveData();
    const auto saved = nlohmann::json::parse(ReadText(SavePath()));
    EXPECT_EQ(saved["leagues"][0]["name"], "Alfa");
    EXPECT_EQ(saved["leagues"][0]["persons"][1]["name"], "Localised Abe");

    Relaunch();  // the authored English names are back, the file's names are not compared
    EXPECT_EQ(P(0, 1).name, "Abe");
    // Abe's record is found because it is the second one in the first league.
    EXPECT_TRUE(P(0, 1).defeated);
    EXPECT_FALSE(P(0, 0).defeated);
}

// Progress of an earlier version's catalogue, read by a later one.
TEST_F(Progress, AppendedAndReorderedCharactersMatchByPosition) {
    P(0, 0).defeated = true;
    P(0, 1).price.CurViewedAdvertising = 1;
    P(1, 1).defeated = true;
    Data().leagues[1]->completed = true;
    SaveGame::SaveData();
    Relaunch();

    // This first use already applies the file just saved, which is why the state is reset before
    // the catalogue is changed.
    LeaguesData& data = Data();
    // Restore the authored state, then change the catalogue: Alpha reversed, a character
    // appended to Beta, a new league at the end.
    data.Reset();
    for (auto& p : data.single->persons)
        p->price.acquired = true;
    std::reverse(data.leagues[0]->persons.begin(), data.leagues[0]->persons.end());
    auto newcomer = std::make_shared<PersonSO>();
    newcomer->name = "Newcomer";
    newcomer->price.acquired = true;  // authored
    // Third in Beta, while the file holds two records for that league, so nothing in the file
    // belongs to this character.
    data.leagues[1]->persons.push_back(newcomer);
    auto gamma = std::make_shared<LeagueSO>();
    gamma->name = "Gamma";
    gamma->persons.push_back(std::make_shared<PersonSO>());
    gamma->persons[0]->defeated = true;  // whatever it holds stays
    data.leagues.push_back(gamma);

    // Applies the file again, now to the changed catalogue.
    SaveGame::LoadData(data);
    const auto& alpha = data.leagues[0]->persons;  // now Amy, Abe, Ann
    // Ann's defeat was saved at position 0, where Amy now stands. Reordering a league therefore
    // moves progress between characters, while appending leaves it in place.
    EXPECT_TRUE(alpha[0]->defeated) << "position 0 kept its progress: " << alpha[0]->name;
    EXPECT_EQ(alpha[0]->name, "Amy");
    // Abe is the middle one of three, so reversing the league leaves this record with the same
    // character.
    EXPECT_EQ(alpha[1]->price.CurViewedAdvertising, 1);
    EXPECT_FALSE(alpha[2]->defeated);
    EXPECT_TRUE(data.leagues[1]->completed);
    EXPECT_TRUE(data.leagues[1]->persons[1]->defeated);
    EXPECT_TRUE(newcomer->price.acquired);
    EXPECT_FALSE(newcomer->defeated);
    // The file has no third league, so the new one is left alone instead of being cleared.
    EXPECT_TRUE(gamma->persons[0]->defeated);
    EXPECT_FALSE(gamma->completed);
}

// Files with more or fewer entries than the catalogue, or with holes in their records.
// Every character starts defeated, so each one the file reaches shows as undefeated.
TEST_F(Progress, FilesOfOtherShapesApplyWhatMatches) {
    // The name matches nobody in the catalogue, which also shows that names are not compared when
    // loading.
    const std::string cleared = R"({"name":"x","defeated":false})";
    struct Case {
        const char* what;
        std::string file;
        std::vector<bool> alphaDefeated;
        bool alphaCompleted, betaCompleted, benDefeated;
    };
    // In the longer file the fourth Alpha person and the third league have no counterpart and are
    // ignored. In the last row an empty record, a null and the text "yes" all read as not
    // defeated, so Alpha becomes {false, false, false}; the number 1 is not a boolean, so Beta
    // stays uncompleted, while Ben's true is applied.
    const std::vector<Case> cases = {
        {"shorter: one league, one person",
         R"({"single":{"persons":[]},"leagues":[{"completed":true,"persons":[)" + cleared + "]}]}",
         {false, true, true},
         true,
         false,
         true},
        {"longer: extra persons and leagues",
         R"({"single":{"persons":[{},{},{}]},"leagues":[{"persons":[)" + cleared + "," + cleared +
             "," + cleared + "," + cleared + R"(]},{"completed":true,"persons":[)" + cleared + "," +
             cleared + "," + cleared + R"(]},{"completed":true,"persons":[]}]})",
         {false, false, false},
         false,
         true,
         false},
        {"no leagues at all",
         R"({"single":{"persons":[]},"leagues":[]})",
         {true, true, true},
         false,
         false,
         true},
        {"missing and mistyped values read as empty",
         R"({"single":{"persons":[]},"leagues":[{"persons":[{},null,{"defeated":"yes"}]},)"
         R"({"completed":1,"persons":[{"defeated":true,"unknown":[1,2]}]}],"extra":true})",
         {false, false, false},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        // Removes the previous row's file; otherwise the first use below would load it.
        fs::remove(SavePath());
        Relaunch();
        LeaguesData& data = Data();
        for (auto& league : data.leagues)
            for (auto& p : league->persons)
                p->defeated = true;
        // Written only after the characters are marked defeated. Had it been there at first use,
        // it would have been applied too early and then overwritten by the marks.
        WriteText(SavePath(), c.file);
        LogCapture log;
        SaveGame::LoadData(data);
        EXPECT_TRUE(log.Contains("Load")) << c.what;
        for (size_t j = 0; j < 3; ++j)
            EXPECT_EQ(data.leagues[0]->persons[j]->defeated, c.alphaDefeated[j])
                << c.what << " " << j;
        EXPECT_EQ(data.leagues[0]->completed, c.alphaCompleted) << c.what;
        EXPECT_EQ(data.leagues[1]->completed, c.betaCompleted) << c.what;
        EXPECT_EQ(data.leagues[1]->persons[0]->defeated, c.benDefeated) << c.what;
        // These files are usable despite their gaps, so none may be moved aside.
        EXPECT_TRUE(FilesIn(dir_, "SaveData.json.corrupt-").empty()) << c.what;
    }
}

TEST_F(Progress, UnusableFilesAreKeptAsideWithOneLine) {
    const std::string valid = [] {
        std::string text;
        {
            StateGame::data();
            // Ann is defeated in this text, so if the truncated copy were applied in part she
            // would no longer be the next opponent.
            P(0, 0).defeated = true;
            text = SaveGame::Serialize(SaveGame::Collect(Data()));
        }
        return text;
    }();
    // The limit of tolerance: a missing or null roster, league list or person list spoils the
    // whole file, whereas a missing value inside a record is merely read as empty.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"garbage", "\x01\x02 not json at all"},
        {"an array", "[1,2,3]"},
        {"no single", R"({"leagues":[]})"},
        {"single null", R"({"single":null,"leagues":[]})"},
        {"single without persons", R"({"single":{"name":"Roster"},"leagues":[]})"},
        {"no leagues", R"({"single":{"persons":[]}})"},
        {"leagues null", R"({"single":{"persons":[]},"leagues":null})"},
        {"league without persons", R"({"single":{"persons":[]},"leagues":[{"completed":true}]})"},
        {"persons null", R"({"single":{"persons":[]},"leagues":[{"persons":null}]})"},
    };
    for (const auto& [what, bytes] : cases) {
        // The prefix matches the save as well as the copies set aside, so each row starts with
        // neither and the counts below refer to one file.
        for (const auto& f : FilesIn(dir_, "SaveData.json"))
            fs::remove(f);
        Relaunch();
        // Has to lie between the relaunch and the first use, since that use is what reads the
        // file.
        WriteText(SavePath(), bytes);
        LogCapture log;
        LeaguesData& data = Data();  // the first use loads the file
        EXPECT_EQ(LineCount(log), 1) << what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("kept as SaveData.json.corrupt-")) << what;
        // The newline in the search text matches a message that ends in "Load", the one a
        // successful load writes.
        EXPECT_FALSE(log.Contains("Load\n")) << what;
        // Authored progress; the bad file moved aside untouched; nothing written in its place.
        EXPECT_FALSE(data.leagues[0]->persons[0]->defeated) << what;
        EXPECT_EQ(StateGame::opponent()->personData->name, "Ann") << what;
        EXPECT_FALSE(fs::exists(SavePath())) << what;
        const auto aside = FilesIn(dir_, "SaveData.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << what;
        // The copy must hold the original bytes, so that whatever is in it can still be recovered
        // by hand.
        EXPECT_EQ(ReadText(aside[0]), bytes) << what;
        // The next save point writes a fresh file beside the kept one.
        ASSERT_TRUE(SaveGame::SaveData());
        EXPECT_TRUE(SaveGame::Parse(ReadText(SavePath()), nullptr).has_value()) << what;
        EXPECT_EQ(FilesIn(dir_, "SaveData.json.corrupt-").size(), 1u) << what;
    }
}

TEST_F(Progress, AFolderWhereTheFileShouldBeIsNotOverwritten) {
    // Not a bad save but one that cannot be read: it stays where it is, and no save point
    // of this run writes over it.
    fs::create_directories(SavePath() / "inside");
    LogCapture log;
    StateGame::data();
    EXPECT_EQ(LineCount(log), 1) << log.Text();
    EXPECT_TRUE(log.Contains("cannot be read")) << log.Text();
    EXPECT_TRUE(FilesIn(dir_, "SaveData.json.corrupt-").empty());
    // The refusal is reported through the return value, so a caller can tell that nothing was
    // stored.
    EXPECT_FALSE(SaveGame::SaveData());
    EXPECT_TRUE(fs::exists(SavePath() / "inside"));
}

// ---------------------------------------------------------------------------- reset

TEST_F(Progress, ResetWipesSavesAndReturnsToTheFirstScene) {
    test::Harness harness;
    // The reset asks for scene 0, which must be registered. The registry may already hold it from
    // elsewhere in the process, hence the check.
    if (!SceneRegistry::Has(0)) SceneRegistry::Register(0, "Preload", [](Scene&) {});
    P(0, 0).defeated = true;
    Data().leagues[1]->completed = true;
    StateGame::SetPlayer(Data().single->persons[1], Data().single);
    SaveGame::SaveData();
    int calls = 0;
    const ListenerToken token = ResetProgress::OnResetAction.Subscribe([&] { ++calls; });

    ResetProgress::Reset();
    // The listener refers to the local counter, and the event outlives this test. Left subscribed,
    // it would write to a variable that no longer exists at the next reset.
    ResetProgress::OnResetAction.Unsubscribe(token);

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(P(0, 0).defeated);
    EXPECT_FALSE(Data().leagues[1]->completed);
    EXPECT_EQ(Prefs::GetString("Player", "unset"), "");
    // The scene change is only requested at this point; the engine holds index 0 as pending.
    EXPECT_EQ(harness.engine().pendingSceneLoad(), 0);
    // The checks above saw the catalogue in memory. After the relaunch the same questions are
    // answered from the file, which shows that the wipe was saved too.
    Relaunch();
    EXPECT_FALSE(P(0, 0).defeated);
    EXPECT_EQ(StateGame::opponent()->personData->name, "Ann");
}

TEST_F(Progress, ResetAsTheFirstUseStillWipesTheSavedProgress) {
    P(0, 0).defeated = true;
    P(0, 1).defeated = true;
    SaveGame::SaveData();
    Relaunch();  // the match state has not been used in this "process"

    // Nothing has read the match state since the relaunch, so the reset cannot rely on a catalogue
    // that is already loaded.
    ResetProgress::Reset();
    // Reads the file once more; a reset that had cleared nothing on disk would bring both defeats
    // back here.
    Relaunch();
    EXPECT_FALSE(P(0, 0).defeated);
    EXPECT_FALSE(P(0, 1).defeated);
}

TEST_F(Progress, FullResetWipesPreferencesBetweenItsTwoListenerLists) {
    // The first use subscribes the match state to the progress reset, so its listener is there
    // when the full reset raises that event.
    StateGame::data();
    Prefs::SetInt("Money", 250);
    Prefs::SetString("Player", "Ray");
    // One list for both listeners records their order along with what each one saw.
    std::vector<std::string> seen;
    // The default of -1 marks a missing key, which a stored amount of 0 could not be told from
    // otherwise.
    const ListenerToken full = ResetProgress::OnFullResetAction.Subscribe(
        [&] { seen.push_back("full sees Money=" + std::to_string(Prefs::GetInt("Money", -1))); });
    const ListenerToken progress = ResetProgress::OnResetAction.Subscribe([&] {
        seen.push_back("progress sees Money=" + std::to_string(Prefs::GetInt("Money", -1)));
    });

    ResetProgress::FullReset();
    ResetProgress::OnFullResetAction.Unsubscribe(full);
    ResetProgress::OnResetAction.Unsubscribe(progress);

    // The full-reset listeners run while Money is still 250, then the preferences are wiped, then
    // the progress listeners find the key gone. A listener that needs the old values belongs on
    // the first list.
    EXPECT_EQ(seen, (std::vector<std::string>{"full sees Money=250", "progress sees Money=-1"}));
    // Reads the preferences back from storage, so the wipe must have been written and not just
    // made in memory.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("Money"));
    // The key exists again with an empty value: the progress reset comes after the wipe, and
    // clearing the match state stores an empty name.
    EXPECT_EQ(Prefs::GetString("Player", "unset"), "");
}

}  // namespace
}  // namespace bw
