// Portraits: which parts they draw, and the target an opponent's portrait announces.
#include <gtest/gtest.h>

#include <memory>

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Portraits.h"
#include "selection/PersonUI.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// Checks what each kind of portrait shows once it is given a person. The helpers make a character
// whose sprite names follow from its id and a bare canvas to build on; a test then wires the UI by
// hand, calls SetPerson and, where there is one, the call that refreshes the state, and reads the
// parts directly. These calls take effect at once, so a frame is run only to let destroyed parts
// go. The later tests do the same for a tower row, whose look depends on the person's defeated
// flag and on the arguments of Show.
std::shared_ptr<PersonSO> Character(const char* id) {
    auto p = std::make_shared<PersonSO>();
    p->name = id;
    p->avatar.color = Color::Hex(0x336699);
    // The id "gus" gives "portrait_gus_torso", "portrait_gus_head_idle" and so on, so a sprite
    // name tells both the character and the part.
    const std::string base = std::string("portrait_") + id;
    p->avatar.torso = base + "_torso";
    p->avatar.headIdle = base + "_head_idle";
    p->avatar.headJoy = base + "_head_joy";
    p->avatar.headAnger = base + "_head_anger";
    return p;
}

// The canvas belongs to the harness's scene, so the pointer must not be used after h is gone.
Canvas* Screen(Harness& h) {
    GameObject* root = h.scene().CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    return root->AddComponent<Canvas>();
}

TEST(Portrait, DrawsTheCharacterWithTheIdleHeadWhateverWasShownBefore) {
    Harness h;
    PersonUI* ui = BuildPortrait(Screen(h)->transform(), "P", {0.5f, 0.5f}, {}, 300.0f);
    // A reference, so the checks below see what SetPerson did to the live parts.
    PersonUI::PersonParts& parts = ui->personsParts();
    parts.joy->gameObject()->SetActive(true);  // a reaction was showing
    // With the wrong head showing beforehand, an active idle head can only come from SetPerson.
    parts.idle->gameObject()->SetActive(false);
    ui->SetPerson(Character("gus"));
    EXPECT_EQ(parts.circle->color, Color::Hex(0x336699));
    EXPECT_EQ(parts.torso->sprite(), "portrait_gus_torso");
    EXPECT_EQ(parts.idle->sprite(), "portrait_gus_head_idle");
    EXPECT_EQ(parts.joy->sprite(), "portrait_gus_head_joy");
    EXPECT_EQ(parts.anger->sprite(), "portrait_gus_head_anger");
    EXPECT_TRUE(parts.idle->gameObject()->activeSelf());
    EXPECT_FALSE(parts.joy->gameObject()->activeSelf());
    EXPECT_FALSE(parts.anger->gameObject()->activeSelf());
    EXPECT_EQ(ui->person()->name, "gus");
}

TEST(Portrait, MissingPartsAreSkipped) {
    Harness h;
    PersonUI* ui = BuildPortrait(Screen(h)->transform(), "P", {0.5f, 0.5f}, {}, 300.0f);
    PersonUI::PersonParts& parts = ui->personsParts();
    Destroy(parts.circle->gameObject());
    Destroy(parts.joy->gameObject());
    Destroy(parts.anger->gameObject());
    // Lets the destruction take effect, so SetPerson meets empty references and not parts that are
    // about to go.
    h.Frames(1);
    ui->SetPerson(Character("rosa"));
    EXPECT_EQ(parts.torso->sprite(), "portrait_rosa_torso");
    EXPECT_EQ(parts.idle->sprite(), "portrait_rosa_head_idle");
    // Of circle, torso, idle, joy and anger only the torso and the idle head are left. Emptied
    // references can still be in the list, hence the check on each.
    int present = 0;
    for (const Ref<Image>& part : parts.parts())
        if (part.Get()) ++present;
    EXPECT_EQ(present, 2);
}

TEST(Portrait, OpponentAnnouncesTheRoundsTarget) {
    // The same rule as on the scoreboard: the larger of the opponent's 30 and the player's start
    // plus 20. A start of 15 gives 35, a start of 5 would give 25 and so stays at 30.
    struct Case {
        int playerStart, want;
    } cases[] = {{15, 35}, {5, 30}, {10, 30}, {25, 45}};
    for (const Case& c : cases) {
        Harness h;
        auto player = Character("juno");
        player->power.startLikes = c.playerStart;
        // Must come before SetPerson below: the announced target depends on the player's start,
        // which the opponent's portrait gets from StateGame and not as an argument.
        StateGame::SetPlayer(player, nullptr);
        Transform* canvas = Screen(h)->transform();
        RectTransform* box = shell_ui::Place(canvas, "O", {0.5f, 0.5f}, {}, {300.0f, 300.0f});
        // The box has no portrait parts, only the two labels wired below, so this also relies on
        // SetPerson skipping what is missing.
        auto* ui = box->gameObject()->AddComponent<PersonUIOpponent>();
        ui->target = shell_ui::AddLabel(canvas, "Target", {0.5f, 0.5f}, {}, {100, 50}, "", 30,
                                        Color::White());
        ui->startLikes = shell_ui::AddLabel(canvas, "Start", {0.5f, 0.5f}, {}, {100, 50}, "", 30,
                                            Color::White());
        auto opponent = Character("gus");
        opponent->power.scoreTarget = 30;
        // Shown as it is: the player's start moves the target but not this number.
        opponent->power.startLikesForRound = 4;
        ui->SetPerson(opponent);
        EXPECT_EQ(ui->target->text(), std::to_string(c.want)) << c.playerStart;
        EXPECT_EQ(ui->startLikes->text(), "4");
    }
}

TEST(Portrait, RolBlockShowsExactlyForABeatenCharacter) {
    Harness h;
    Transform* canvas = Screen(h)->transform();
    RectTransform* box = shell_ui::Place(canvas, "R", {0.5f, 0.5f}, {}, {300.0f, 300.0f});
    auto* ui = box->gameObject()->AddComponent<PersonRolUi>();
    GameObject* block = h.scene().CreateObject("Block", canvas);
    ui->_block = block;
    auto person = Character("dex");
    ui->SetPerson(person);
    // Going on, off and on again covers both directions. The flag changes on the shared person
    // after SetPerson, so CheckBlock has to read it anew on each call.
    for (bool beaten : {true, false, true}) {
        person->defeated = beaten;
        ui->CheckBlock();
        EXPECT_EQ(block->activeSelf(), beaten);
    }
}

TEST(Portrait, MaterialTintsOnlyOnAChange) {
    Harness h;
    PersonUI* ui = BuildPortrait(Screen(h)->transform(), "P", {0.5f, 0.5f}, {}, 300.0f);
    auto* material = ui->gameObject()->AddComponent<PersonMaterial>();
    // The material tints only the parts in its own list, which is filled here by hand.
    for (const Ref<Image>& part : ui->personsParts().parts())
        material->_references.personsParts.push_back(part);
    const Color grey = material->_colorSettings.unselectedColor;
    // The first call counts as a change even though it selects nothing: the grey has not been
    // applied yet.
    material->SelectPerson(false);
    EXPECT_EQ(material->currentColor(), grey);
    for (const Ref<Image>& part : ui->personsParts().parts())
        EXPECT_EQ(part->tint(), grey);
    // The colour already applied is not applied again: a part tinted since keeps its tint.
    ui->personsParts().torso->SetTint(Color::Hex(0xff0000));
    // The comparison is with the colour applied last, not with each part's tint, so the red torso
    // goes unnoticed.
    material->SelectPerson(false);
    EXPECT_EQ(ui->personsParts().torso->tint(), Color::Hex(0xff0000));
    // A real change reaches each part again, the red torso included.
    material->SelectPerson(true);
    for (const Ref<Image>& part : ui->personsParts().parts())
        EXPECT_EQ(part->tint(), material->_colorSettings.selectedColor);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// One tower row with every authored part, over a fresh character.
struct TowerRow {
    Harness h;
    PersonUITower* row = nullptr;
    // Shared with the row, so a test can still set defeated after construction, as long as it does
    // so before Show.
    std::shared_ptr<PersonSO> person = Character("luna");
    // The row itself is given only the Position object; this pointer lets the tests read the
    // number it writes there.
    Text* serial = nullptr;

    // Returns the holder, which is what the row shows and hides. The label is optional: the beaten
    // mark has no text.
    GameObject* Part(Transform* parent, const char* name, Text** label = nullptr) {
        RectTransform* rect = shell_ui::Place(parent, name, {0.5f, 0.5f}, {}, {100, 40});
        if (label)
            *label = shell_ui::AddLabel(rect->transform(), "Text", {0.5f, 0.5f}, {}, {100, 40}, "",
                                        20, Color::White());
        return rect->gameObject();
    }

    TowerRow() {
        Transform* canvas = Screen(h)->transform();
        PersonUI* base = BuildPortrait(canvas, "Row", {0.5f, 0.5f}, {}, 300.0f);
        // The tower's row is the same portrait with its frame and description.
        row = base->gameObject()->AddComponent<PersonUITower>(base->personsParts());
        // The new component has already taken over the parts. Only the old PersonUI goes; the game
        // object stays and carries the row.
        Destroy(base);
        Transform* t = row->transform();
        auto& d = row->_description;
        d._position = Part(t, "Position", &serial);
        serial->gameObject()->SetActive(false);  // found even when hidden
        // Reused for three labels: each call of Part overwrites it, so it must be stored before
        // the next one.
        Text* txt = nullptr;
        d._startLikes = Part(t, "StartLikes", &txt);
        d._startLikesTxt = txt;
        d._addingLikes = Part(t, "AddingLikes", &txt);
        d._addingLikesTxt = txt;
        d._addingDislikes = Part(t, "AddingDislikes", &txt);
        d._addingDislikesTxt = txt;
        d._deafeated = Part(t, "Defeated");
        // Starts hidden, so a visible mark can only come from Show.
        d._deafeated->SetActive(false);
        auto& f = row->_frame;
        f._backImg = shell_ui::AddImage(shell_ui::Place(t, "Back", {0.5f, 0.5f}, {}, {10, 10}), "");
        f._positionImg =
            shell_ui::AddImage(shell_ui::Place(t, "Badge", {0.5f, 0.5f}, {}, {10, 10}), "");
        // A different name for each state lets a test read the chosen frame from the sprite alone.
        f._backRed = "back_red";
        f._backGreen = "back_green";
        f._backOrange = "back_orange";
        f._backGray = "back_gray";
        f._positionRed = "pos_red";
        f._positionGreen = "pos_green";
        f._positionOrange = "pos_orange";
        f._positionGray = "pos_gray";
        // 9 and 6 differ, so swapped labels would be noticed; the rate of 0 covers the line that
        // must stay hidden.
        person->power.startLikesForRound = 9;
        person->power.additionsLikesInMinute = 6;
        person->power.additionsDislikesInMinute = 0;
        // Comes last, when the parts are wired. Show is left to the tests because its arguments
        // and the defeated flag decide the look.
        row->SetPerson(person);
    }
    // Relies on Find passing over inactive objects, so a hidden part counts as not shown. A name
    // that does not exist gives false as well.
    bool Shown(const char* name) { return h.engine().Find(name) != nullptr; }
    std::string Back() { return row->_frame._backImg->sprite(); }
    std::string Badge() { return row->_frame._positionImg->sprite(); }
};

TEST(TowerRow, FrameAndNumberFollowTheRowsState) {
    // The states rank: beaten (grey) over boss (red) over current opponent (orange) over a row
    // still ahead (green). The number follows only the boss flag: a boss has none, beaten or not.
    struct Case {
        bool beaten, opponent, boss;
        const char* back;
        const char* badge;
        const char* serial;
    } cases[] = {
        {false, false, false, "back_green", "pos_green", "3"},
        {false, true, false, "back_orange", "pos_orange", "3"},
        {false, false, true, "back_red", "pos_red", ""},
        {false, true, true, "back_red", "pos_red", ""},  // the boss comes up: still red
        {true, false, true, "back_gray", "pos_gray", ""},
        {true, false, false, "back_gray", "pos_gray", "3"},
    };
    for (const Case& c : cases) {
        TowerRow r;
        r.person->defeated = c.beaten;
        r.row->Show(3, c.opponent, c.boss);
        EXPECT_EQ(r.Back(), c.back) << c.beaten << c.opponent << c.boss;
        EXPECT_EQ(r.Badge(), c.badge);
        EXPECT_EQ(r.serial->text(), c.serial);
    }
}

TEST(TowerRow, ABeatenRowShowsOnlyTheBeatenMarkInGreys) {
    TowerRow r;
    r.person->defeated = true;
    // Neither opponent nor boss, so the defeated flag alone makes the difference. The same person
    // unbeaten would show its 9 start likes and its rate of 6.
    r.row->Show(2, false, false);
    EXPECT_TRUE(r.Shown("Defeated"));
    EXPECT_FALSE(r.Shown("StartLikes"));
    EXPECT_FALSE(r.Shown("AddingLikes"));
    EXPECT_FALSE(r.Shown("AddingDislikes"));
    for (const Ref<Image>& part : r.row->personsParts().parts())
        EXPECT_TRUE(part->grayscale);
}

TEST(TowerRow, AheadRowsAreSilhouettesWithTheirStrength) {
    {
        // The inner scope ends this row and its harness before the second one is built below.
        TowerRow r;
        r.row->Show(4, false, false);
        EXPECT_FALSE(r.Shown("Defeated"));
        EXPECT_TRUE(r.Shown("StartLikes"));
        EXPECT_EQ(r.row->_description._startLikesTxt->text(), "9");
        EXPECT_TRUE(r.Shown("AddingLikes"));
        EXPECT_EQ(r.row->_description._addingLikesTxt->text(), "6");
        EXPECT_FALSE(r.Shown("AddingDislikes")) << "a rate below 1 is not shown";
        PersonUI::PersonParts& parts = r.row->personsParts();
        // The silhouette replaces the person's own colours: one colour for the torso, another for
        // the circle. Grayscale stays off, which sets it apart from a beaten row.
        EXPECT_EQ(parts.torso->color, r.row->_coloring.colorParts);
        EXPECT_EQ(parts.circle->color, r.row->_coloring.colorBack);
        EXPECT_FALSE(parts.torso->grayscale);
    }
    // The current opponent keeps its own colours.
    TowerRow o;
    // Only the second argument differs from the row above, so being the current opponent is what
    // brings the colours back: the avatar's colour on the circle, and white, which leaves the
    // torso's sprite as drawn.
    o.row->Show(4, true, false);
    EXPECT_EQ(o.row->personsParts().circle->color, o.person->avatar.color);
    EXPECT_EQ(o.row->personsParts().torso->color, Color::White());
}

}  // namespace
}  // namespace bw::test
