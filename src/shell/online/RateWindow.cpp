/*
 * Builds the rating card as a tree of UI objects under one canvas and wires its two buttons to the
 * RateUs component that opens and closes it. The component sits on the canvas root and is handed
 * the window object below it, so switching the window leaves the component's own object alone.
 * Closing from outside goes through the same handler as the Later button, so both routes share one
 * path.
 */
#include "shell/online/RateWindow.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/online/RateUs.h"

namespace bw {

namespace {
// Above the start screen (0), below the settings panel (40).
constexpr int kRateOrder = 35;
}  // namespace

bool CloseRateWindow() {
    // Looked up afresh on each call, so no pointer to the component has to be kept here.
    RateUs* rate = FindObjectOfType<RateUs>();
    if (!rate || !rate->IsOpen()) return false;
    rate->OnBtnCancel();
    return true;
}

RateUs* BuildRateWindow(Scene& scene) {
    using namespace shell_ui;
    GameObject* root = scene.CreateObject("RateCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kRateOrder;

    // Backdrop and card share this one parent, so a single object shows or hides both.
    RectTransform* window = Place(root->transform(), "RateWindow", {0.5f, 0.5f}, {}, {});
    window->Stretch();
    RectTransform* backdrop = Place(window->transform(), "Backdrop", {0.5f, 0.5f}, {}, {});
    backdrop->Stretch();
    AddImage(backdrop, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});
    RectTransform* card =
        Place(window->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 760.0f});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {780.0f, 110.0f},
             ShellText::Get("rate_title"), 76.0f, kInk, true);
    AddLabel(c, "Body", {0.5f, 1.0f}, {0.0f, -300.0f}, {760.0f, 240.0f},
             ShellText::Get("rate_body"), 44.0f, kSoftInk);
    Button* rate = AddButton(c, "RateBtn", {0.5f, 0.0f}, {-190.0f, 130.0f}, {340.0f, 140.0f},
                             "shell_button", ShellText::Get("rate_rate"), 52.0f, false);
    Button* later = AddButton(c, "LaterBtn", {0.5f, 0.0f}, {190.0f, 130.0f}, {340.0f, 140.0f},
                              "shell_button_alt", ShellText::Get("rate_later"), 52.0f, false);

    auto* rateUs = root->AddComponent<RateUs>(window->gameObject());
    // The handlers hold a Ref instead of the raw pointer, so a click after the component is gone
    // finds null and does nothing.
    Ref<RateUs> owner(rateUs);
    rate->onClick.Subscribe([owner] {
        if (RateUs* r = owner.Get()) r->OnBtnRate();
    });
    later->onClick.Subscribe([owner] {
        if (RateUs* r = owner.Get()) r->OnBtnCancel();
    });
    return rateUs;
}

}  // namespace bw
