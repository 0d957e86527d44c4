// The tutorial round scene (build index 5), the lessons' object templates and the tutorial's
// start screen. A lesson's hint is a card in the lower half of the screen: its text, the
// finger where the lesson asks for a touch, and an OK button when the duel waits for it.
#include <memory>
#include <string>
#include <vector>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "effects/UiHelpers.h"
#include "outcome/TransitionChangeOpponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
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
#include "tutorial/Hand.h"
#include "tutorial/Hide.h"
#include "tutorial/Spotlight.h"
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

// The round's own screens draw in the world pass, on a layer over the chat (1) and the avatar
// (2) and under a lesson's backdrop, so the backdrop dims them while chat items and the
// avatar can still be raised above it.
constexpr int kHudLayer = 10;
const char* const kHudCanvases[] = {"Scoreboard", "ComboHud", "SpeedUp", "PauseOverlay",
                                    "BossShower"};

// A spotlighting hint: the card over everything it raises, the hand over the card's edge.
const Color kBackdrop{0.04f, 0.03f, 0.12f, 0.72f};
constexpr int kCardOrder = 10;
constexpr int kHandOrder = 20;

// The hint card, in reference units (1080 x 1920), its centre from the screen's top edge.
// Tall enough for five lines over the OK in every language.
constexpr float kHintY = -790.0f;
constexpr Vec2 kHintSize{980.0f, 760.0f};
constexpr float kHintTextWidth = 880.0f;
constexpr float kHintFont = 50.0f;
constexpr Vec2 kOkSize{440.0f, 140.0f};
constexpr float kOkY = 95.0f;
constexpr Vec2 kFingerSize{150.0f, 180.0f};
// Just under the target badge, pointing up at it.
constexpr float kTargetFingerY = -365.0f;  // clear of the GOAL caption
// Under the rival's gauge, where the guest's likes land (the guest itself shows only while it
// sends them), pointing up at it.
constexpr Vec2 kRivalGaugeFingerAt{200.0f, -290.0f};
// The hand in the chat: a world picture, 100 of its units to a world unit, with its fingertip
// a little under what it points at.
constexpr float kWorldHandScale = 0.01f;
constexpr Vec3 kUnderAvatar{0.0f, -0.45f, 0.0f};
constexpr Vec3 kUnderItem{0.0f, -0.2f, 0.0f};

std::shared_ptr<TextSpriteSheet> MarkSheet() {
    auto marks = std::make_shared<TextSpriteSheet>();
    marks->names = {"mark_good", "mark_bad"};
    return marks;
}

void DrawInWorldPass(GameObject* o, int layer, int order) {
    auto* c = o->GetComponent<Canvas>();
    if (!c) return;
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->sortingLayer = layer;
    c->sortingOrder = order;
    if (!o->GetComponent<AssignCamera>()) o->AddComponent<AssignCamera>();
}

void HudInWorldPass(Scene& scene) {
    for (const char* name : kHudCanvases)
        if (GameObject* o = scene.Find(name))
            if (auto* c = o->GetComponent<Canvas>()) DrawInWorldPass(o, kHudLayer, c->sortingOrder);
}

// Where the hand points on a hint.
enum class Finger { None, Chat, Target, Guest, Avatar, Message };
// Which of the player's, the rival's or both sides' chat items a hint raises.
enum class Items { None, Player, Opponent, Both };

// What a hint shows through its backdrop; a hint without `dim` is a plain card over the duel.
struct Spot {
    bool dim = false;
    std::vector<std::string> contents;  // screens raised by name
    Items items = Items::None;
    bool avatar = false;
    float cardY = kHintY;
};

RectTransform* LessonCanvas(Scene& scene, Transform* parent, const char* name, int layer,
                            int order) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>();
    DrawInWorldPass(o, layer, order);
    return rt;
}

void ShowItems(GameObject* root, EDirection side) {
    root->AddComponent<TutorialShowMessages>()->_direction = side;
}

// The hand in the chat: at the avatar or at the raised item nearest it, tapping upward.
void WorldHand(Scene& scene, Transform* parent, Finger finger) {
    GameObject* anchor = scene.CreateObject("HandAnchor", parent);
    anchor->transform()->SetLocalScale({kWorldHandScale, kWorldHandScale, 1.0f});
    if (finger == Finger::Avatar)
        anchor->AddComponent<ArrangeToPlayer>()->_offset = kUnderAvatar;
    else
        anchor->AddComponent<ArrangeToMessage>()->_offset = kUnderItem;
    GameObject* hand = scene.CreateObject("Hand", anchor->transform());
    hand->transform()->SetLocalPosition({0.0f, -kFingerSize.y * 0.5f, 0.0f});
    auto* sprite = hand->AddComponent<SpriteRenderer>("tutorial_finger", kFingerSize);
    sprite->sortingLayer = SortingLayer::kTutorial;
    sprite->sortingOrder = kHandOrder;
    hand->AddComponent<TutorialHandTap>();
}

// The hint of `step` (the step's first child, so the step shows it when it plays).
void BuildHint(Scene& scene, TutorialStep* step, const std::string& text, bool ok, Finger finger,
               const Spot& spot = {}) {
    using namespace shell_ui;
    GameObject* root = scene.CreateObject("Hint", step->transform());
    Transform* r = root->transform();
    Transform* cardParent = r;
    RectTransform* hands = nullptr;
    if (spot.dim) {
        // The backdrop takes every touch that nothing raised above it takes.
        RectTransform* backdrop =
            LessonCanvas(scene, r, "Backdrop", SortingLayer::kTutorialBackdrop, 0);
        RectTransform* dim = Place(backdrop->transform(), "Dim", {0.5f, 0.5f}, {}, {});
        dim->Stretch();
        AddImage(dim, "", false, kBackdrop);
        if (!spot.contents.empty())
            root->AddComponent<TutorialShowContents>()->_contentNames = spot.contents;
        if (spot.items == Items::Player || spot.items == Items::Both)
            ShowItems(root, EDirection::Left);
        if (spot.items == Items::Opponent || spot.items == Items::Both)
            ShowItems(root, EDirection::Right);
        if (spot.avatar) {
            auto* avatar = root->AddComponent<HidePlayer>();
            avatar->_newLayerProperties = {TutorialShowPlayer::TUTORIAL_SORTING_LAYER_NAME,
                                           TutorialShowPlayer::TUTORIAL_SORTING_ORDER};
        }
        cardParent =
            LessonCanvas(scene, r, "HintCard", SortingLayer::kTutorial, kCardOrder)->transform();
        hands = LessonCanvas(scene, r, "HintHand", SortingLayer::kTutorial, kHandOrder);
    } else {
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->sortingOrder = kHintOrder;
        hands = RectTransform::Of(root);
    }
    const float textBottom = ok ? kOkY + kOkSize.y * 0.5f : 40.0f;
    RectTransform* card = Place(cardParent, "Card", {0.5f, 1.0f}, {0.0f, spot.cardY}, kHintSize);
    AddImage(card, "tutorial_hint_panel", true);
    Text* label =
        AddLabel(card->transform(), "Text", {0.5f, 0.0f},
                 {0.0f, textBottom + (kHintSize.y - textBottom - 40.0f) * 0.5f},
                 {kHintTextWidth, kHintSize.y - textBottom - 60.0f}, text, kHintFont, kInk);
    label->SetSpriteSheet(MarkSheet());
    if (ok) {
        Button* button = AddButton(card->transform(), "Ok", {0.5f, 0.0f}, {0.0f, kOkY}, kOkSize,
                                   "shell_button", ShellText::Get("lesson_ok"), 64.0f, true);
        button->onClick.Subscribe([s = Ref<TutorialStep>(step)] {
            if (TutorialStep* t = s.Get()) t->Stop();
        });
        root->AddComponent<TutorialHint>()->waitsForOk = true;
    } else {
        root->AddComponent<TutorialHint>();
    }
    Transform* h = hands->transform();
    auto uiFinger = [&](Vec2 anchor, Vec2 at) {
        RectTransform* f = Place(h, "Finger", anchor, at, kFingerSize);
        AddImage(f, "tutorial_finger")->raycastTarget = false;
        f->gameObject()->AddComponent<TutorialHandTap>();
    };
    switch (finger) {
        case Finger::None:
            break;
        case Finger::Chat:
            uiFinger({0.5f, 1.0f},
                     {0.0f, spot.cardY - kHintSize.y * 0.5f - kFingerSize.y * 0.5f - 30.0f});
            break;
        case Finger::Target:
            uiFinger({0.5f, 1.0f}, {0.0f, kTargetFingerY});
            break;
        case Finger::Guest:
            uiFinger({0.5f, 1.0f}, kRivalGaugeFingerAt);
            break;
        case Finger::Avatar:
        case Finger::Message:
            WorldHand(scene, r, finger);
            break;
    }
}

struct StepSetup {
    int jumps = 0;
    int items = 3;
    float timeScale = 0.0f;
    int playTime = -1;
    bool ok = true;
    Finger finger = Finger::None;
    Spot spot;
};

// A hint that dims the duel but for what it names.
Spot Dimmed(Items items, bool avatar, std::vector<std::string> contents = {}) {
    Spot spot;
    spot.dim = true;
    spot.items = items;
    spot.avatar = avatar;
    spot.contents = std::move(contents);
    return spot;
}

// A step that freezes the duel until its hint's OK, after `jumps` more jumps.
StepSetup Waiting(int jumps, Finger finger, Spot spot) {
    StepSetup setup;
    setup.jumps = jumps;
    setup.finger = finger;
    setup.spot = std::move(spot);
    return setup;
}

// A step named after its hint's phrase, so the log says which hint came up.
TutorialStepGamePlay* PlainStep(Scene& scene, Transform* lesson, const TutorialRule& rule,
                                size_t hint, const StepSetup& setup) {
    const std::string text = rule.Hint(hint);
    GameObject* o =
        scene.CreateObject(hint < rule.hints.size() ? rule.hints[hint] : "Step", lesson);
    auto* step = o->AddComponent<TutorialStepGamePlay>();
    step->_useTrigger = false;
    step->_jumpCountPlay = setup.jumps;
    step->_countMessagesToPlay = setup.items;
    step->_timeScale = setup.timeScale;
    step->_playTime = setup.playTime;
    BuildHint(scene, step, text, setup.ok, setup.finger, setup.spot);
    return step;
}

GameObject* BuildFirstTouches(Scene& scene, Transform* parent) {
    const auto rule = TutorialRule::Load("tutorial/FirstTouches");
    GameObject* root = scene.CreateObject("TutorialFirstTouches", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    Transform* t = root->transform();
    // Three items: the avatar (spawned at two) is there to be stopped and given back.
    PlainStep(scene, t, *rule, 0, Waiting(0, Finger::Avatar, Dimmed(Items::None, true)));
    PlainStep(scene, t, *rule, 1, Waiting(1, Finger::Message, Dimmed(Items::Both, true)));
    PlainStep(scene, t, *rule, 2, Waiting(1, Finger::Message, Dimmed(Items::Opponent, true)));
    PlainStep(scene, t, *rule, 3,
              Waiting(0, Finger::Target, Dimmed(Items::None, false, {"Scoreboard"})));
    // The last hint lets the duel crawl while it shows, then goes by itself: nothing dims.
    StepSetup slow;
    slow.timeScale = 0.05f;
    slow.playTime = 4;
    slow.ok = false;
    slow.finger = Finger::Chat;
    PlainStep(scene, t, *rule, 4, slow);
    return root;
}

GameObject* BuildGuestStream(Scene& scene, Transform* parent) {
    const auto rule = TutorialRule::Load("tutorial/GuestStream");
    GameObject* root = scene.CreateObject("TutorialGuestStream", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    // Said before the guest's first like, while the duel is still young.
    PlainStep(scene, root->transform(), *rule, 0,
              Waiting(1, Finger::Guest, Dimmed(Items::None, false, {"Scoreboard", "BossShower"})));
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
    PlainStep(scene, t, *rule, 0, Waiting(0, Finger::Message, Dimmed(Items::Player, true)));
    GameObject* o = scene.CreateObject(rule->hints.size() > 1 ? rule->hints[1] : "ZoneStep", t);
    o->AddComponent<BoxCollider2D>(kZoneSize)->SetTrigger(true);
    auto* step = o->AddComponent<TutorialStepGamePlay>();
    step->_useTrigger = true;
    // Entering the zone takes the steering away: the hint must come at once to give it back.
    step->_countMessagesToPlay = 0;
    // Over the player's own column, where something is under the avatar to land on.
    step->_isAssignPosition = true;
    step->_assignX = kPlayerColumnX;
    BuildHint(scene, step, rule->Hint(1), true, Finger::Avatar,
              Dimmed(Items::None, true, {"Scoreboard", "BossShower"}));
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
    change->_win =
        Ref<GameObject>(side("Win", ShellText::Get(texts->won), ShellText::Get(texts->next)));
    change->_lose =
        Ref<GameObject>(side("Lose", ShellText::Get(texts->lost), ShellText::Get(texts->retry)));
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
    std::vector<BossShower*> guests;
    scene->FindObjectsOfType<BossShower>(guests, true);
    for (BossShower* guest : guests)
        if (auto* c = guest->gameObject()->GetComponent<Canvas>())
            DrawInWorldPass(guest->gameObject(), kHudLayer, c->sortingOrder);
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
    HudInWorldPass(scene);
}

}  // namespace bw
