// The combo's round furniture (the run counter under the scoreboard and the praise picture in
// the middle of the chat) and the combo shop of the start screen.
#include <cstdio>

#include "economy/ComboView.h"
#include "platform/ui/Button.h"
#include "shell/ShellData.h"

#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/RoundHud.h"
#include "scoring/Combo.h"
#include "scoring/Encouraging.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {

using shell_ui::AddImage;
using shell_ui::AddLabel;
using shell_ui::Place;

// Shows the run on the current item as it builds ("COMBO 3/10"), from the second touch on;
// hidden while the combo is off. The text changes only when the count does.
class ComboCounter : public Component {
  public:
    ComboCounter(GameObject* badge, Text* label) : _badge(badge), _label(label) {}

  protected:
    // Polls the combo each frame and touches the badge only when one of the two numbers has
    // changed.
    void Update() override {
        // The avatar or its Combo may not be there yet, so the lookup repeats until it finds one;
        // until then both numbers read 0.
        if (!_combo) {
            if (PlayerController* avatar = PlayerController::instance())
                _combo = avatar->gameObject()->GetComponent<Combo>();
        }
        Combo* combo = _combo.Get();
        // A missing or disabled combo reads as zero touches, so switching it off hides the badge
        // by the same path as a lost run.
        const int touches = combo && combo->Enabled() ? combo->CurTouches() : 0;
        const int needed = combo ? combo->TouchesNeeded() : 0;
        // Both numbers are part of the text, so a new target alone also has to pass: 3/10 turning
        // into 3/8 redraws the label.
        if (touches == _shownTouches && needed == _shownNeeded) return;
        _shownTouches = touches;
        _shownNeeded = needed;
        // One touch is not a run yet: a count of 1 keeps the badge hidden, and 2 of 10 shows
        // "COMBO 2/10".
        const bool show = touches >= 2;
        if (_badge->activeSelf() != show) _badge->SetActive(show);
        // The hidden label may keep its old text. The count must change again before the badge
        // returns, and that same pass rewrites it.
        if (!show) return;
        char text[32];
        std::snprintf(text, sizeof text, "COMBO %d/%d", touches, needed);
        _label->SetText(text);
    }

  private:
    GameObject* _badge;
    Text* _label;
    Ref<Combo> _combo;
    // No reading of 0 equals -1, so the first Update gets past the comparison even without a
    // combo.
    int _shownTouches = -1;
    int _shownNeeded = -1;
};

}  // namespace

void BuildComboHud(Scene& scene) {
    GameObject* root = scene.CreateObject("ComboHud");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    // Over the chat items, under the pause and second-chance panels.
    canvas->sortingOrder = 20;
    Transform* r = canvas->transform();

    RectTransform* badge = Place(r, "ComboCounter", {0.5f, 1.0f}, {0.0f, -380.0f}, {360.0f, 84.0f});
    AddImage(badge, "combo_badge", true)->raycastTarget = false;
    Text* label = AddLabel(badge->transform(), "Value", {0.5f, 0.5f}, {0.0f, 2.0f}, {340.0f, 70.0f},
                           "", 44.0f, shell_ui::kLight, true);
    // Neither the badge picture nor its text takes touches, so the counter does not block the chat
    // beneath it.
    label->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    // The counter sits on the root, not on the badge it switches off, so its own updates do not
    // depend on the badge being active.
    root->AddComponent<ComboCounter>(badge->gameObject(), label);

    RectTransform* praise = Place(r, "Praise", {0.5f, 0.5f}, {0.0f, 120.0f}, {760.0f, 380.0f});
    Image* img = AddImage(praise, "");
    img->raycastTarget = false;
    // The picture starts unseen through its alpha alone; its object stays active, unlike the
    // badge.
    img->color.a = 0.0f;
    praise->gameObject()->AddComponent<EncouragingView>()->_encouragingImg = img;
}

namespace {

// Above the start screen, below the transition screen.
constexpr int kComboOrder = 40;

// The panel stacks its parts top down and takes the height they need, so it closes up when
// the second upgrade is not offered yet.
constexpr float kPanelWidth = 900.0f;
constexpr float kPanelPadTop = 60.0f;
constexpr float kPanelPadBottom = 70.0f;
// With both upgrades the panel is 60 + 110 + 300 + 300 + 220 + 140 + 70 plus four gaps of 40, 1360
// units high. Without the second block it loses 300 and one gap, leaving 1020.
constexpr float kPanelSpacing = 40.0f;
constexpr Vec2 kTitleSize{820.0f, 110.0f};
constexpr Vec2 kBlockSize{800.0f, 300.0f};
constexpr Vec2 kInfoSize{800.0f, 220.0f};
constexpr Vec2 kCloseSize{520.0f, 140.0f};

// The parts of one upgrade block that the view needs later. The struct only carries the pointers
// from AddBlock to the wiring in BuildComboScreen and owns nothing.
struct Block {
    GameObject* root;
    Text* count;
    Text* price;
    GameObject* buy;
    GameObject* max;
};

// One upgrade: caption and level on the left; price and buy button, or the last-level mark, on
// the right.
Block AddBlock(Transform* card, const char* name, std::string_view caption) {
    using namespace shell_ui;
    // The empty position is deliberate: the panel's vertical layout places the block, so only its
    // size matters here.
    RectTransform* rect = Place(card, name, {0.5f, 1.0f}, {}, kBlockSize);
    AddImage(rect, "shell_pill", true, Color::Hex(0xf1ecff));
    Transform* t = rect->transform();
    AddLabel(t, "Caption", {0.0f, 1.0f}, {250.0f, -60.0f}, {460.0f, 90.0f}, caption, 40.0f, kInk,
             true);
    Text* count = AddLabel(t, "Count", {0.0f, 1.0f}, {250.0f, -190.0f}, {460.0f, 130.0f}, "",
                           110.0f, kInk, true);
    Button* buy = AddButton(t, "BuyBtn", {1.0f, 0.5f}, {-170.0f, -10.0f}, {290.0f, 200.0f},
                            "shell_button", "", 44.0f, false);
    buy->gameObject()->AddComponent<InteractableBtn>();
    RectTransform* coin =
        Place(buy->transform(), "Coin", {0.0f, 0.5f}, {60.0f, 0.0f}, {64.0f, 64.0f});
    // The coin and the price lie on top of the buy button and ignore touches, so that a tap on
    // them still counts for the button.
    AddImage(coin, "coin")->raycastTarget = false;
    Text* price = AddLabel(buy->transform(), "Price", {0.5f, 0.5f}, {30.0f, 0.0f}, {200.0f, 80.0f},
                           "", 44.0f, kLight, true);
    price->raycastTarget = false;
    // Has the same anchor, centre and width as the buy button. The two are alternatives for one
    // spot, and both are handed out so that the view can switch them.
    Text* max = AddLabel(t, "Max", {1.0f, 0.5f}, {-170.0f, -10.0f}, {290.0f, 120.0f},
                         ShellText::Get("combo_max"), 56.0f, kSoftInk, true);
    return {rect->gameObject(), count, price, buy->gameObject(), max->gameObject()};
}

}  // namespace

// Returns true only when it has closed an open shop. False means there was no view or it was
// closed already, so the caller can tell that the request is still unanswered.
bool CloseComboScreen() {
    ComboView* view = FindObjectOfType<ComboView>();
    if (!view || !view->IsOpen()) return false;
    view->OnClose();
    return true;
}

// Builds the shop on a canvas of its own, and its entry button under the start screen's root, so
// the button belongs to that screen while the panel is drawn above it.
void BuildComboScreen(Scene& scene, Transform* screenRoot) {
    using namespace shell_ui;
    GameObject* root = scene.CreateObject("ComboCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kComboOrder;

    // Created before the panel so that the dimming lies behind it.
    RectTransform* back = Place(root->transform(), "ComboBack", {0.5f, 0.5f}, {}, {});
    back->Stretch();
    AddImage(back, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});
    // The height of 0 is a placeholder: fitToContent below sets it from the stacked children.
    RectTransform* panel =
        Place(root->transform(), "ComboPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, 0.0f});
    AddImage(panel, "shell_panel", true);
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding.top = kPanelPadTop;
    column->padding.bottom = kPanelPadBottom;
    column->spacing = kPanelSpacing;
    column->childAlignment = TextAnchor::UpperCenter;
    column->fitToContent = true;
    Transform* c = panel->transform();
    // The order of these calls is the order on screen, since the column stacks its children as
    // they are added.
    AddLabel(c, "Title", {0.5f, 1.0f}, {}, kTitleSize, ShellText::Get("combo_title"), 84.0f, kInk,
             true);
    const Block extra = AddBlock(c, "ExtraLikes", ShellText::Get("combo_extra_caption"));
    const Block touches = AddBlock(c, "TouchesApply", ShellText::Get("combo_touches_caption"));
    Text* info = AddLabel(c, "Info", {0.5f, 1.0f}, {}, kInfoSize, "", 40.0f, kSoftInk);
    Button* close = AddButton(c, "CloseBtn", {0.5f, 1.0f}, {}, kCloseSize, "shell_button_alt",
                              ShellText::Get("combo_close"), 56.0f, false);

    ComboView* view;
    {
        // Every reference is assigned before the batch ends, so that the view does not wake with
        // empty fields. A new field of the view belongs inside this block too.
        AwakeBatch batch;
        view = root->AddComponent<ComboView>();
        view->_backPanel = back->gameObject();
        view->_comboPanel = panel->gameObject();
        view->_extraLike = extra.root;
        view->_extraLikeCountTxt = extra.count;
        view->_extraLikePriceTxt = extra.price;
        view->_extraLikeBtn = extra.buy;
        view->_extraLikeMax = extra.max;
        view->_touchesApply = touches.root;
        view->_touchesApplyCountTxt = touches.count;
        view->_touchesApplyPriceTxt = touches.price;
        view->_touchesApplyBtn = touches.buy;
        view->_touchesApplyMax = touches.max;
        view->_infoTxt = info;
        batch.End();
    }
    // Both click handlers keep this Ref instead of the raw pointer, and a click does nothing once
    // the view is gone.
    Ref<ComboView> owner(view);
    close->onClick.Subscribe([owner] {
        if (ComboView* v = owner.Get()) v->OnClose();
    });

    RectTransform* entry =
        Place(screenRoot, "ComboBtn", {0.0f, 1.0f}, {100.0f, -400.0f}, {130.0f, 130.0f});
    AddImage(entry, "combo_entry");
    auto* button = entry->gameObject()->AddComponent<Button>();
    RectTransform* mark =
        Place(entry->transform(), "Unlock", {1.0f, 1.0f}, {-14.0f, -14.0f}, {44.0f, 44.0f});
    AddImage(mark, "combo_unlock")->raycastTarget = false;
    entry->gameObject()->AddComponent<ComboBtn>(mark->gameObject());
    button->onClick.Subscribe([owner] {
        if (ComboView* v = owner.Get()) v->OnOpen();
    });
}

}  // namespace bw
