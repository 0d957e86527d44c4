/*
 * Builds the prize wheel's panel in code and hands its parts to a RouletView, which the button
 * handlers then drive. Presses on spin and close go to that view, and a segment's select event
 * starts a coin shower from that segment. The view is wired first, then built, then its items are
 * subscribed to, and only then is the panel hidden. Opening by command line and closing from
 * outside both reach the view through the shared RouletProxy.
 */
#include "scenes/WheelScreen.h"

#include "economy/RouletBtn.h"
#include "economy/RouletItem.h"
#include "economy/RouletProxy.h"
#include "economy/RouletView.h"
#include "outcome/Coins.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CoinTemplate.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/ads/RewardedBtn.h"

namespace bw {

namespace {

// Above the start screen and the settings, below the transition screen.
constexpr int kWheelOrder = 45;
constexpr float kDiscSize = 800.0f;

// Opens the wheel on the first frame when the command line asked for it.
class WheelRequest : public Component {
  protected:
    void Start() override {
        // The request is taken before the view is looked up, and Start runs once, so if there is
        // no view the wheel stays closed with no second try.
        if (!ScreenRequest::Take("wheel")) return;
        // Opened as an offer would: a passed period starts afresh.
        RouletProxy& proxy = RouletProxy::Instance();
        // While the period still runs, the turn count and start time are left alone, so opening
        // this way gives no new turns.
        if (proxy.IsTimePassed()) {
            proxy.TurnCountReset();
            proxy.SetLastStart(RouletProxy::Now());
        }
        if (RouletView* view = proxy.View()) view->OnOpen();
    }
};

}  // namespace

// True means a wheel was open when asked, since the outcome of OnClose is not checked.
bool CloseWheelScreen() {
    RouletView* view = RouletProxy::Instance().View();
    if (!view || !view->IsOpen()) return false;
    view->OnClose();
    return true;
}

// Meant for one call per scene: nothing looks for an existing WheelCanvas, so a second call would
// add another canvas and another entry button.
void BuildWheelScreen(Scene& scene, Transform* screenRoot) {
    using namespace shell_ui;
    RegisterCoinTemplate();
    GameObject* root = scene.CreateObject("WheelCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kWheelOrder;
    auto* view = root->AddComponent<RouletView>();
    view->_rouletProxy = &RouletProxy::Instance();

    RectTransform* panel = Place(root->transform(), "Wheel", {0.5f, 0.5f}, {}, {});
    panel->Stretch();
    RectTransform* backdrop = Place(panel->transform(), "Backdrop", {0.5f, 0.5f}, {}, {});
    backdrop->Stretch();
    AddImage(backdrop, "", false, Color{0.05f, 0.04f, 0.12f, 0.72f});
    // The backdrop swallows presses, so the start screen under it stays still.
    backdrop->gameObject()->AddComponent<Button>();

    RectTransform* card =
        Place(panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 1560.0f});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {900.0f, 110.0f},
             ShellText::Get("wheel_title"), 84.0f, kInk, true);

    // The glow and the pointer repeat this -650 centre, so all three must move together. The
    // pointer sits at -650 + 800 / 2 = -250, level with the disc's top edge.
    RectTransform* discRect =
        Place(c, "Disc", {0.5f, 1.0f}, {0.0f, -650.0f}, {kDiscSize, kDiscSize});
    AddImage(discRect, "wheel_disc");
    view->_circle = discRect->gameObject();

    // The win highlight and the pointer stay at the top while the disc turns under them.
    RectTransform* glow =
        Place(c, "WinGlow", {0.5f, 1.0f}, {0.0f, -650.0f + view->_segmentRadius}, {300.0f, 300.0f});
    AddImage(glow, "wheel_glow");
    view->_winGlow = glow->gameObject();
    RectTransform* pointer =
        Place(c, "Pointer", {0.5f, 1.0f}, {0.0f, -650.0f + kDiscSize / 2.0f}, {120.0f, 150.0f});
    AddImage(pointer, "wheel_pointer");
    view->_pointer = pointer->gameObject();

    AddLabel(c, "SpinsCaption", {0.5f, 0.0f}, {-60.0f, 420.0f}, {420.0f, 70.0f},
             ShellText::Get("wheel_spins_left"), 48.0f, kSoftInk, true);
    view->_turnCountTxt = AddLabel(c, "SpinsLeft", {0.5f, 0.0f}, {190.0f, 420.0f}, {120.0f, 80.0f},
                                   "", 64.0f, kInk, true);

    RectTransform* block = Place(c, "Buttons", {0.5f, 0.0f}, {0.0f, 280.0f}, {760.0f, 170.0f});
    view->_buttonsBlock = block->gameObject();
    Button* spin = AddButton(block->transform(), "SpinBtn", {0.5f, 0.5f}, {}, {700.0f, 160.0f},
                             "shell_button", ShellText::Get("wheel_spin_free"), 64.0f, false);
    view->_btnSpin = spin;
    // Has the same place and size as the spin button, so the two overlap whenever both are active.
    // Unlike spin and close, it gets no click handler here.
    Button* ads = AddButton(block->transform(), "AdsBtn", {0.5f, 0.5f}, {}, {700.0f, 160.0f},
                            "shell_button", ShellText::Get("wheel_spin_ad"), 56.0f, false);
    ads->gameObject()->AddComponent<RewardedBtn>();
    view->_btnAds = ads;
    Button* close = AddButton(c, "CloseBtn", {0.5f, 0.0f}, {0.0f, 110.0f}, {480.0f, 130.0f},
                              "shell_button_alt", ShellText::Get("wheel_close"), 54.0f, false);
    view->_closeBtn = close;
    view->_panel = panel->gameObject();

    // The handlers hold a Ref and check it on each press, so a press after the view is gone does
    // nothing.
    Ref<RouletView> owner(view);
    spin->onClick.Subscribe([owner] {
        if (RouletView* v = owner.Get()) v->StartSpin();
    });
    close->onClick.Subscribe([owner] {
        if (RouletView* v = owner.Get()) v->OnClose();
    });

    // The prize is paid as a coin shower from the won segment to the wallet.
    auto* coins = root->AddComponent<Coins>();
    // Runs once the view's fields above are set and before items() is read; an item added later
    // would have no coin handler.
    view->Build();
    for (const Ref<RouletItem>& ref : view->items()) {
        RouletItem* item = ref.Get();
        item->OnSelectEvent.Subscribe(
            [coins = Ref<Coins>(coins), at = Ref<RouletItem>(item)](int value) {
                Coins* shower = coins.Get();
                RouletItem* from = at.Get();
                if (shower && from) shower->ShowCoins(value, from->transform(), nullptr);
            });
    }
    // Only the panel is switched off. The root stays active, so the WheelRequest added to it below
    // can still start. The glow has its own switch, so showing the panel does not light it.
    panel->gameObject()->SetActive(false);
    glow->gameObject()->SetActive(false);

    // Hangs on the start screen's root instead of the wheel's canvas, so hiding the panel leaves
    // it visible.
    RectTransform* entry =
        Place(screenRoot, "WheelBtn", {0.0f, 1.0f}, {100.0f, -250.0f}, {130.0f, 130.0f});
    AddImage(entry, "wheel_button");
    entry->gameObject()->AddComponent<Button>();
    entry->gameObject()->AddComponent<RouletBtn>();
    root->AddComponent<WheelRequest>();
}

}  // namespace bw
