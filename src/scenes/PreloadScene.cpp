// The preload scene (build index 0): title, version, loading bar and the privacy panel.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/Preload.h"
#include "shell/PrivacyPolicy.h"
#include "shell/ReturnByEscape.h"
#include "shell/ReturnedToGame.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {

Slider* BuildBar(Transform* canvas, Text** status) {
    using namespace shell_ui;
    *status = AddLabel(canvas, "Loading", {0.5f, 0.0f}, {0.0f, 300.0f}, {800.0f, 70.0f},
                       ShellText::Get("loading"), 48.0f, kLight);
    Slider* slider =
        AddProgressBar(canvas, "ProgressBar", {0.5f, 0.0f}, {0.0f, 215.0f}, {780.0f, 72.0f});
    return slider;
}

void BuildPrivacyPanel(Transform* canvas) {
    using namespace shell_ui;
    RectTransform* panel = CreateUiObject("PrivacyPolicy", canvas);
    panel->Stretch();
    auto* policy = panel->gameObject()->AddComponent<PrivacyPolicy>();

    // The panel's content is its children, so a later launch hides all of it at once.
    RectTransform* dim = CreateUiObject("Dim", panel->transform());
    dim->Stretch();
    AddImage(dim, "", false, Color::Hex(0x1a0b3d, 0.55f));  // shields the screen below

    RectTransform* card =
        Place(panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, -150.0f}, {920.0f, 860.0f});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Heading", {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 90.0f},
             ShellText::Get("privacy_title"), 70.0f, kInk, true);
    // Room for the longest translation between the heading and the button.
    AddLabel(c, "Body", {0.5f, 1.0f}, {0.0f, -375.0f}, {780.0f, 340.0f},
             ShellText::Get("privacy_body"), 38.0f, kSoftInk);
    Button* accept = AddButton(c, "AcceptBtn", {0.5f, 0.0f}, {0.0f, 230.0f}, {620.0f, 150.0f},
                               "shell_button", ShellText::Get("privacy_accept"), 62.0f, true);
    accept->onClick.Subscribe([ref = Ref<PrivacyPolicy>(policy)] {
        if (PrivacyPolicy* p = ref.Get()) p->OnOk();
    });
    Text* link = AddLabel(c, "TermsLink", {0.5f, 0.0f}, {0.0f, 85.0f}, {700.0f, 70.0f},
                          ShellText::Get("privacy_terms"), 42.0f, Color::Hex(0x3a86ff), true);
    link->raycastTarget = true;
    auto* terms = link->gameObject()->AddComponent<Button>();
    terms->onClick.Subscribe([ref = Ref<PrivacyPolicy>(policy)] {
        if (PrivacyPolicy* p = ref.Get()) p->OnTerms();
    });
}

}  // namespace

void BuildPreloadScene(Scene& scene) {
    using namespace shell_ui;
    Canvas* canvas = BuildScreen(scene, "Canvas");
    Transform* root = canvas->transform();
    AddTitle(root, 230.0f);

    Text* status = nullptr;
    Slider* slider = BuildBar(root, &status);
    Text* version = AddLabel(root, "Version", {0.5f, 0.0f}, {0.0f, 80.0f}, {600.0f, 60.0f}, "",
                             38.0f, Color::Hex(0xffffff, 0.8f));
    // The start button of the layout; the flow leaves it hidden and moves on by itself.
    Button* start = AddButton(root, "StartBtn", {0.5f, 0.0f}, {0.0f, 420.0f}, {560.0f, 150.0f},
                              "shell_button", ShellText::Get("start_play"), 62.0f, false);
    start->onClick.Subscribe([] { LoadScene::LoadStartScene(false); });

    BuildPrivacyPanel(root);

    GameObject* preload = scene.CreateObject("Preload");
    preload->AddComponent<Preload>(version, slider, start->gameObject(), status);
    // Back on the first screen leaves the game, as a phone's back button does.
    preload->AddComponent<ReturnByEscape>()->OnEscape.Subscribe([] { Input::FeedQuit(); });
    // Every launch passes here: the place to notice a return on another day.
    preload->AddComponent<ReturnedToGame>();

    GameObject* localization = scene.CreateObject("LocalizationManager");
    localization->AddComponent<LocalizationManager>()->_isDontDestroyOnLoad = true;
}

}  // namespace bw
