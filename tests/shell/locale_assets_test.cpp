// The languages of the game's content: the shipped tables against English, the data assets
// rewritten on a change of language, the language button's cycle and the stored player's
// name across a change and across launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "achievements/AchievementKits.h"
#include "achievements/Achievements.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "round/GameDataSO.h"
#include "scoring/Encouraging.h"
#include "shell/ChangeLanguageBtn.h"
#include "shell/LocalizationManager.h"
#include "shell/SOLocalizer.h"
#include "support/Harness.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Reads the table of the given language whatever language is current, so the expected text does
// not depend on the code under test. A missing table or path gives "<missing ...>" with the path
// in it, which fails the comparison and tells which phrase is absent.
std::string Phrase(std::string_view code, const std::string& path) {
    const PhraseTable* t = Localization::FindLanguage(code);
    // The type needs its namespace here: a plain Phrase would find this function, which hides it.
    const bw::Phrase* p = t ? t->Find(path) : nullptr;
    return p ? p->Joined() : "<missing " + path + ">";
}

// Maps an asset's name to the word its phrases are filed under, with the same function the
// localizer exposes: "Rory Rival" gives "Rory", hence paths such as "Characters/Rory/Name".
std::string Word(const std::string& name) {
    return SOLocalizer::AssetWord(name);
}

// Collects the persons of each league, then those of the single roster. The pointers are shared
// with StateGame's data, so a check reads the very objects the game uses. A person who sits in two
// lists comes up twice, which only repeats the check.
std::vector<std::shared_ptr<PersonSO>> Cast() {
    std::vector<std::shared_ptr<PersonSO>> cast;
    const auto& data = StateGame::data();
    for (const auto& league : data->leagues)
        for (const auto& p : league->persons)
            cast.push_back(p);
    for (const auto& p : data->single->persons)
        cast.push_back(p);
    return cast;
}

// Compares the tables both ways: English paths looked up in each table find what is missing, and
// each table's paths looked up in English find what is extra. English is compared with itself too,
// which costs nothing.
TEST(LocaleTables, EveryTableHasExactlyTheEnglishPaths) {
    test::Harness h;
    // The message after << is evaluated only when the assertion fails, so element 0 is not touched
    // when the list is empty.
    ASSERT_TRUE(Localization::Problems().empty()) << Localization::Problems()[0];
    const PhraseTable* en = Localization::FindLanguage("en");
    ASSERT_NE(en, nullptr);
    std::vector<std::string> codes;
    for (const PhraseTable& t : Localization::Languages())
        codes.push_back(t.code);
    // The order counts as well as the contents: the language button steps through the list in this
    // order, as the cycle test further down expects.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "es"}));
    for (const PhraseTable& t : Localization::Languages()) {
        // Paths are gathered into strings and compared once per table, so a single run reports all
        // the gaps of a language and not just the first.
        std::string missing, extra, kind;
        for (const auto& [path, phrase] : en->phrases) {
            const bw::Phrase* p = t.Find(path);
            if (!p)
                missing += "\n  " + path;
            else if (p->isList != phrase.isList)
                kind += "\n  " + path;
        }
        for (const auto& [path, phrase] : t.phrases)
            if (!en->Find(path)) extra += "\n  " + path;
        EXPECT_EQ(missing, "") << t.code << " lacks:" << missing;
        EXPECT_EQ(extra, "") << t.code << " has paths English does not:" << extra;
        EXPECT_EQ(kind, "") << t.code << " holds text where English holds lines, or back:" << kind;
    }
}

// Looks only at the English table, which is enough because the test above holds the other tables
// to the same paths. A key such as "Music" has to exist as "UIText/Music"; the values in the file
// are not used.
TEST(LocaleTables, EveryScreenKeyIsInTheEnglishTable) {
    std::ifstream in(Paths::AssetRoot() / "data" / "ShellText.json");
    // If the file cannot be opened, parse throws on the empty input, so the test fails instead of
    // passing over no keys.
    const nlohmann::json keys = nlohmann::json::parse(in);
    test::Harness h;
    std::string missing;
    for (const auto& [key, value] : keys.items())
        if (!Localization::FindLanguage("en")->Find("UIText/" + key)) missing += "\n  " + key;
    EXPECT_EQ(missing, "") << "assets/locale/en.json lacks UIText/ for:" << missing;
}

// A fixture with two small tables: English and Russian.
class TwoLanguages : public ::testing::Test {
  protected:
    // The harness is a member, so it already exists when the tables are added. The wrap-around
    // test needs these two to be the whole list: with a third language the second press would not
    // return to English.
    void SetUp() override {
        Localization::AddTable(*PhraseTable::Parse(
            R"({"code":"en","name":"English","phrases":{"UIText/settings_language":"Language"}})",
            "en.json", nullptr));
        Localization::AddTable(*PhraseTable::Parse(
            R"({"code":"ru","name":"Русский","phrases":{"UIText/settings_language":"Язык"}})",
            "ru.json", nullptr));
    }
    // The Button is there for the test that presses through onClick. OnChangeLanguage can also be
    // called directly, and the shared assets test below builds its object without a Button.
    ChangeLanguageBtn* MakeButton() {
        GameObject* o = CreateGameObject("LanguageBtn");
        o->AddComponent<RectTransform>();
        o->AddComponent<Button>();
        return o->AddComponent<ChangeLanguageBtn>();
    }
    test::Harness h;
};

// Follows the index through a full turn: 0 (English), one press to 1 (Russian), one more back to
// 0. Each press must announce the change once, hence two announcements.
TEST_F(TwoLanguages, EachPressTakesTheNextLanguageAndWrapsAround) {
    ChangeLanguageBtn* button = MakeButton();
    int announced = 0;
    ChangeLanguageBtn::OnChangedLanguage.Subscribe([&] { ++announced; });
    h.Frames(1);
    EXPECT_EQ(button->_curLangNumber, 0);
    // The first press goes through the Button's event, which also proves that the component is
    // connected to it; the second calls the handler itself.
    button->gameObject()->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Localization::CurrentCode(), "ru");
    EXPECT_EQ(button->_curLang, "Русский");
    button->OnChangeLanguage();
    EXPECT_EQ(Localization::CurrentCode(), "en");
    EXPECT_EQ(button->_curLangNumber, 0);
    EXPECT_EQ(announced, 2);
    // The choice outlives the run.
    EXPECT_EQ(Prefs::GetString(Localization::KEY_LANGUAGE), "en");
}

// A name that is not found gives index -1, and one step on from -1 is 0, so the press lands on the
// first language without a special case in the expected result.
TEST_F(TwoLanguages, ACurrentLanguageNotInTheListMakesTheFirstPressTakeTheFirst) {
    ChangeLanguageBtn* button = MakeButton();
    button->_curLang = "Klingon";  // a language the list no longer has
    h.Frames(1);
    EXPECT_EQ(button->_curLangNumber, -1);
    // Moves away from English first, so that ending on English shows the press did something.
    Localization::SetCurrent("ru");
    button->OnChangeLanguage();
    EXPECT_EQ(Localization::CurrentCode(), "en");
    EXPECT_EQ(button->_curLangNumber, 0);
}

// Three presses from English make one full cycle. Ending on English also checks that texts
// replaced by Russian and Spanish are put back.
TEST(LocaleContent, CyclingEnglishRussianSpanishRewritesTheSharedAssets) {
    test::Harness h;
    LocalizationManager::CreateService("en");
    GameObject* o = CreateGameObject("LanguageBtn");
    o->AddComponent<RectTransform>();
    auto* button = o->AddComponent<ChangeLanguageBtn>();
    h.Frames(1);
    // Fetched once, before any change. The loop reads the same objects after each press, so it
    // passes only if the localizer rewrites them in place; a fresh copy made on each change would
    // leave these stale.
    const std::shared_ptr<GameDataSO> game = Resources::Load<GameDataSO>("GameData");
    AchievementsData* kits = Achievements::data();
    ASSERT_NE(kits, nullptr);
    const EncouragingData& praise = EncouragingProxy::Instance().Data();

    for (const char* code : {"ru", "es", "en"}) {
        button->OnChangeLanguage();
        // Asserted, not just expected: with another language current, all comparisons below would
        // be made against the wrong table.
        ASSERT_EQ(Localization::CurrentCode(), code);
        for (const auto& league : StateGame::data()->leagues)
            EXPECT_EQ(league->name, Phrase(code, "Leagues/" + Word(league->assetName)));
        // The single roster's phrase is named outright, not derived from its asset name as for the
        // leagues above.
        EXPECT_EQ(StateGame::data()->single->name, Phrase(code, "Leagues/Crew"));
        for (const auto& p : Cast()) {
            const std::string base = "Characters/" + Word(p->assetName) + "/";
            EXPECT_EQ(p->name, Phrase(code, base + "Name"));
            // The lines are held through pointers, so both are checked before they are
            // dereferenced below.
            ASSERT_TRUE(p->allReplicas._good && p->allReplicas._bad);
            EXPECT_EQ(p->allReplicas._good->text(), Phrase(code, base + "MyGoodReplicas"));
            EXPECT_EQ(p->allReplicas._bad->text(), Phrase(code, base + "MyBadReplicas"));
            EXPECT_EQ(p->allReplicasForPerson._good->text(),
                      Phrase(code, base + "HisGoodReplicas"));
            EXPECT_EQ(p->allReplicasForPerson._bad->text(), Phrase(code, base + "HisBadReplicas"));
        }
        EXPECT_EQ(game->replicas._good->text(), Phrase(code, "Characters/StandardGoodReplicas"));
        EXPECT_EQ(game->replicas._bad->text(), Phrase(code, "Characters/StandardBadReplicas"));
        for (AAchievementKit* kit : kits->kits()) {
            const std::string base = "Achievements/" + SOLocalizer::KitWord(*kit) + "/";
            EXPECT_EQ(kit->name(), Phrase(code, base + "Name"));
            // The kind of kit decides which texts it has: a number kit has one text before its
            // target and one after, an assets kit has a single description. A kit of neither kind
            // is checked by name only.
            if (auto* number = dynamic_cast<AchievementKitNumber*>(kit)) {
                EXPECT_EQ(number->_description._textBeforeTarget,
                          Phrase(code, base + "TextBefore"));
                EXPECT_EQ(number->_description._textAfterTarget, Phrase(code, base + "TextAfter"));
            }
            if (auto* assets = dynamic_cast<AchievementKitAssets*>(kit)) {
                EXPECT_EQ(assets->_description, Phrase(code, base + "Description"));
            }
        }
        // GetImage counts from 1 while the phrases count from 0: GetImage(1) must match
        // "Sprites/0", and GetImage(3) "Sprites/2".
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(praise.GetImage(i + 1), Phrase(code, "Sprites/" + std::to_string(i)));
        // The player's stored name is the character's name in the new language.
        ASSERT_TRUE(StateGame::player());
        EXPECT_EQ(Prefs::GetString(StateGame::KEY_PLAYER), StateGame::player()->personData->name);
    }
    // The two lines of a character in two languages differ: the rewrite really happened.
    EXPECT_NE(Phrase("ru", "Characters/Rory/MyGoodReplicas"),
              Phrase("en", "Characters/Rory/MyGoodReplicas"));
}

// Each Harness scope plays one launch, and the preferences travel between them through a file in
// the temp folder. What is stored is the translated name, so a launch in another language has to
// recognise a name written in the previous one. The asset name, the same in all languages, tells
// whether it is still the same character.
TEST(LocaleContent, TheChosenCharacterSurvivesAChangeOfLanguageBetweenLaunches) {
    std::string chosen;
    {
        test::Harness h;
        LocalizationManager::CreateService("en");
        const auto& roster = StateGame::data()->single;
        ASSERT_GE(roster->personsCount(), 2);
        // Not the roster's first, which is also what a lost name falls back to.
        StateGame::SetPlayer(roster->GetPerson(1), roster);
        // Used below as a path segment without going through Word, so it has to be a single word
        // already.
        chosen = roster->GetPerson(1)->assetName;
        EXPECT_EQ(Prefs::GetString(StateGame::KEY_PLAYER),
                  Phrase("en", "Characters/" + chosen + "/Name"));
        // The next launch's folder keeps this one's preferences.
        Prefs::SetString("KeepForNextRun", "1");
        fs::copy(Prefs::FilePath(), fs::temp_directory_path() / "bw-locale-prefs.json",
                 fs::copy_options::overwrite_existing);
    }
    // The stored name starts each launch in the language of the launch before: English into
    // Russian, Russian into Spanish, Spanish into English.
    for (const char* code : {"ru", "es", "en"}) {
        test::Harness h;
        fs::copy(fs::temp_directory_path() / "bw-locale-prefs.json", Prefs::FilePath(),
                 fs::copy_options::overwrite_existing);
        // The harness comes with preferences of its own, so the copied file has to be read again,
        // and before the service is created, which must meet the old stored name.
        Prefs::Reload();
        // Proves that the copied file was really read; otherwise the checks below would judge a
        // fresh set of preferences.
        ASSERT_EQ(Prefs::GetString("KeepForNextRun"), "1");
        LocalizationManager::CreateService(code);
        auto player = StateGame::player();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->personData->assetName, chosen) << code;
        EXPECT_EQ(Prefs::GetString(StateGame::KEY_PLAYER),
                  Phrase(code, "Characters/" + chosen + "/Name"));
        // Passes on the name as this launch rewrote it. Without this copy each launch would start
        // from the English name again.
        fs::copy(Prefs::FilePath(), fs::temp_directory_path() / "bw-locale-prefs.json",
                 fs::copy_options::overwrite_existing);
    }
    fs::remove(fs::temp_directory_path() / "bw-locale-prefs.json");
}

TEST(LocaleContent, AssetsAreLookedUpUnderTheFirstWordOfTheirName) {
    // Spaces alone separate words: "QuickMatch" stays whole in spite of its capitals, a leading
    // space is skipped, and an empty name gives an empty word.
    const std::pair<const char*, const char*> cases[] = {
        {"QuickMatch", "QuickMatch"},
        {"Quick Match League", "Quick"},
        {" Rory", "Rory"},
        {"Rory Rival", "Rory"},
        {"", ""},
    };
    for (const auto& [name, word] : cases)
        EXPECT_EQ(SOLocalizer::AssetWord(name), word) << name;

    test::Harness h;
    Localization::AddTable(*PhraseTable::Parse(
        R"({"code":"en","name":"English","phrases":{"Leagues/Quick":"Fast games"}})", "en.json",
        nullptr));
    auto league = std::make_shared<LeagueSO>();
    league->assetName = "Quick Match League";
    GameObject* o = CreateGameObject("Localizer");
    auto* localizer = o->AddComponent<SOLocalizer>();
    // Assigned before the first frame, because that is when the localizer goes through its lists.
    localizer->_leagues = {league};
    h.Frames(1);  // the first frame rewrites
    EXPECT_EQ(league->name, "Fast games");
}

// Covers three cases on one asset: the name exists in Russian, the good lines exist only in
// English, and the remaining lines exist in neither table.
TEST(LocaleContent, APhraseMissingInALanguageFillsTheAssetWithEnglishAndNowhereKeepsIt) {
    test::Harness h;
    Localization::AddTable(*PhraseTable::Parse(
        R"({"code":"en","name":"English","phrases":{"Characters/Zed/Name":"Zed",
            "Characters/Zed/MyGoodReplicas":["Hi 8","Yo"]}})",
        "en.json", nullptr));
    Localization::AddTable(*PhraseTable::Parse(
        R"({"code":"ru","name":"Русский","phrases":{"Characters/Zed/Name":"Зед"}})", "ru.json",
        nullptr));
    auto zed = std::make_shared<PersonSO>();
    zed->assetName = "Zed";
    // Gives the asset lines of its own that no table covers, so that keeping them can be told from
    // clearing them.
    zed->allReplicasForPerson.SetReplicasForPerson("Zed rocks", "Zed again");
    GameObject* o = CreateGameObject("Localizer");
    auto* localizer = o->AddComponent<SOLocalizer>();
    localizer->_characters = {zed};
    h.Frames(1);
    Localization::SetCurrent("ru", false);
    // No frame runs between the change and this check, so the rewrite has to happen within
    // SetCurrent.
    EXPECT_EQ(zed->name, "Зед");
    ASSERT_TRUE(zed->allReplicas._good);
    EXPECT_EQ(zed->allReplicas._good->LineCount(), 2u);
    // A list phrase becomes one text with its entries joined by line breaks, here two entries and
    // so two lines.
    EXPECT_EQ(zed->allReplicas._good->text(), "Hi 8\nYo");
    // Lines no table has yet keep what the asset holds: no path ever reaches the chat.
    EXPECT_EQ(zed->allReplicas._bad->LineCount(), 0u);
    EXPECT_EQ(zed->allReplicasForPerson._good->text(), "Zed rocks");
    EXPECT_EQ(zed->allReplicasForPerson._bad->text(), "Zed again");
}

}  // namespace
}  // namespace bw
