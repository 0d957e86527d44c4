// The round scene (build index 2) and the chat item templates it pools.
#include "avatar/ActivatePlayer.h"
#include "avatar/Background.h"
#include "avatar/CameraSetSize.h"
#include "avatar/DeathBottomController.h"
#include "avatar/DeathBottomTrigger.h"
#include "avatar/DeathTopTrigger.h"
#include "avatar/PutInPlace.h"
#include "characters/OpponentController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/CoreSystem.h"
#include "round/LevelController.h"
#include "round/Message.h"
#include "round/SentimentMark.h"
#include "round/SpeedUp.h"
#include "round/Sticker.h"
#include "round/Subsidence.h"
#include "scenes/AvatarTemplates.h"
#include "scenes/RoundHud.h"
#include "scenes/Scenes.h"
#include "scoring/EndSession.h"
#include "shell/LoadScene.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {
// Half the view height: with a 9:16 view this makes the view 10 world units wide.
constexpr float kOrthographicSize = 8.8888889f;
// The scoreboard strip covers the top 300 of 1920 reference pixels.
constexpr float kTopZoneHeight = 2.0f * kOrthographicSize * 300.0f / 1920.0f;

GameObject* BuildItem(Scene& scene, Transform* parent, const char* name, bool message) {
    GameObject* root = scene.CreateObject(name, parent);
    root->SetLayer(PhysicsLayers::NameToLayer("Platform"));
    root->AddComponent<BoxCollider2D>();
    GameObject* content = scene.CreateObject("Content", root->transform());
    auto* image = content->AddComponent<SpriteRenderer>();
    image->sortingLayer = 1;
    // The Good or Bad badge, over the bubble and its line; it moves with the content when the
    // item sinks under the avatar. Made before the item's component, which finds it on waking.
    GameObject* mark = scene.CreateObject("Mark", content->transform());
    auto* badge = mark->AddComponent<SpriteRenderer>();
    badge->sortingLayer = 1;
    badge->sortingOrder = 2;
    auto* sentiment = mark->AddComponent<SentimentMark>();
    // A sticker's picture leaves its box's corners empty: the badge sits further in.
    if (!message) sentiment->_inset = {0.42f, 0.36f};
    if (message) {
        image->drawMode = ImageMode::Sliced;
        // The line: a world-space label over the bubble, a little above its tail.
        GameObject* label = scene.CreateObject("Text", content->transform());
        label->transform()->SetLocalPosition({0.0f, 0.03f, 0.0f});
        label->AddComponent<RectTransform>();
        auto* canvas = label->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        canvas->sortingLayer = 1;
        canvas->sortingOrder = 1;
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(0.36f);
        text->color = Color::Hex(0x2b2d42);
        text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
        text->SetLineSpacing(1.05f);
        root->AddComponent<Message>();
    } else {
        root->AddComponent<Sticker>();
    }
    root->AddComponent<Subsidence>();
    root->SetActive(false);  // a pool hands it out through Generate
    return root;
}
}  // namespace

void RegisterRoundTemplates() {
    // The smiles that "<sprite=N>" names in chat lines: 0–11 Good, 12–23 Bad.
    auto smiles = std::make_shared<TextSpriteSheet>();
    for (int i = 0; i < 24; ++i)
        smiles->names.push_back((i < 10 ? "smile_0" : "smile_") + std::to_string(i));
    Text::SetDefaultSpriteSheet(std::move(smiles));

    Templates::Register("Message", [](Scene& scene, Transform* parent) {
        return BuildItem(scene, parent, "Message", true);
    });
    Templates::Register("Sticker", [](Scene& scene, Transform* parent) {
        return BuildItem(scene, parent, "Sticker", false);
    });
    RegisterAvatarTemplates();
}

void BuildSpeedUp(Scene& scene);

void BuildChatStage(Scene& scene, const char* backgroundSprite) {
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = kOrthographicSize;
    cam->backgroundColor = Color::Hex(0xeef3f7);

    GameObject* background = scene.CreateObject("Background");
    auto* bg = background->AddComponent<SpriteRenderer>(backgroundSprite,
                                                        Vec2{10.0f, 2.0f * kOrthographicSize});
    bg->sortingLayer = -10;
    background->AddComponent<Background>();
    camera->AddComponent<CameraSetSize>(background);

    // The top zone closes the view under the scoreboard: solid, so rising items press the
    // avatar against it. Snapped to the view's top edge, it reaches down to the strip's edge.
    GameObject* top = scene.CreateObject("DeathTop");
    top->SetTag("DeathTrigger");
    top->SetLayer(PhysicsLayers::NameToLayer("DeathTrigger"));
    top->transform()->SetPosition({0.0f, kOrthographicSize - kTopZoneHeight * 0.5f, 0.0f});
    top->AddComponent<BoxCollider2D>(Vec2{12.0f, kTopZoneHeight});
    top->AddComponent<DeathTopTrigger>();
    top->AddComponent<PutInPlace>(PutInPlace::ETypePut::Top);

    // The bottom zone catches a fallen avatar. Tagged so items turn opaque on leaving it; on
    // the default layer so the squash and jump queries never see it.
    GameObject* bottom = scene.CreateObject("DeathBottom");
    bottom->SetTag("DeathTrigger");
    bottom->transform()->SetPosition({0.0f, -kOrthographicSize + 0.6f, 0.0f});
    bottom->AddComponent<BoxCollider2D>(Vec2{12.0f, 1.2f})->SetTrigger(true);
    bottom->AddComponent<DeathBottomTrigger>();
    bottom->AddComponent<PutInPlace>(PutInPlace::ETypePut::Bottom);
    GameObject* decoration = scene.CreateObject("BottomDecoration", bottom->transform());
    decoration->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    decoration->AddComponent<DeathBottomController>();
}

void BuildRoundScene(Scene& scene) {
    BuildChatStage(scene, "bg_neighbours");

    GameObject* core = scene.CreateObject("CoreSystem");
    core->AddComponent<CoreSystem>(Resources::Load<GameDataSO>("GameData"));
    scene.CreateObject("OpponentController")->AddComponent<OpponentController>();

    GameObject* feed = scene.CreateObject("Feed");
    feed->AddComponent<LevelController>();
    scene.CreateObject("ActivatePlayer")->AddComponent<ActivatePlayer>("Avatar");
    scene.CreateObject("EndSession")->AddComponent<EndSession>();
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    BuildScoreboard(scene);
    BuildComboHud(scene);
    BuildGuest(scene);
    BuildPauseOverlay(scene);
    BuildSecondChancePanel(scene);
    BuildPauseMenu(scene);
    BuildSpeedUp(scene);
    shell_ui::BuildTransitionScreen(scene);
}

// The boost with its indicator below it, so a league without boosts loses both together.
void BuildSpeedUp(Scene& scene) {
    GameObject* root = scene.CreateObject("SpeedUp");
    root->AddComponent<SpeedUp>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 20;
    RectTransform* badge = shell_ui::Place(root->transform(), "Indicator", {0.5f, 1.0f},
                                           {0.0f, -410.0f}, {520.0f, 120.0f});
    auto* group = badge->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    shell_ui::AddImage(badge, "shell_pill", true)->color = Color::Hex(0xff7a33);
    shell_ui::AddLabel(badge->transform(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 110.0f},
                       ShellText::Get("speed_up"), 64.0f, Color::White(), true);

    auto hidden = std::make_shared<AnimationClip>("Hidden", 0.2f);
    hidden->AddTrack("", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 1.0f}, {0.2f, 0.0f}});
    auto shown = std::make_shared<AnimationClip>("Shown", 0.8f, true);
    shown->AddTrack("", AnimatedProperty::CanvasGroupAlpha,
                    {{0.0f, 1.0f}, {0.4f, 0.7f}, {0.8f, 1.0f}});
    shown->AddTrack("", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {0.4f, 1.08f}, {0.8f, 1.0f}});
    shown->AddTrack("", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}, {0.4f, 1.08f}, {0.8f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>("SpeedUpIndicator");
    controller->AddBool("Show");
    controller->AddState("Hidden", hidden).AddBehaviour<SMBSpeedUpAnimator>();
    controller->AddState("Shown", shown).AddBehaviour<SMBSpeedUpAnimator>();
    controller->AddTransition("Hidden", "Shown").If("Show");
    controller->AddTransition("Shown", "Hidden").IfNot("Show");
    badge->gameObject()->AddComponent<Animator>(controller);
}

void RegisterScenes() {
    RegisterRoundTemplates();
    SceneRegistry::Register(kScenePreload, "Preload", BuildPreloadScene);
    SceneRegistry::Register(kSceneStart, "Start", BuildStartScene);
    SceneRegistry::Register(kSceneRound, "Round", BuildRoundScene);
    SceneRegistry::Register(kSceneResult, "Result", BuildResultScene);
    SceneRegistry::Register(kSceneTutorialRound, "TutorialRound", BuildTutorialRoundScene);
    RegisterTutorialTemplates();
}

}  // namespace bw
