// The start screen's small parts on hand-built objects: the league label, the league item's
// nudge, the button that waits for the league's first character, and the league colour.
#include <gtest/gtest.h>

#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/ButtonFirstPerson.h"
#include "selection/ColorLeague.h"
#include "selection/LeagueSelect.h"
#include "selection/LeagueUI.h"
#include "selection/LeagueUISelectScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Label is called without a harness or a scene, so the order depends on its arguments alone. The
// third argument is the language's English name, not a code such as "ru". The word stays Russian
// in all three cases, so only its place changes: "English" puts it after the name, the other two
// before it.
TEST(StartParts, LeagueLabelWordOrderFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* expected;
    };
    for (const Case& c : {Case{"Russian", "Лига Campus"}, Case{"English", "Campus Лига"},
                          Case{"Spanish", "Лига Campus"}})
        EXPECT_EQ(LeagueUISelectScene::Label("Campus", "Лига", c.language), c.expected)
            << c.language;
}

TEST(StartParts, TheSelectionLeagueLabelInTheCurrentLanguage) {
    struct Case {
        const char* code;
        const char* word;
        bool wordFirst;
    };
    for (const Case& c :
         {Case{"ru", "Лига", true}, Case{"en", "League", false}, Case{"es", "Liga", true}}) {
        SCOPED_TRACE(c.code);
        test::Harness h;
        Localization::EnsureLoaded();
        ASSERT_TRUE(Localization::SetCurrent(c.code, false));
        Scene& scene = h.engine().CreateEmptyScene();
        GameObject* object = scene.CreateObject("League");
        auto* label = scene.CreateObject("Label", object->transform())->AddComponent<Text>();
        auto* league = object->AddComponent<LeagueUISelectScene>();
        // The label is wired by hand before SetLeague, which writes the text into it.
        league->_labelTxt = label;
        const auto campus = StateGame::data()->GetLeague(1);
        league->SetLeague(campus);
        // The name is read after the language is set, so the expected text uses it as it reads in
        // that language. Only the league word is fixed by the table: "ru" expects "Лига " and then
        // the name, "en" the name and then " League".
        const std::string name = campus->name;
        EXPECT_EQ(label->text(),
                  c.wordFirst ? std::string(c.word) + " " + name : name + " " + c.word);
        // The language is set through a static call, so English is put back before the next case
        // or test.
        Localization::SetCurrent("en", false);
    }
}

TEST(StartParts, LeagueLabelShowsNameAndColour) {
    test::Harness h;
    Scene& scene = h.engine().CreateEmptyScene();
    GameObject* object = scene.CreateObject("League");
    auto* label = scene.CreateObject("Label", object->transform())->AddComponent<Text>();
    auto* back = scene.CreateObject("Back", object->transform())->AddComponent<Image>();
    auto* league = object->AddComponent<LeagueUI>();
    league->_labelTxt = label;
    league->_background = back;
    league->_changeColor = true;
    const auto campus = StateGame::data()->GetLeague(1);
    league->SetLeague(campus);
    // SetLeague leaves a space after the name, while UpdateLocalization further down writes the
    // name alone.
    EXPECT_EQ(label->text(), campus->name + " ");
    EXPECT_EQ(back->color, campus->color);
    league->UpdateLocalization();
    EXPECT_EQ(label->text(), campus->name);

    league->_changeColor = false;  // the colour stays as authored
    back->color = Color::White();
    // A second league is passed, so a colour written despite the cleared flag would replace the
    // white set just before.
    league->SetLeague(StateGame::data()->GetLeague(2));
    EXPECT_EQ(back->color, Color::White());
}

TEST(StartParts, ALeagueItemNudgesItsRowTowardsItself) {
    struct Case {
        float itemX;
        float step;
        float rowX;  // where the row ends up from 0
    };
    const Case cases[] = {
        {0.04f, 2.0f, 0.0f},  // centred already
        {-0.05f, 2.0f, 0.0f}, {1.5f, 2.0f, -2.0f}, {-3.0f, 2.0f, 2.0f}, {1.0f, 0.5f, -0.5f},
    };
    // A click moves the row by the whole step, not by the item's distance: an item at 1.5 with
    // step 2 sends the row to -2, and one at -3 sends it to 2. Offsets of 0.04 and -0.05 count as
    // centred and leave it still.
    for (const Case& c : cases) {
        test::Harness h;
        Scene& scene = h.engine().CreateEmptyScene();
        GameObject* row = scene.CreateObject("Row");
        GameObject* item = scene.CreateObject("Item", row->transform());
        item->transform()->SetPosition({c.itemX, 0.0f, 0.0f});
        auto* select = item->AddComponent<LeagueSelect>();
        select->_step = c.step;
        select->Click();
        // The item only supplies the side; it is its parent, the row, that moves.
        EXPECT_FLOAT_EQ(row->transform()->position().x, c.rowX) << c.itemX;
    }
}

TEST(StartParts, TheFirstCharacterButtonOpensOnlyOnceItIsBeaten) {
    for (bool beaten : {false, true}) {
        test::Harness h;
        Scene& scene = h.engine().CreateEmptyScene();
        GameObject* object = scene.CreateObject("Button");
        auto* button = object->AddComponent<Button>();
        auto first = StateGame::data()->GetLeague(0)->GetPerson(0);
        // The flag is written in both rounds, so neither relies on what the catalogue held before.
        first->defeated = beaten;
        // The character is assigned after the component is added, so the frame that follows has to
        // run before the button's state can reflect it.
        object->AddComponent<ButtonFirstPerson>()->_firstPerson = first;
        h.Frames(1);
        EXPECT_EQ(button->interactable(), beaten);
    }
}

TEST(StartParts, LeagueColourGoesToWhicheverPictureIsThere) {
    test::Harness h;
    Scene& scene = h.engine().CreateEmptyScene();
    const auto league = StateGame::data()->GetLeague(2);
    // The opponent is set before the components exist and the frame runs; the colour expected
    // below is that of this opponent's league.
    StateGame::SetOpponent(league->GetPerson(1), league);
    GameObject* both = scene.CreateObject("Both");
    auto* image = both->AddComponent<Image>();
    auto* sprite = both->AddComponent<SpriteRenderer>();
    both->AddComponent<ColorLeague>();
    // An object with neither picture has no expectation of its own: the frame simply has to run
    // through without one to colour.
    GameObject* none = scene.CreateObject("Neither");
    none->AddComponent<ColorLeague>();
    h.Frames(1);
    EXPECT_EQ(image->color, league->color);
    EXPECT_EQ(sprite->color, league->color);
}

}  // namespace
}  // namespace bw
