/*
 * Builds the settings panel on its own canvas, together with the gear button on the start screen
 * that opens it. BuildSettingsPanel creates the card and its rows first, then the SettingsPanel
 * component that holds references to the panel and the two reset rows, and after that wires the
 * buttons to that component. Opening, closing and the reset question all come down to switching
 * those three objects on or off in Show, so the panel is built once and then hidden or shown. The
 * toggle, sign-in and language rows hand their clicks and label texts to components defined
 * elsewhere.
 */
#include "scenes/SettingsPanel.h"

#include "economy/WalletControls.h"
#include "effects/TurnMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ChangeLanguageBtn.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/audio/TurnButtons.h"
#include "shell/online/GoogleButton.h"

namespace bw {

namespace {

// Above the start screen, below the transition screen.
constexpr int kSettingsOrder = 40;
constexpr float kRowWidth = 760.0f;
// Eight rows (four toggles, sign-in, language, reset or its confirmation) fit the card above
// its close button.
constexpr float kCardHeight = 1560.0f;
constexpr float kListTop = 200.0f;  // below the title
// The tallest case has to fit here: six rows of 100, the confirm row of 420 and six gaps of 16
// make 1116 of the 1140. The list ends 1340 below the card's top, 220 above its bottom, and the
// close button reaches up to 180 (centre 110, height 140), so 40 stay free. Check these sums when
// adding a row.
constexpr float kListHeight = 1140.0f;
constexpr float kRowSpacing = 16.0f;
constexpr float kToggleHeight = 100.0f;
constexpr float kCloseBottom = 110.0f;
// The row buttons and the room a label leaves free on either side of its button.
constexpr float kRowButtonWidth = 720.0f;
constexpr float kResetButtonWidth = 680.0f;
constexpr float kResetFont = 52.0f;
constexpr float kLabelMargin = 40.0f;

// Narrows a button's label so its words stay clear of the button's rounded ends.
Button* Inset(Button* button) {
    // The width shrinks by 80 in all and the height is kept. A button without a label passes
    // through unchanged, so the call can wrap any AddButton.
    if (Text* label = button->gameObject()->GetComponentInChildren<Text>())
        if (auto* rect = label->gameObject()->GetComponent<RectTransform>())
            rect->SetSizeDelta({rect->sizeDelta().x - 2.0f * kLabelMargin, rect->sizeDelta().y});
    return button;
}

// Opens and closes the panel and walks the reset through its confirm step.
class SettingsPanel : public Component {
  public:
    // The three objects are held as Ref and looked up again at each use.
    SettingsPanel(GameObject* panel, GameObject* resetRow, GameObject* confirmRow)
        : panel_(panel), resetRow_(resetRow), confirmRow_(confirmRow) {}

    void Open() { Show(true, false); }
    void Close() { Show(false, false); }
    void AskReset() { Show(true, true); }
    void CancelReset() { Show(true, false); }
    // Stays true during the confirm step, since the panel itself is active then too.
    bool isOpen() const { return panel_ && panel_->activeSelf(); }

  protected:
    void Start() override {
        // Relies on Start running after BuildSettingsPanel, whose last step closes the panel and
        // would undo an earlier Open.
        if (ScreenRequest::Take("settings")) Open();
    }

  private:
    // The reset row and the confirm row take turns: exactly one is switched on, as both together
    // would need 1432 of the list's 1140. Open and Close pass false for confirming, so a panel
    // closed in the middle of the question comes back with the plain reset row.
    void Show(bool open, bool confirming) {
        if (GameObject* p = panel_.Get()) p->SetActive(open);
        if (GameObject* r = resetRow_.Get()) r->SetActive(!confirming);
        if (GameObject* c = confirmRow_.Get()) c->SetActive(confirming);
    }

    Ref<GameObject> panel_;
    Ref<GameObject> resetRow_;
    Ref<GameObject> confirmRow_;
};

// A row of the list: its own rectangle of a fixed height.
RectTransform* AddRow(Transform* list, std::string name, float height) {
    // The position stays empty because the list's layout group places the rows.
    RectTransform* row =
        shell_ui::Place(list, std::move(name), {0.5f, 1.0f}, {}, {kRowWidth, height});
    // The height is given a second time as a preferred size, which is what a layout group asks its
    // children for.
    auto* element = row->gameObject()->AddComponent<LayoutElement>();
    element->preferredWidth = kRowWidth;
    element->preferredHeight = height;
    return row;
}

// A toggle row: the button's own label shows the setting's caption and state.
template <class Toggle>
void AddToggleRow(Transform* list, const std::string& name) {
    RectTransform* row = AddRow(list, name + "Row", kToggleHeight);
    Button* button = Inset(shell_ui::AddButton(row->transform(), name + "Btn", {0.5f, 0.5f}, {},
                                               {kRowButtonWidth, kToggleHeight}, "shell_button_alt",
                                               "", 48.0f, false));
    auto* toggle = button->gameObject()->AddComponent<Toggle>();
    // Set only after AddComponent returns, so a Toggle type must have a `_tmp` member and can't
    // use it in its constructor.
    toggle->_tmp = button->gameObject()->GetComponentInChildren<Text>();
}

// The games-service sign-in: the button's style and words follow the signed-in state.
void AddSignInRow(Transform* list) {
    RectTransform* row = AddRow(list, "SignInRow", 100.0f);
    Button* button =
        Inset(shell_ui::AddButton(row->transform(), "SignInBtn", {0.5f, 0.5f}, {},
                                  {kRowButtonWidth, 100.0f}, "shell_button_alt", "", 44.0f, false));
    auto* google =
        button->gameObject()->AddComponent<GoogleButton>("shell_button", "shell_button_alt");
    // The texts are fetched inside the lambda, not captured, so each run picks up the words of the
    // current language. It runs once now and again whenever the LanguageListener calls it.
    auto captions = [ref = Ref<GoogleButton>(google)] {
        if (GoogleButton* g = ref.Get())
            g->SetCaptions(g->gameObject()->GetComponentInChildren<Text>(),
                           ShellText::Get("settings_signed_in"),
                           ShellText::Get("settings_sign_in"));
    };
    captions();
    button->gameObject()->AddComponent<LanguageListener>(captions);
    button->onClick.Subscribe([ref = Ref<GoogleButton>(google)] {
        if (GoogleButton* g = ref.Get()) g->OnSignButton();
    });
}

// The language button: each click takes the next language; the whole panel follows.
void AddLanguageRow(Transform* list) {
    RectTransform* row = AddRow(list, "LanguageRow", 100.0f);
    Button* button =
        Inset(shell_ui::AddButton(row->transform(), "LanguageBtn", {0.5f, 0.5f}, {},
                                  {kRowButtonWidth, 100.0f}, "shell_button_alt", "", 44.0f, false));
    auto* language = button->gameObject()->AddComponent<ChangeLanguageBtn>();
    language->_label = button->gameObject()->GetComponentInChildren<Text>();
}

// Wraps a panel action as a click handler. The Ref is copied into the handler and resolved at
// click time, so a click after the panel is gone does nothing and `fn` can rely on a live panel.
template <class Fn>
void OnClick(Button* button, Ref<SettingsPanel> owner, Fn fn) {
    button->onClick.Subscribe([owner, fn] {
        if (SettingsPanel* p = owner.Get()) fn(*p);
    });
}

}  // namespace

// Answers true only when it really closed something, so a caller can pass the request on
// otherwise. During the confirm step it closes the whole panel instead of going back to the reset
// row.
bool CloseSettingsPanel() {
    SettingsPanel* panel = FindObjectOfType<SettingsPanel>();
    if (!panel || !panel->isOpen()) return false;
    panel->Close();
    return true;
}

void BuildSettingsPanel(Scene& scene, Transform* screenRoot) {
    using namespace shell_ui;
    GameObject* root = scene.CreateObject("SettingsCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSettingsOrder;

    RectTransform* panel = Place(root->transform(), "Settings", {0.5f, 0.5f}, {}, {});
    panel->Stretch();
    // A child of the panel, like the card, so both disappear when the panel is switched off.
    RectTransform* backdrop = Place(panel->transform(), "Backdrop", {0.5f, 0.5f}, {}, {});
    backdrop->Stretch();
    AddImage(backdrop, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});

    RectTransform* card =
        Place(panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, kCardHeight});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {820.0f, 110.0f},
             ShellText::Get("settings_title"), 84.0f, kInk, true);

    // The rows, top down; later settings add theirs here.
    RectTransform* list = Place(c, "Rows", {0.5f, 1.0f}, {0.0f, -kListTop - kListHeight * 0.5f},
                                {kRowWidth, kListHeight});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->childAlignment = TextAnchor::UpperCenter;

    // The order of these calls is the order of the rows on the card.
    AddToggleRow<TurnMusic>(list->transform(), "Music");
    AddToggleRow<TurnSound>(list->transform(), "Sound");
    AddToggleRow<TurnVibration>(list->transform(), "Vibration");
    AddToggleRow<TurnReducedMotion>(list->transform(), "Motion");
    AddSignInRow(list->transform());
    AddLanguageRow(list->transform());
    RectTransform* resetRow = AddRow(list->transform(), "ResetRow", 300.0f);
    // Two lines of caption above the button.
    AddLabel(resetRow->transform(), "Caption", {0.5f, 1.0f}, {0.0f, -60.0f}, {kRowWidth, 120.0f},
             ShellText::Get("settings_reset_caption"), 40.0f, kSoftInk);
    Button* reset =
        Inset(AddButton(resetRow->transform(), "ResetBtn", {0.5f, 1.0f}, {0.0f, -205.0f},
                        {kResetButtonWidth, 140.0f}, "shell_button_alt",
                        ShellText::Get("settings_reset"), kResetFont, false));

    // Shares the reset row's place in the list. The two buttons are 360 wide and centred 190 to
    // either side, which leaves 20 between them and 10 at each edge of the 760 row.
    RectTransform* confirmRow = AddRow(list->transform(), "ConfirmRow", 420.0f);
    AddLabel(confirmRow->transform(), "Question", {0.5f, 1.0f}, {0.0f, -70.0f}, {kRowWidth, 140.0f},
             ShellText::Get("settings_reset_confirm"), 44.0f, kInk, true);
    Button* yes = AddButton(confirmRow->transform(), "YesBtn", {0.5f, 1.0f}, {-190.0f, -260.0f},
                            {360.0f, 140.0f}, "shell_button", ShellText::Get("settings_reset_yes"),
                            50.0f, false);
    Button* no = AddButton(confirmRow->transform(), "NoBtn", {0.5f, 1.0f}, {190.0f, -260.0f},
                           {360.0f, 140.0f}, "shell_button_alt",
                           ShellText::Get("settings_reset_no"), 50.0f, false);

    Button* close = AddButton(c, "CloseBtn", {0.5f, 0.0f}, {0.0f, kCloseBottom}, {520.0f, 140.0f},
                              "shell_button_alt", ShellText::Get("settings_close"), 56.0f, false);

    // The component sits on the canvas root, not on the panel it hides, so it stays active and can
    // be found while the panel is closed.
    auto* settings = root->AddComponent<SettingsPanel>(panel->gameObject(), resetRow->gameObject(),
                                                       confirmRow->gameObject());
    Ref<SettingsPanel> owner(settings);
    OnClick(reset, owner, [](SettingsPanel& p) { p.AskReset(); });
    OnClick(no, owner, [](SettingsPanel& p) { p.CancelReset(); });
    OnClick(close, owner, [](SettingsPanel& p) { p.Close(); });
    // Calls the reset directly, without the owner; the handler itself changes nothing about which
    // rows are shown.
    yes->onClick.Subscribe([] { ResetProgressBtn::OnReset(); });

    // Hangs on the start screen, outside the settings canvas, so hiding the panel leaves it in
    // place.
    RectTransform* gearRect =
        Place(screenRoot, "SettingsBtn", {0.0f, 1.0f}, {100.0f, -100.0f}, {120.0f, 120.0f});
    AddImage(gearRect, "gear");
    auto* gear = gearRect->gameObject()->AddComponent<Button>();
    OnClick(gear, owner, [](SettingsPanel& p) { p.Open(); });

    // Both reset rows are active up to here; this sets the first consistent state, with the panel
    // hidden and the confirm row off.
    settings->Close();
}

}  // namespace bw
