/*
 * Builds the achievements card, its scrolling rows and the trophy button that opens it, and wires
 * them together. BuildAchievementsPanel creates the whole tree once and leaves it closed; from
 * then on opening and closing only switch the panel object on and off. BuildRow is handed to
 * AchievementsUI as the factory for rows, and a row finds the card's balance by searching its
 * parents, so the balance has to be on the card before rows are made. While the panel is active,
 * RowFocus steers the keyboard focus and the scroll position each frame. Callbacks of the buttons
 * hold Ref handles and do nothing once their target is gone.
 */
#include "scenes/AchievementsScreen.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "achievements/AchievementsUI.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "outcome/Coins.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "scenes/CoinTemplate.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {

// Above the start screen and its settings, below the transition screen.
constexpr int kAchievementsOrder = 45;
constexpr float kRowWidth = 940.0f;
constexpr float kRowHeight = 100.0f;
constexpr float kRowSpacing = 1.0f;
constexpr float kRowPitch = kRowHeight + kRowSpacing;
constexpr float kListHeight = 1320.0f;
// The list spans 150 to 1470 units below the top of the 1650-unit card, which leaves 180 at the
// foot for the close button and the balance.
constexpr float kListTop = -150.0f;
// The card's foot: Close, and beside it the card's own balance, which a claim's coins fly to
// (the card covers the screen's wallet).
constexpr Vec2 kClosePosition{-175.0f, 85.0f};
constexpr Vec2 kCloseSize{480.0f, 110.0f};
constexpr Vec2 kBalancePosition{265.0f, 85.0f};
// Across the card's foot, measured from its middle, Close spans -415 to 65 and the balance 100 to
// 430, so 35 units stay free between them. Changing one width or position means checking the
// other.
constexpr Vec2 kBalanceSize{330.0f, 110.0f};
constexpr float kBalanceCoin = 90.0f;
constexpr Vec2 kTrophyPosition{250.0f, -100.0f};
constexpr float kTrophySize = 120.0f;
constexpr float kBadgeSize = 46.0f;
constexpr Vec2 kBadgeInset{-10.0f, -10.0f};

// The campaign's first character: the badge lights only once it has been beaten.
const PersonSO* FirstPerson() {
    // Each level of the data may be absent or empty; the answer is then null, which is passed on
    // to the badge as it is.
    const auto& data = StateGame::data();
    if (!data || data->leagues.empty() || !data->leagues.front()) return nullptr;
    const auto& persons = data->leagues.front()->persons;
    return persons.empty() ? nullptr : persons.front().get();
}

// Up and Down walk the focus ring over the rows in list order (a row's claim button when it
// shows, else the row itself) and on to the close button; the list scrolls just far enough to
// show the focused row whole. The ring's own step, which sees only the rows in view, is
// overruled here after it ran, so a press always moves one row. The wheel and a drag scroll
// through the scroll view itself.
class RowFocus : public Component {
  public:
    // The lists are cleared and refilled every frame, so room is set aside once. More rows than
    // reserved still work, at the cost of a reallocation.
    RowFocus(ScrollRect* view, Button* close) : view_(view), close_(close) {
        targets_.reserve(kReservedRows + 1);
        rows_.reserve(kReservedRows);
    }

  protected:
    // Forgets the focus of the previous opening, so the first key press after the panel shows is
    // not stepped from a stale row.
    void OnEnable() override { last_ = nullptr; }
    // Steps from last_, the focus at the end of the previous frame, and not from the current one,
    // which the ring may already have moved. Targets are collected first because a claim button
    // can have appeared or gone since then.
    void LateUpdate() override {
        CollectTargets();
        const int dir =
            (Input::KeyPressed(Key::Down) ? 1 : 0) - (Input::KeyPressed(Key::Up) ? 1 : 0);
        if (dir != 0) {
            const int from = IndexOf(last_.Get());
            // When the previous focus was none of the targets there is nothing to step from, and
            // the ring's own choice stands.
            if (from >= 0) {
                // The walk stops at both ends. With 12 rows and the close button the indices run 0
                // to 12: Down from 12 stays on 12, and Up from 0 stays on 0.
                const int to = std::clamp(from + dir, 0, static_cast<int>(targets_.size()) - 1);
                Navigation::Focus(targets_[static_cast<size_t>(to)].Get());
            }
            // Done only on a key press; following the focus every frame would pull the list back
            // while the wheel or a drag scrolls it.
            ShowWhole(Navigation::focused());
        }
        last_ = Navigation::focused();
    }

  private:
    static constexpr size_t kReservedRows = 32;

    // The rows in list order with what takes the focus on each; the row's own mark stands
    // aside while its claim button shows, so the ring never lands beside the button.
    void CollectTargets() {
        // Both lists are filled in step, so one index names a row and its focus target. ShowWhole
        // depends on this.
        targets_.clear();
        rows_.clear();
        ScrollRect* view = view_.Get();
        RectTransform* content = view ? view->content() : nullptr;
        if (!content) return;
        Transform* list = content->transform();
        for (int i = 0; i < list->childCount(); ++i) {
            GameObject* row = list->GetChild(i)->gameObject();
            auto* mark = row->GetComponent<Selectable>();
            auto* element = row->GetComponent<AchievementKitElementUI>();
            // A skipped row enters neither list, which keeps the indices matched.
            if (!row->activeSelf() || !mark || !element) continue;
            GameObject* claim = element->_buttonGO.Get();
            const bool claimShown = claim && claim->activeInHierarchy();
            mark->SetInteractable(!claimShown);
            Selectable* target = claimShown ? claim->GetComponent<Selectable>() : mark;
            targets_.emplace_back(target);
            rows_.emplace_back(RectTransform::Of(row));
        }
        // Close comes last and has no entry in rows_, so targets_ is one longer and ShowWhole
        // leaves the scroll alone when Close has the focus.
        if (Button* close = close_.Get()) targets_.emplace_back(close);
    }
    int IndexOf(const Selectable* control) const {
        // A null control skips the loop and gives -1, so an expired target, whose handle also
        // reads null, is never taken for a match.
        for (size_t i = 0; control && i < targets_.size(); ++i)
            if (targets_[i].Get() == control) return static_cast<int>(i);
        return -1;
    }
    // Scrolls the least that shows the focused row from its top to its bottom.
    void ShowWhole(const Selectable* focused) {
        const int index = IndexOf(focused);
        ScrollRect* view = view_.Get();
        // Covers a focus outside the list, the close button's index and a view that is gone.
        if (index < 0 || static_cast<size_t>(index) >= rows_.size() || !view) return;
        RectTransform* row = rows_[static_cast<size_t>(index)].Get();
        RectTransform* content = view->content();
        RectTransform* viewport = view->viewport();
        if (!row || !content || !viewport) return;
        // Content units from the list's top (its pivot) down to the row's edges.
        const float rowCentre = -row->transform()->localPosition().y;
        const float half = row->size().y * 0.5f;
        const float viewHeight = viewport->size().y;
        // The furthest the list can scroll; zero when all rows fit in the view.
        const float hidden = std::max(0.0f, content->size().y - viewHeight);
        Vec2 at = content->anchoredPosition();
        const float scrolled = at.y;
        float wanted = scrolled;
        if (rowCentre - half < scrolled) wanted = rowCentre - half;
        // A row from 1313 to 1413 in a view 1320 high, scrolled to 0, ends below the view: wanted
        // becomes 1413 - 1320 = 93. Going back up to a row from 0 to 100, the line above gives 0.
        if (rowCentre + half > scrolled + viewHeight) wanted = rowCentre + half - viewHeight;
        wanted = std::clamp(wanted, 0.0f, hidden);
        // Leaves before StopMovement, so a row already in full view does not interrupt the scroll
        // view.
        if (wanted == scrolled) return;
        // Movement left over from a drag would otherwise carry the list away from the position set
        // here.
        view->StopMovement();
        at.y = wanted;
        content->SetAnchoredPosition(at);
    }

    Ref<ScrollRect> view_;
    Ref<Button> close_;
    Ref<Selectable> last_;
    std::vector<Ref<Selectable>> targets_;
    std::vector<Ref<RectTransform>> rows_;
};

// Opens and closes the panel object. It sits on the canvas root, not on the panel it switches off,
// so it stays active and can be found while the panel is closed.
class AchievementsPanel : public Component {
  public:
    AchievementsPanel(GameObject* panel, ScrollRect* rows, AchievementsBtnUI* badge)
        : panel_(panel), rows_(rows), badge_(badge) {}
    void Open() {
        Show(true);
        // Back to the first row; the rows may not be laid out yet, so by position, not share.
        if (ScrollRect* rows = rows_.Get()) {
            rows->StopMovement();
            if (RectTransform* content = rows->content()) content->SetAnchoredPosition({});
        }
    }
    void Close() {
        Show(false);
        // Claims made while the card was open can change what the badge should show, so it is
        // refreshed on the way out.
        if (AchievementsBtnUI* badge = badge_.Get()) badge->Refresh();
    }
    bool isOpen() const { return panel_ && panel_->activeSelf(); }

  protected:
    void Start() override {
        if (ScreenRequest::Take("achievements")) Open();
    }

  private:
    void Show(bool open) {
        if (GameObject* p = panel_.Get()) p->SetActive(open);
    }
    Ref<GameObject> panel_;
    Ref<ScrollRect> rows_;
    Ref<AchievementsBtnUI> badge_;
};

// The card's balance: the coin the claims' showers land on and the wallet's figure.
class CardBalance : public Component {
  public:
    // `coin` must not be null, since it is dereferenced here. The object is kept as a Ref, so
    // coin() answers null once it is gone.
    CardBalance(Transform* coin, Text* value) : _coin(coin->gameObject()), _value(value) {}
    Transform* coin() const {
        GameObject* c = _coin.Get();
        return c ? c->transform() : nullptr;
    }

  protected:
    void Start() override {
        // The event reports changes only, so the starting figure is written by hand.
        Refresh();
        _token = Money::Instance().onChangeMoney.Subscribe([this] { Refresh(); });
    }
    void OnDestroy() override {
        // The listener captures this object, so it must not outlive it.
        if (_token) Money::Instance().onChangeMoney.Unsubscribe(_token);
        _token = 0;
    }

  private:
    void Refresh() {
        Text* value = _value.Get();
        if (!value) return;
        char digits[16];
        auto [end, ec] =
            std::to_chars(digits, digits + sizeof(digits), Money::Instance().getValue());
        // to_chars writes no terminator; the length comes from the end pointer, so 1250 gives a
        // view of 4 characters.
        value->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    Ref<GameObject> _coin;
    Ref<Text> _value;
    ListenerToken _token = 0;
};

// One row: icon in its frame, name and stage text on the left; progress bar, claim button or
// the all-claimed marker on the right.
AchievementKitElementUI* BuildRow(Transform* content) {
    using namespace shell_ui;
    RectTransform* row = Place(content, "Kit", {0.5f, 1.0f}, {}, {kRowWidth, kRowHeight});
    // The list's layout group sizes and stacks rows by these preferred values.
    auto* element = row->gameObject()->AddComponent<LayoutElement>();
    element->preferredWidth = kRowWidth;
    element->preferredHeight = kRowHeight;
    AddImage(row, "shell_pill", true, Color{1.0f, 1.0f, 1.0f, 0.92f});
    // The keys' focus mark of a row with nothing to press; it leaves the row's look alone.
    row->gameObject()->AddComponent<Selectable>()->tintTransition = false;
    Transform* r = row->transform();
    auto* ui = row->gameObject()->AddComponent<AchievementKitElementUI>();

    RectTransform* frame = Place(r, "Frame", {0.0f, 0.5f}, {58.0f, 0.0f}, {86.0f, 86.0f});
    ui->_iconFrame = AddImage(frame, "ach_frame");
    RectTransform* icon = Place(frame->transform(), "Icon", {0.5f, 0.5f}, {}, {62.0f, 62.0f});
    ui->_iconImg = AddImage(icon, "");
    RectTransform* spark =
        Place(frame->transform(), "Ready", {1.0f, 1.0f}, {-8.0f, -8.0f}, {36.0f, 36.0f});
    AddImage(spark, "ach_ready");
    ui->_enableBtn = spark->gameObject();

    // Both labels are 500 wide and centred at 380, so their text starts 130 from the row's left
    // edge, clear of the frame that ends at 101. They end at 630, before the right-hand block that
    // begins at 665.
    ui->_name =
        AddLabel(r, "Name", {0.0f, 0.5f}, {380.0f, 20.0f}, {500.0f, 48.0f}, "", 36.0f, kInk, true);
    ui->_description = AddLabel(r, "Description", {0.0f, 0.5f}, {380.0f, -22.0f}, {500.0f, 40.0f},
                                "", 28.0f, kSoftInk);
    for (Text* t : {ui->_name.Get(), ui->_description.Get()})
        t->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);

    // The bar, the claim button and the finished marker share this centre and width, so they would
    // overlap if shown together. Each is handed to the row's component as an object of its own to
    // switch.
    RectTransform* slider = Place(r, "Slider", {1.0f, 0.5f}, {-150.0f, 0.0f}, {250.0f, 56.0f});
    AddImage(slider, "shell_bar_back", true);
    RectTransform* fill = Place(slider->transform(), "Fill", {0.5f, 0.5f}, {}, {250.0f, 56.0f});
    Image* fillImage = AddImage(fill, "shell_bar_fill");
    // Filled from the left, the image shows progress by its fill amount while its rectangle keeps
    // the full bar size.
    fillImage->type = ImageMode::Filled;
    fillImage->fillOrigin = FillOrigin::Left;
    ui->_sliderFill = fillImage;
    ui->_progressTxt = AddLabel(slider->transform(), "Progress", {0.5f, 0.5f}, {0.0f, 2.0f},
                                {250.0f, 50.0f}, "", 30.0f, kInk, true);
    ui->_sliderGO = slider->gameObject();

    Button* claim = AddButton(r, "ClaimBtn", {1.0f, 0.5f}, {-150.0f, 0.0f}, {250.0f, 82.0f},
                              "shell_button", "", 42.0f, false);
    Transform* c = claim->transform();
    RectTransform* coin = Place(c, "Coin", {0.0f, 0.5f}, {58.0f, 2.0f}, {56.0f, 56.0f});
    AddImage(coin, "coin");
    ui->_rewardTxt = claim->gameObject()->GetComponentInChildren<Text>();
    // Moves the reward figure 30 units right to make room for the coin, which takes 30 to 86 from
    // the button's left edge. The height set by AddButton is kept.
    if (Text* t = ui->_rewardTxt.Get()) {
        if (auto* rect = t->gameObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({30.0f, rect->anchoredPosition().y});
    }
    ui->_buttonGO = claim->gameObject();
    ui->_coins = row->gameObject()->AddComponent<Coins>();
    // The search climbs from the list to the card. Without a balance above it the row is still
    // built, only with no target set for its coins.
    if (const CardBalance* balance = content->gameObject()->GetComponentInParent<CardBalance>())
        ui->_coins->SetTarget(balance->coin());
    // A click that arrives after the row is gone finds an empty handle and does nothing.
    claim->onClick.Subscribe([ref = Ref<AchievementKitElementUI>(ui)] {
        if (AchievementKitElementUI* e = ref.Get()) e->OnBtn();
    });

    RectTransform* complete = Place(r, "Complete", {1.0f, 0.5f}, {-150.0f, 0.0f}, {250.0f, 80.0f});
    RectTransform* check =
        Place(complete->transform(), "Check", {0.0f, 0.5f}, {36.0f, 0.0f}, {64.0f, 64.0f});
    AddImage(check, "ach_done");
    AddLabel(complete->transform(), "Text", {0.5f, 0.5f}, {34.0f, 0.0f}, {180.0f, 60.0f},
             ShellText::Get("achievements_complete"), 30.0f, kSoftInk, true);
    ui->_completeGO = complete->gameObject();
    return ui;
}

}  // namespace

bool CloseAchievementsPanel() {
    // The component is on the canvas root, so the search does not depend on the panel being open;
    // isOpen tells the two cases apart.
    AchievementsPanel* panel = FindObjectOfType<AchievementsPanel>();
    if (!panel || !panel->isOpen()) return false;
    panel->Close();
    return true;
}

void BuildAchievementsPanel(Scene& scene, Transform* screenRoot) {
    using namespace shell_ui;
    RegisterCoinTemplate();
    GameObject* root = scene.CreateObject("AchievementsCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kAchievementsOrder;

    RectTransform* panel = Place(root->transform(), "Achievements", {0.5f, 0.5f}, {}, {});
    panel->Stretch();
    RectTransform* backdrop = Place(panel->transform(), "Backdrop", {0.5f, 0.5f}, {}, {});
    backdrop->Stretch();
    AddImage(backdrop, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});
    RectTransform* card =
        Place(panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 115.0f}, {1010.0f, 1650.0f});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f},
             ShellText::Get("achievements_title"), 76.0f, kInk, true);

    // The rows scroll inside a clipped view: wheel, drag, or the focus walking them by keys.
    RectTransform* view = Place(c, "Rows", {0.5f, 1.0f}, {0.0f, kListTop - kListHeight * 0.5f},
                                {kRowWidth, kListHeight});
    AddImage(view, "", false, Color{1.0f, 1.0f, 1.0f, 0.0f});  // takes drags between rows
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // One unit of wheel scroll moves the list by one row and its gap, 101 units.
    scroll->scrollSensitivity = kRowPitch;
    RectTransform* list =
        Place(view->transform(), "Content", {0.5f, 1.0f}, {}, {kRowWidth, kListHeight});
    list->SetPivot({0.5f, 1.0f});  // grows downwards from the view's top as rows are added
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->childAlignment = TextAnchor::UpperCenter;
    // The content's height follows the rows, and ShowWhole takes its scroll limit from that
    // height.
    layout->fitToContent = true;
    scroll->SetContent(list);

    Button* close =
        AddButton(c, "CloseBtn", {0.5f, 0.0f}, kClosePosition, kCloseSize, "shell_button_alt",
                  ShellText::Get("achievements_close"), 52.0f, false);
    RectTransform* balance = Place(c, "Balance", {0.5f, 0.0f}, kBalancePosition, kBalanceSize);
    AddImage(balance, "shell_pill", true, Color::Hex(0x2b1d5c))->raycastTarget = false;
    // The coin is centred at 55 and spans 10 to 100 from the pill's left edge.
    RectTransform* balanceCoin =
        Place(balance->transform(), "Coin", {0.0f, 0.5f}, {kBalanceCoin * 0.5f + 10.0f, 0.0f},
              {kBalanceCoin, kBalanceCoin});
    AddImage(balanceCoin, "coin")->raycastTarget = false;
    // The figure's box starts at 110, past the coin, and is 330 - 90 - 40 = 200 wide, so its
    // centre is at 210 and 20 units stay free on the right.
    Text* balanceValue =
        AddLabel(balance->transform(), "Value", {0.0f, 0.5f},
                 {kBalanceCoin + 20.0f + (kBalanceSize.x - kBalanceCoin - 40.0f) * 0.5f, 4.0f},
                 {kBalanceSize.x - kBalanceCoin - 40.0f, 90.0f}, "0", 52.0f, kLight, true);
    balanceValue->raycastTarget = false;
    // Added before AchievementsUI below, because BuildRow looks for it on the card.
    card->gameObject()->AddComponent<CardBalance>(balanceCoin->transform(), balanceValue);
    // On the view inside the panel, so it runs only while the panel is open and its OnEnable comes
    // with each opening.
    view->gameObject()->AddComponent<RowFocus>(scroll, close);

    panel->gameObject()->AddComponent<AchievementsUI>(&BuildRow, list->transform());

    // The trophy belongs to the start screen's own tree, not to this canvas, so it stays visible
    // and clickable when the panel is closed.
    RectTransform* trophyRect = Place(screenRoot, "AchievementsBtn", {0.0f, 1.0f}, kTrophyPosition,
                                      {kTrophySize, kTrophySize});
    AddImage(trophyRect, "ach_trophy");
    RectTransform* badgeRect = Place(trophyRect->transform(), "Unlock", {1.0f, 1.0f}, kBadgeInset,
                                     {kBadgeSize, kBadgeSize});
    AddImage(badgeRect, "ach_ready");
    // The badge starts hidden; AchievementsBtnUI receives the object to show it.
    badgeRect->gameObject()->SetActive(false);
    auto* badge = trophyRect->gameObject()->AddComponent<AchievementsBtnUI>(
        FirstPerson(), badgeRect->gameObject());

    auto* owner = root->AddComponent<AchievementsPanel>(panel->gameObject(), scroll, badge);
    close->onClick.Subscribe([ref = Ref<AchievementsPanel>(owner)] {
        if (AchievementsPanel* p = ref.Get()) p->Close();
    });

    auto* trophy = trophyRect->gameObject()->AddComponent<Button>();
    trophy->onClick.Subscribe([ref = Ref<AchievementsPanel>(owner)] {
        if (AchievementsPanel* p = ref.Get()) p->Open();
    });

    // Closing through the component, not by switching the panel off directly, also gives the badge
    // its first refresh.
    owner->Close();
}

}  // namespace bw
