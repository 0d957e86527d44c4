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

std::shared_ptr<PersonSO> Character(const char* id) {
    auto p = std::make_shared<PersonSO>();
    p->name = id;
    p->avatar.color = Color::Hex(0x336699);
    const std::string base = std::string("portrait_") + id;
    p->avatar.torso = base + "_torso";
    p->avatar.headIdle = base + "_head_idle";
    p->avatar.headJoy = base + "_head_joy";
    p->avatar.headAnger = base + "_head_anger";
    return p;
}

Canvas* Screen(Harness& h) {
    GameObject* root = h.scene().CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    return root->AddComponent<Canvas>();
}

TEST(Portrait, DrawsTheCharacterWithTheIdleHeadWhateverWasShownBefore) {
    Harness h;
    PersonUI* ui = BuildPortrait(Screen(h)->transform(), "P", {0.5f, 0.5f}, {}, 300.0f);
    PersonUI::PersonParts& parts = ui->personsParts();
    parts.joy->gameObject()->SetActive(true);  // a reaction was showing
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
    h.Frames(1);
    ui->SetPerson(Character("rosa"));
    EXPECT_EQ(parts.torso->sprite(), "portrait_rosa_torso");
    EXPECT_EQ(parts.idle->sprite(), "portrait_rosa_head_idle");
    int present = 0;
    for (const Ref<Image>& part : parts.parts())
        if (part.Get()) ++present;
    EXPECT_EQ(present, 2);
}

TEST(Portrait, OpponentAnnouncesTheRoundsTarget) {
    struct Case {
        int playerStart, want;
    } cases[] = {{15, 35}, {5, 30}, {10, 30}, {25, 45}};
    for (const Case& c : cases) {
        Harness h;
        auto player = Character("juno");
        player->power.startLikes = c.playerStart;
        StateGame::SetPlayer(player, nullptr);
        Transform* canvas = Screen(h)->transform();
        RectTransform* box = shell_ui::Place(canvas, "O", {0.5f, 0.5f}, {}, {300.0f, 300.0f});
        auto* ui = box->gameObject()->AddComponent<PersonUIOpponent>();
        ui->target = shell_ui::AddLabel(canvas, "Target", {0.5f, 0.5f}, {}, {100, 50}, "", 30,
                                        Color::White());
        ui->startLikes = shell_ui::AddLabel(canvas, "Start", {0.5f, 0.5f}, {}, {100, 50}, "", 30,
                                            Color::White());
        auto opponent = Character("gus");
        opponent->power.scoreTarget = 30;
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
    for (const Ref<Image>& part : ui->personsParts().parts())
        material->_references.personsParts.push_back(part);
    const Color grey = material->_colorSettings.unselectedColor;
    material->SelectPerson(false);
    EXPECT_EQ(material->currentColor(), grey);
    for (const Ref<Image>& part : ui->personsParts().parts())
        EXPECT_EQ(part->tint(), grey);
    // The colour already applied is not applied again: a part tinted since keeps its tint.
    ui->personsParts().torso->SetTint(Color::Hex(0xff0000));
    material->SelectPerson(false);
    EXPECT_EQ(ui->personsParts().torso->tint(), Color::Hex(0xff0000));
    material->SelectPerson(true);
    for (const Ref<Image>& part : ui->personsParts().parts())
        EXPECT_EQ(part->tint(), material->_colorSettings.selectedColor);
}

}  // namespace
}  // namespace bw::test
