// The round's pause panel: a dimmed screen with a card holding the pause mark, the title and
// one row per choice. The rows stack from the top of the card at a fixed step, so a further
// choice is one more row and the card grows to hold it.
#include <string>

#include "avatar/PlayerController.h"
#include "avatar/SecondChance.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/PausePanel.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/TransitionLoadScene.h"

namespace bw {

namespace {

using shell_ui::AddImage;
using shell_ui::AddLabel;
using shell_ui::Place;

// Above the scoreboard, the boost badge and the second-chance panel; under the transition.
constexpr int kCanvasOrder = 40;
constexpr Color kBackdrop{0.05f, 0.04f, 0.12f, 0.7f};

constexpr float kCardWidth = 860.0f;
constexpr float kCardPadding = 110.0f;  // below the last row
// The pause mark: two rounded bars.
constexpr float kMarkTop = 150.0f;
constexpr Vec2 kMarkBar{46.0f, 132.0f};
constexpr float kMarkGap = 40.0f;
constexpr Color kMarkColor = Color::Hex(0xff7a33);
constexpr float kTitleTop = 300.0f;
constexpr float kTitleSize = 96.0f;
constexpr float kBodyTop = 392.0f;
constexpr float kBodySize = 44.0f;
// Rows of choices: the first one's centre, then one step per row.
constexpr float kFirstRowTop = 560.0f;
constexpr float kRowStep = 190.0f;
constexpr Vec2 kMainButton{720.0f, 170.0f};
constexpr float kMainFont = 72.0f;
constexpr Vec2 kButton{560.0f, 130.0f};
constexpr float kButtonFont = 52.0f;

float RowTop(int row) {
    return kFirstRowTop + kRowStep * static_cast<float>(row);
}

// The second-chance offer owns the frozen time while it is open; a closing transition means
// the round is over or being left already.
bool RoundHeldElsewhere() {
    if (const SecondChance* offer = Registry<SecondChance>::First(); offer && offer->isOpen())
        return true;
    if (const TransitionLoadScene* t = Registry<TransitionLoadScene>::First()) {
        if (const Animator* a = t->gameObject()->GetComponent<Animator>())
            return a->IsTriggerSet("Play") || a->IsInState("Closing") || a->IsInState("Closed");
    }
    return false;
}

}  // namespace

void BuildPauseMenu(Scene& scene) {
    GameObject* root = scene.CreateObject("PauseCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kCanvasOrder;

    RectTransform* panel = CreateUiObject("PausePanel", root->transform());
    panel->Stretch();
    // The backdrop takes every touch, so nothing below reacts while the round waits.
    RectTransform* backdrop = CreateUiObject("PauseBackdrop", panel->transform());
    backdrop->Stretch();
    AddImage(backdrop, "", false, kBackdrop);

    constexpr int kRows = 2;
    const float cardHeight = RowTop(kRows - 1) + kMainButton.y * 0.5f + kCardPadding;
    RectTransform* card = Place(panel->transform(), "PauseCard", {0.5f, 0.5f}, {0.0f, 0.0f},
                                {kCardWidth, cardHeight});
    AddImage(card, "sc_panel", true);
    Transform* c = card->transform();

    for (float side : {-1.0f, 1.0f}) {
        RectTransform* bar = Place(c, side < 0.0f ? "MarkLeft" : "MarkRight", {0.5f, 1.0f},
                                   {side * (kMarkGap + kMarkBar.x) * 0.5f, -kMarkTop}, kMarkBar);
        AddImage(bar, "shell_pill", true, kMarkColor)->raycastTarget = false;
    }
    AddLabel(c, "PauseTitle", {0.5f, 1.0f}, {0.0f, -kTitleTop}, {kCardWidth - 80.0f, 120.0f},
             ShellText::Get("pause_title"), kTitleSize, shell_ui::kInk, true)
        ->raycastTarget = false;
    AddLabel(c, "PauseBody", {0.5f, 1.0f}, {0.0f, -kBodyTop}, {kCardWidth - 120.0f, 70.0f},
             ShellText::Get("pause_body"), kBodySize, shell_ui::kSoftInk)
        ->raycastTarget = false;

    auto* pause = panel->gameObject()->AddComponent<PausePanel>();
    Ref<PausePanel> owner(pause);
    // Resume is the main choice: Enter presses it.
    Button* resume =
        shell_ui::AddButton(c, "PauseResumeBtn", {0.5f, 1.0f}, {0.0f, -RowTop(0)}, kMainButton,
                            "shell_button", ShellText::Get("pause_resume"), kMainFont, true);
    resume->onClick.Subscribe([owner] {
        if (PausePanel* p = owner.Get()) p->Resume();
    });
    Button* back =
        shell_ui::AddButton(c, "PauseBackBtn", {0.5f, 1.0f}, {0.0f, -RowTop(1)}, kButton,
                            "shell_button_alt", ShellText::Get("pause_back"), kButtonFont, false);
    back->onClick.Subscribe([owner] {
        if (PausePanel* p = owner.Get()) p->BackToStart();
    });

    pause->SetBlocker(RoundHeldElsewhere);
    // A drag moves the avatar frame by frame whatever the time scale: steering waits too.
    auto steering = std::make_shared<bool>(true);
    pause->OnPausedChanged.Subscribe([steering](bool paused) {
        PlayerController* avatar = PlayerController::instance();
        if (!avatar) return;
        if (paused) {
            *steering = avatar->IsMove();
            avatar->SetIsMove(false);
        } else {
            avatar->SetIsMove(*steering);
        }
    });
}

}  // namespace bw
