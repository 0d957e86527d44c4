// The tutorial round scene (build index 5), the lessons' object templates and the tutorial's
// start screen. A lesson's hint is a card in the lower half of the screen: its text, the
// finger where the lesson asks for a touch, and an OK button when the duel waits for it.
#include <memory>
#include <string>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "outcome/TransitionChangeOpponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/CoreSystem.h"
#include "scenes/Portraits.h"
#include "scenes/RoundHud.h"
#include "scenes/Scenes.h"
#include "scenes/Tutorial.h"
#include "selection/PersonUI.h"
#include "shell/LoadScene.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"
#include "tutorial/FirstVisit.h"
#include "tutorial/TutorialGamePlay.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialRound.h"
#include "tutorial/TutorialRule.h"

namespace bw {

namespace {

// Canvas orders: hints over the scoreboard (10), the duel panel over the hints.
constexpr int kHintOrder = 40;
constexpr int kPanelOrder = 60;
constexpr int kWelcomeOrder = 30;
// The welcome's own title, clear of the game's name above it.
constexpr float kWelcomeTitleY = -610.0f;

// The hint card, in reference units (1080 x 1920), hung under the scoreboard: the chat
// rises from the bottom, where the avatar plays.
constexpr float kHintY = -740.0f;
constexpr Vec2 kHintSize{980.0f, 660.0f};
constexpr float kHintTextWidth = 880.0f;
constexpr float kHintFont = 50.0f;
constexpr Vec2 kOkSize{360.0f, 140.0f};
constexpr float kOkY = 95.0f;
constexpr Vec2 kFingerSize{150.0f, 180.0f};
// Just under the target badge, pointing up at it.
constexpr float kTargetFingerY = -330.0f;

std::shared_ptr<TextSpriteSheet> MarkSheet() {
    auto marks = std::make_shared<TextSpriteSheet>();
    marks->names = {"mark_good", "mark_bad"};
    return marks;
}

// Where the finger points on a hint: nowhere, at the middle of the chat, or at the target.
enum class Finger { None, Chat, Target };

// The hint of `step` (the step's first child, so the step shows it when it plays).
void BuildHint(Scene& scene, TutorialStep* step, const std::string& text, bool ok, Finger finger) {
    using namespace shell_ui;
    GameObject* root = scene.CreateObject("Hint", step->transform());
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kHintOrder;
    Transform* r = root->transform();
    const float textBottom = ok ? kOkY + kOkSize.y * 0.5f : 40.0f;
    RectTransform* card = Place(r, "Card", {0.5f, 1.0f}, {0.0f, kHintY}, kHintSize);
    AddImage(card, "tutorial_hint_panel", true);
    Text* label =
        AddLabel(card->transform(), "Text", {0.5f, 0.0f},
                 {0.0f, textBottom + (kHintSize.y - textBottom - 40.0f) * 0.5f},
                 {kHintTextWidth, kHintSize.y - textBottom - 60.0f}, text, kHintFont, kInk);
    label->SetSpriteSheet(MarkSheet());
    if (ok) {
        Button* button = AddButton(card->transform(), "Ok", {0.5f, 0.0f}, {0.0f, kOkY}, kOkSize,
                                   "shell_button", "OK", 64.0f, true);
        button->onClick.Subscribe([s = Ref<TutorialStep>(step)] {
            if (TutorialStep* t = s.Get()) t->Stop();
        });
        root->AddComponent<TutorialHint>()->waitsForOk = true;
    } else {
        root->AddComponent<TutorialHint>();
    }
    switch (finger) {
        case Finger::None:
            break;
        case Finger::Chat:
            AddImage(Place(r, "Finger", {0.5f, 1.0f},
                           {0.0f, kHintY - kHintSize.y * 0.5f - kFingerSize.y * 0.5f - 30.0f},
                           kFingerSize),
                     "tutorial_finger");
            break;
        case Finger::Target: {
            RectTransform* f =
                Place(r, "Finger", {0.5f, 1.0f}, {0.0f, kTargetFingerY}, kFingerSize);
            AddImage(f, "tutorial_finger");
            break;
        }
    }
}

struct StepSetup {
    int jumps = 0;
    int items = 3;
    float timeScale = 0.0f;
    int playTime = -1;
    bool ok = true;
    Finger finger = Finger::None;
};

TutorialStepGamePlay* PlainStep(Scene& scene, Transform* lesson, const std::string& text,
                                const StepSetup& setup) {
    GameObject* o = scene.CreateObject("Step", lesson);
    auto* step = o->AddComponent<TutorialStepGamePlay>();
    step->_useTrigger = false;
    step->_jumpCountPlay = setup.jumps;
    step->_countMessagesToPlay = setup.items;
    step->_timeScale = setup.timeScale;
    step->_playTime = setup.playTime;
    BuildHint(scene, step, text, setup.ok, setup.finger);
    return step;
}

GameObject* BuildFirstTouches(Scene& scene, Transform* parent) {
    const auto rule = TutorialRule::Load("tutorial/FirstTouches");
    GameObject* root = scene.CreateObject("TutorialFirstTouches", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    Transform* t = root->transform();
    // Three items: the avatar (spawned at two) is there to be stopped and given back.
    PlainStep(scene, t, rule->Hint(0), {0, 3, 0.0f, -1, true, Finger::Chat});
    PlainStep(scene, t, rule->Hint(1), {1, 3, 0.0f, -1, true, Finger::None});
    PlainStep(scene, t, rule->Hint(2), {1, 3, 0.0f, -1, true, Finger::None});
    PlainStep(scene, t, rule->Hint(3), {0, 3, 0.0f, -1, true, Finger::Target});
    // The last hint lets the duel crawl while it shows, then goes by itself.
    PlainStep(scene, t, rule->Hint(4), {0, 3, 0.05f, 4, false, Finger::Chat});
    return root;
}

GameObject* BuildGuestStream(Scene& scene, Transform* parent) {
    const auto rule = TutorialRule::Load("tutorial/GuestStream");
    GameObject* root = scene.CreateObject("TutorialGuestStream", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    // Said before the guest's first like, while the duel is still young.
    PlainStep(scene, root->transform(), rule->Hint(0), {1, 3, 0.0f, -1, true, Finger::None});
    return root;
}

// The chat below the scoreboard: wherever the avatar bounces, it is in the zone.
constexpr Vec2 kZoneSize{12.0f, 14.0f};
constexpr float kPlayerColumnX = -2.5f;

GameObject* BuildFirstDuel(Scene& scene, Transform* parent) {
    const auto rule = TutorialRule::Load("tutorial/FirstDuel");
    GameObject* root = scene.CreateObject("TutorialFirstDuel", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    Transform* t = root->transform();
    PlainStep(scene, t, rule->Hint(0), {0, 3, 0.0f, -1, true, Finger::None});
    GameObject* o = scene.CreateObject("ZoneStep", t);
    o->AddComponent<BoxCollider2D>(kZoneSize)->SetTrigger(true);
    auto* step = o->AddComponent<TutorialStepGamePlay>();
    step->_useTrigger = true;
    // Entering the zone takes the steering away: the hint must come at once to give it back.
    step->_countMessagesToPlay = 0;
    // Over the player's own column, where something is under the avatar to land on.
    step->_isAssignPosition = true;
    step->_assignX = kPlayerColumnX;
    BuildHint(scene, step, rule->Hint(1), true, Finger::None);
    return root;
}

GameObject* BuildWelcome(Scene& scene, Transform* parent) {
    using namespace shell_ui;
    const auto rule = TutorialRule::Load("tutorial/Welcome");
    GameObject* root = scene.CreateObject("TutorialWelcome", parent);
    root->AddComponent<TutorialSteps>();
    GameObject* stepObject = scene.CreateObject("Step", root->transform());
    auto* step = stepObject->AddComponent<TutorialStep>();
    step->_isAutoStart = true;

    GameObject* screen = scene.CreateObject("StartScreen", stepObject->transform());
    screen->AddComponent<RectTransform>();
    screen->AddComponent<Canvas>()->sortingOrder = kWelcomeOrder;
    Transform* s = screen->transform();
    RectTransform* back = Place(s, "Background", {0.5f, 0.5f}, {}, {});
    back->Stretch();
    AddImage(back, "shell_bg");
    AddTitle(s, 140.0f);
    AddLabel(s, "Title", {0.5f, 1.0f}, {0.0f, kWelcomeTitleY}, {960.0f, 120.0f}, rule->Hint(0),
             72.0f, kLight, true);
    RectTransform* card = Place(s, "DuelCard", {0.5f, 0.5f}, {0.0f, -40.0f}, {960.0f, 480.0f});
    AddImage(card, "shell_panel", true);
    PersonUI* player =
        BuildPortrait(card->transform(), "PlayerPortrait", {0.5f, 0.5f}, {-250.0f, 20.0f}, 300.0f);
    PersonUI* opponent =
        BuildPortrait(card->transform(), "OpponentPortrait", {0.5f, 0.5f}, {250.0f, 20.0f}, 300.0f);
    RectTransform* vs =
        Place(card->transform(), "Vs", {0.5f, 0.5f}, {0.0f, 20.0f}, {130.0f, 130.0f});
    AddImage(vs, "shell_vs");
    AddLabel(vs->transform(), "Text", {0.5f, 0.5f}, {0.0f, 6.0f}, {130.0f, 100.0f},
             ShellText::Get("start_vs"), 48.0f, kLight, true);
    AddLabel(s, "Hint", {0.5f, 0.0f}, {0.0f, 540.0f}, {920.0f, 260.0f}, rule->Hint(1), 46.0f,
             kLight);
    Button* fight = AddButton(s, "FightBtn", {0.5f, 0.0f}, {0.0f, 290.0f}, {760.0f, 230.0f},
                              "shell_button", rule->Hint(2), 96.0f, true);
    auto* controller = screen->AddComponent<TutorialStartController>();
    controller->_playerUI = Ref<PersonUI>(player);
    controller->_opponentUI = Ref<PersonUI>(opponent);
    if (const auto& data = StateGame::data()) {
        if (data->single) controller->_playerData = data->single->GetPerson(0);
        if (data->_turorial) controller->_opponentData = data->_turorial->GetPerson(0);
    }
    fight->onClick.Subscribe([c = Ref<TutorialStartController>(controller)] {
        if (TutorialStartController* t = c.Get()) t->OnFight();
    });
    return root;
}

// The panel between duels.
void BuildDuelPanel(Scene& scene) {
    using namespace shell_ui;
    const auto texts = Resources::Load<TutorialLessons>("tutorial/Lessons");
    GameObject* root = scene.CreateObject("TransitionChangeOpponent");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kPanelOrder;
    RectTransform* panel = Place(root->transform(), "Panel", {0.5f, 0.5f}, {}, {});
    panel->Stretch();
    Image* shade = AddImage(panel, "shell_panel", true);
    auto* change = root->AddComponent<TransitionChangeOpponent>();
    change->_image = Ref<Image>(shade);
    change->_panel = Ref<GameObject>(panel->gameObject());
    auto side = [&](const char* name, const std::string& text, const std::string& button) {
        RectTransform* group = Place(panel->transform(), name, {0.5f, 0.5f}, {}, {});
        group->Stretch();
        AddLabel(group->transform(), "Text", {0.5f, 0.5f}, {0.0f, 220.0f}, {900.0f, 300.0f}, text,
                 80.0f, kLight, true);
        Button* b = AddButton(group->transform(), "Btn", {0.5f, 0.5f}, {0.0f, -200.0f},
                              {700.0f, 210.0f}, "shell_button", button, 84.0f, true);
        b->onClick.Subscribe([c = Ref<TransitionChangeOpponent>(change)] {
            if (TransitionChangeOpponent* t = c.Get()) t->OnRestart();
        });
        return group->gameObject();
    };
    change->_win = Ref<GameObject>(side("Win", texts->won, texts->next));
    change->_lose = Ref<GameObject>(side("Lose", texts->lost, texts->retry));
    panel->gameObject()->SetActive(false);
}
}  // namespace

void TutorialGuest::Awake() {
    _token = TutorialLevelController::OnAssignTutorialPerson.Subscribe([this] { Rebuild(); });
}

void TutorialGuest::OnDestroy() {
    if (_token) TutorialLevelController::OnAssignTutorialPerson.Unsubscribe(_token);
    _token = 0;
}

void TutorialGuest::Rebuild() {
    // Every duel has its own guest (or none): the stream reads its opponent when it starts.
    Scene* scene = gameObject()->scene();
    if (!scene) return;
    if (BossShower* old = FindObjectOfType<BossShower>(true)) Destroy(old->gameObject());
    AwakeBatch batch;
    BuildGuest(*scene);
    batch.End();
}

void RegisterTutorialTemplates() {
    auto add = [](const char* name, TemplateBuilder builder) {
        if (!Templates::Has(name)) Templates::Register(name, std::move(builder));
    };
    add("TutorialWelcome", BuildWelcome);
    add("TutorialFirstTouches", BuildFirstTouches);
    add("TutorialGuestStream", BuildGuestStream);
    add("TutorialFirstDuel", BuildFirstDuel);
    RegisterFirstVisitLessons();
}

void BuildTutorialRoundScene(Scene& scene) {
    RegisterTutorialTemplates();
    BuildChatStage(scene, "bg_training");

    GameObject* core = scene.CreateObject("CoreSystem");
    core->AddComponent<CoreSystem>(Resources::Load<GameDataSO>("GameData"));
    // Before the feed: a new duel's opponent is assigned before its first item is posted.
    scene.CreateObject("OpponentController")->AddComponent<TutorialOpponentController>();
    scene.CreateObject("Feed")->AddComponent<TutorialLevelController>();
    scene.CreateObject("ActivatePlayer")->AddComponent<TutorialActivatePlayer>("Avatar");
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    BuildScoreboard(scene, true);
    BuildComboHud(scene);
    BuildGuest(scene);
    scene.CreateObject("TutorialGuest")->AddComponent<TutorialGuest>();
    BuildPauseOverlay(scene);
    BuildPauseMenu(scene);
    BuildDuelPanel(scene);
    shell_ui::BuildTransitionScreen(scene);
}

}  // namespace bw
