// The start scene (build index 1): the duel ahead (player against opponent, with their leagues)
// and the PLAY button that opens the round.
#include <memory>
#include <optional>

#include "characters/StateGame.h"
#include "economy/ComboView.h"
#include "economy/MoneyWidget.h"
#include "effects/Decorations.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementsScreen.h"
#include "scenes/Portraits.h"
#include "scenes/Scenes.h"
#include "scenes/SelectScreen.h"
#include "scenes/SettingsPanel.h"
#include "scenes/WheelScreen.h"
#include "selection/PersonUI.h"
#include "shell/LoadSceneBtn.h"
#include "shell/ReturnByEscape.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/ads/AdScenery.h"
#include "shell/ads/Interstitial.h"
#include "shell/online/RateWindow.h"

namespace bw {

namespace {

// The widest a name may be under a duel card's portrait: the card's half less its edge.
constexpr float kNameWidth = 380.0f;

// One side of the duel card: who it is and the league pill in the league's colour.
struct SideView {
    Ref<Text> name;
    Ref<Text> league;
    Ref<Image> pill;

    void Show(const std::optional<Person>& person) const {
        const bool known = person && person->personData;
        // A known character's name is the portrait's own label's to fit.
        if (Text* n = name.Get(); n && !known) n->SetText("?");
        const bool hasLeague = person && person->league;
        if (Text* l = league.Get()) l->SetText(hasLeague ? person->league->name : "");
        if (Image* p = pill.Get()) {
            p->gameObject()->SetActive(hasLeague);
            if (hasLeague) p->color = person->league->color;
        }
    }
};

// Fills the duel card from the match state on the scene's first frame.
class StartScreen : public Component {
  public:
    StartScreen(SideView player, SideView opponent)
        : player_(std::move(player)), opponent_(std::move(opponent)) {}

  protected:
    void Start() override {
        player_.Show(StateGame::player());
        opponent_.Show(StateGame::opponent());
    }

  private:
    SideView player_;
    SideView opponent_;
};

SideView BuildSide(Transform* card, const char* name, float x, std::string_view caption,
                   bool opponent) {
    using namespace shell_ui;
    AddLabel(card, std::string(name) + "Caption", {0.5f, 1.0f}, {x, -60.0f}, {380.0f, 60.0f},
             caption, 40.0f, kSoftInk, true);
    PersonUI* portrait =
        BuildPortrait(card, std::string(name) + "Portrait", {0.5f, 1.0f}, {x, -195.0f}, 190.0f);
    portrait->gameObject()->AddComponent<MatchPortrait>(opponent);
    SideView view;
    // One line for every name, so both sides stand level; a long one gets a smaller font.
    Text* title = AddLabel(card, std::string(name) + "Name", {0.5f, 1.0f}, {x, -365.0f},
                           {kNameWidth, 110.0f}, "", 44.0f, kInk, true);
    title->SetWrap(false);
    portrait->gameObject()->AddComponent<PortraitName>(portrait, title, kNameWidth, 44.0f);
    view.name = title;
    RectTransform* pill =
        Place(card, std::string(name) + "League", {0.5f, 1.0f}, {x, -475.0f}, {330.0f, 76.0f});
    view.pill = AddImage(pill, "shell_pill", true);
    view.league = AddLabel(pill->transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 70.0f},
                           "", 36.0f, kLight, true);
    return view;
}

}  // namespace

void BuildStartScene(Scene& scene) {
    using namespace shell_ui;
    Canvas* canvas = BuildScreen(scene, "Canvas");
    Transform* root = canvas->transform();
    AddTitle(root, 230.0f);

    RectTransform* card = Place(root, "DuelCard", {0.5f, 0.5f}, {0.0f, -30.0f}, {960.0f, 560.0f});
    AddImage(card, "shell_panel", true);
    SideView player =
        BuildSide(card->transform(), "Player", -265.0f, ShellText::Get("start_you"), false);
    SideView opponent =
        BuildSide(card->transform(), "Opponent", 265.0f, ShellText::Get("start_opponent"), true);
    RectTransform* vs =
        Place(card->transform(), "Vs", {0.5f, 1.0f}, {0.0f, -205.0f}, {130.0f, 130.0f});
    AddImage(vs, "shell_vs");
    AddLabel(vs->transform(), "Text", {0.5f, 0.5f}, {0.0f, 6.0f}, {130.0f, 100.0f},
             ShellText::Get("start_vs"), 48.0f, kLight, true);

    // The hint shows the badges the chat items wear.
    Text* hint = AddLabel(root, "Hint", {0.5f, 0.0f}, {0.0f, 550.0f}, {920.0f, 160.0f},
                          ShellText::Get("start_hint"), 40.0f, kLight);
    auto marks = std::make_shared<TextSpriteSheet>();
    marks->names = {"mark_good", "mark_bad"};
    hint->SetSpriteSheet(std::move(marks));
    Button* play = AddButton(root, "PlayBtn", {0.5f, 0.0f}, {0.0f, 330.0f}, {760.0f, 230.0f},
                             "shell_button", ShellText::Get("start_play"), 110.0f, true);
    play->gameObject()->AddComponent<LoadSceneBtn>(kSceneRound);
    // The play button pops in and then breathes, to draw the eye to it.
    auto* pulse = play->gameObject()->AddComponent<ButtonCurveAnimation>();
    pulse->_startScale = 0.85f;
    pulse->_duration = 0.4f;
    pulse->_animCurve = {{0.0f, 1.0f}, {0.8f, 1.04f}, {1.6f, 1.0f}};
    pulse->_curveTime = 1.6f;

    GameObject* screen = scene.CreateObject("StartScreen");
    screen->AddComponent<StartScreen>(player, opponent);
    // Back on the start screen closes the settings, else leaves the game.
    screen->AddComponent<ReturnByEscape>()->OnEscape.Subscribe([] {
        if (!CloseSelectScreen() && !CloseWheelScreen() && !CloseAchievementsPanel() &&
            !CloseComboScreen() && !CloseSettingsPanel())
            Input::FeedQuit();
    });

    MoneyWidget::Build(root, {1.0f, 1.0f}, {-205.0f, -100.0f});
    BuildSettingsPanel(scene, root);
    BuildWheelScreen(scene, root);
    // The character selection screen: its entry button here, the screen built when opened.
    BuildSelectScreen(scene, root);
    BuildComboScreen(scene, root);
    BuildAchievementsPanel(scene, root);
    BuildRateWindow(scene);

    // An interstitial may follow this screen's start; the banner goes under the play button.
    scene.CreateObject("Interstitial")->AddComponent<Interstitial>();
    AddBannerToScreen(scene);

    shell_ui::BuildTransitionScreen(scene);
}

}  // namespace bw
