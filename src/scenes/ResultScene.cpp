// The result scene (build index 3): a "Round over" panel and the way back to the start scene.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/ReturnByEscape.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/ads/AdScenery.h"

namespace bw {

void BuildResultScene(Scene& scene) {
    using namespace shell_ui;
    Canvas* canvas = BuildScreen(scene, "Canvas");
    Transform* root = canvas->transform();
    AddTitle(root, 230.0f);

    RectTransform* card =
        Place(root, "ResultCard", {0.5f, 0.5f}, {0.0f, -120.0f}, {920.0f, 620.0f});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Heading", {0.5f, 1.0f}, {0.0f, -120.0f}, {820.0f, 110.0f},
             ShellText::Get("result_title"), 88.0f, kInk, true);
    AddLabel(c, "Body", {0.5f, 1.0f}, {0.0f, -260.0f}, {780.0f, 140.0f},
             ShellText::Get("result_body"), 46.0f, kSoftInk);
    Button* back = AddButton(c, "BackBtn", {0.5f, 0.0f}, {0.0f, 140.0f}, {680.0f, 160.0f},
                             "shell_button_alt", ShellText::Get("result_back"), 60.0f, true);
    back->onClick.Subscribe([] { LoadScene::LoadStartScene(true); });

    GameObject* screen = scene.CreateObject("ResultScreen");
    screen->AddComponent<ReturnByEscape>()->OnEscape.Subscribe(
        [] { LoadScene::LoadStartScene(true); });

    AddBannerToScreen(scene);

    BuildTransitionScreen(scene);
}

}  // namespace bw
