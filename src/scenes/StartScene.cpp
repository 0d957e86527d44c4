// The start scene (build index 1): the campaign's next duel (player against the opponent the
// campaign walk found), the opponent's league with its progress circles and tower, and the
// PLAY button that lets in the round scene it has been loading. After a league win the sharing
// panel is offered; with the whole campaign complete the campaign-end panel opens.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "characters/StateGame.h"
#include "economy/ComboView.h"
#include "economy/MoneyWidget.h"
#include "economy/RouletData.h"
#include "economy/RouletProxy.h"
#include "effects/AnimationBackground.h"
#include "effects/Backdrops.h"
#include "effects/Decorations.h"
#include "outcome/Coins.h"
#include "outcome/GameEnd.h"
#include "outcome/ShareInSocial.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/services/PageReady.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementsScreen.h"
#include "scenes/CoinTemplate.h"
#include "scenes/Portraits.h"
#include "scenes/Scenes.h"
#include "scenes/SelectScreen.h"
#include "scenes/SettingsPanel.h"
#include "scenes/WheelScreen.h"
#include "selection/LeagueProgress.h"
#include "selection/LeagueProgressCircle.h"
#include "selection/LeagueUI.h"
#include "selection/PersonUI.h"
#include "selection/PlayButton.h"
#include "selection/StartController.h"
#include "selection/TowerUI.h"
#include "shell/ReturnByEscape.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellData.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"
#include "shell/ads/AdScenery.h"
#include "shell/ads/Interstitial.h"
#include "shell/online/RateWindow.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialRule.h"

namespace bw {

namespace {

using shell_ui::AddButton;
using shell_ui::AddImage;
using shell_ui::AddLabel;
using shell_ui::Place;

// The widest a name may be under a duel card's portrait: the card's half less its edge.
constexpr float kNameWidth = 380.0f;

// The league block above the duel card, from the top of the screen.
constexpr float kBannerY = -300.0f;
constexpr Vec2 kBannerSize{720.0f, 150.0f};
constexpr float kLeftY = -425.0f;
constexpr float kCirclesY = -540.0f;
constexpr float kCirclesWidth = 680.0f;
constexpr float kCircle = 100.0f;
constexpr float kSliderY = -630.0f;
constexpr float kTowerBtnX = 440.0f;
constexpr float kDuelY = -30.0f;

// The floating bubbles keep this far below the lowest of the side buttons on the left.
constexpr float kBubbleGap = 40.0f;

// The note a locked side button shows beside itself, and how long it stays.
constexpr Vec2 kLockedNoteSize{820.0f, 190.0f};  // three lines of the longest note
constexpr float kLockedNoteGap = 30.0f;
constexpr float kLockedNoteFont = 36.0f;
constexpr float kLockedNoteSeconds = 3.0f;
constexpr float kLockedNoteFade = 0.4f;

// The overlays' draw orders: over the screen's own panels, the sharing panel over everything.
constexpr int kTowerOrder = 42;
constexpr int kEndOrder = 47;
constexpr int kShareOrder = 48;

// A tower row.
constexpr Vec2 kRowSize{840.0f, 200.0f};
constexpr float kRowSpacing = 14.0f;

constexpr const char* kCircleTemplate = "LeagueProgressCircle";
constexpr const char* kRowTemplate = "TowerRow";

// One side of the duel card: who it is and the league pill in the league's colour.
struct SideView {
    Ref<Text> name;
    Ref<Text> league;
    Ref<Image> pill;

    void Show(const std::optional<Person>& person) const {
        const bool known = person && person->personData;
        // A known character's name is the portrait's own label's to fit.
        if (Text* n = name.Get(); n && !known) n->SetText("?");
        const bool hasLeague = person && person->league;
        if (Text* l = league.Get()) l->SetText(hasLeague ? person->league->name : "");
        if (Image* p = pill.Get()) {
            p->gameObject()->SetActive(hasLeague);
            if (hasLeague) p->color = person->league->color;
        }
    }
};

// Fills the duel card's labels from the match state once the campaign walk has run.
class StartScreen : public Component {
  public:
    StartScreen(SideView player, SideView opponent)
        : player_(std::move(player)), opponent_(std::move(opponent)) {}

  protected:
    void Start() override {
        Refresh();
        // League names are rewritten by a language change: the pills follow.
        gameObject()->AddComponent<LanguageListener>([ref = Ref<StartScreen>(this)] {
            if (StartScreen* self = ref.Get()) self->Refresh();
        });
    }

  private:
    void Refresh() {
        player_.Show(StateGame::player());
        opponent_.Show(StateGame::opponent());
    }
    SideView player_;
    SideView opponent_;
};

// Opens the tower when the command line asked for it.
class TowerRequest : public Component {
  public:
    explicit TowerRequest(TowerUI* tower) : _tower(tower) {}

  protected:
    void Start() override {
        if (ScreenRequest::Take("tower"))
            if (TowerUI* t = _tower.Get()) t->Open();
    }

  private:
    Ref<TowerUI> _tower;
};

// The boss's row has no number: its badge wears the crown instead.
class TowerCrown : public Component {
  public:
    TowerCrown(Text* number, GameObject* crown) : _number(number), _crown(crown) {}

  protected:
    void Start() override {
        const Text* number = _number.Get();
        if (GameObject* crown = _crown.Get()) crown->SetActive(number && number->text().empty());
    }

  private:
    Ref<Text> _number;
    Ref<GameObject> _crown;
};

// `--screen share`: the sharing panel as it opens after beating the opponent league's boss.
class ShareRequest : public Component {
  protected:
    void Start() override {
        if (!ScreenRequest::Take("share")) return;
        const auto opponent = StateGame::opponent();
        if (opponent && opponent->league) ShareInSocial::CurOpponent = opponent->league->GetBoss();
    }
};

// A short note on the start screen, shown for a few seconds and then faded out.
class StartNote : public Component {
  public:
    StartNote(RectTransform* box, Image* back, Text* label)
        : _box(box), _back(back), _label(label) {}

    // Shows `text` beside `button` (a side button anchored to the screen's top left).
    void Show(const std::string& text, const RectTransform& button) {
        RectTransform* box = _box.Get();
        Text* label = _label.Get();
        if (!box || !label) return;
        label->SetText(text);
        const Vec2 at = button.anchoredPosition();
        box->SetAnchoredPosition(
            {at.x + button.sizeDelta().x * 0.5f + kLockedNoteGap + kLockedNoteSize.x * 0.5f, at.y});
        _left = kLockedNoteSeconds;
        SetAlpha(1.0f);
        box->gameObject()->SetActive(true);
    }
    bool Shown() const {
        const RectTransform* box = _box.Get();
        return box && box->gameObject()->activeSelf();
    }
    std::string_view text() const {
        const Text* label = _label.Get();
        return label ? std::string_view(label->text()) : std::string_view();
    }

  protected:
    void Update() override {
        if (_left <= 0.0f) return;
        // Real time: the note reads the same whatever the game's time scale.
        _left -= Time::unscaledDeltaTime();
        SetAlpha(std::clamp(_left / kLockedNoteFade, 0.0f, 1.0f));
        if (_left <= 0.0f)
            if (RectTransform* box = _box.Get()) box->gameObject()->SetActive(false);
    }

  private:
    void SetAlpha(float a) {
        if (Image* back = _back.Get()) back->color.a = a * kNoteBackAlpha;
        if (Text* label = _label.Get()) label->color.a = a;
    }
    static constexpr float kNoteBackAlpha = 0.94f;
    Ref<RectTransform> _box;
    Ref<Image> _back;
    Ref<Text> _label;
    float _left = 0.0f;
};

// A greyed side button says why it is greyed: a clear cover over it takes the presses (and the
// focus ring) while the button itself is not interactable, and shows the note.
class LockedCover : public Component {
  public:
    using Reason = std::string (*)();
    LockedCover(Button* entry, GameObject* cover, StartNote* note, Reason reason)
        : _entry(entry), _cover(cover), _note(note), _reason(reason) {}

    void Explain() {
        StartNote* note = _note.Get();
        const RectTransform* rect = RectTransform::Of(gameObject());
        if (note && rect) note->Show(_reason(), *rect);
    }

  protected:
    void Start() override { Sync(); }
    void Update() override { Sync(); }

  private:
    void Sync() {
        const Button* entry = _entry.Get();
        GameObject* cover = _cover.Get();
        if (!entry || !cover) return;
        const bool locked = !entry->IsInteractable();
        if (cover->activeSelf() != locked) cover->SetActive(locked);
    }
    Ref<Button> _entry;
    Ref<GameObject> _cover;
    Ref<StartNote> _note;
    Reason _reason;
};

std::string WheelLockedReason() {
    RouletProxy& wheel = RouletProxy::Instance();
    if (!wheel.Data().FirstPersonDefeated()) return ShellText::Get("start_wheel_locked");
    if (!wheel.IsTimePassed() && wheel.CurTurnCount() <= 0)
        return ShellText::Get("start_wheel_no_spins");
    return ShellText::Get("start_wheel_no_advert");
}

std::string ComboLockedReason() {
    return ShellText::Get("start_combo_locked");
}

// The entry button named `name` among the screen's children, or null.
RectTransform* SideButton(Transform* root, std::string_view name) {
    for (Transform* child : root->children())
        if (child->gameObject()->name() == name) return RectTransform::Of(child->gameObject());
    return nullptr;
}

void AddLockedCover(RectTransform* entry, StartNote* note, LockedCover::Reason reason) {
    Button* button = entry ? entry->gameObject()->GetComponent<Button>() : nullptr;
    if (!button) return;
    RectTransform* cover = Place(entry->transform(), "LockedCover", {0.5f, 0.5f}, {}, {});
    cover->Stretch();
    AddImage(cover, "", false, Color{1.0f, 1.0f, 1.0f, 0.0f});
    Button* press = cover->gameObject()->AddComponent<Button>();
    auto* lock =
        entry->gameObject()->AddComponent<LockedCover>(button, cover->gameObject(), note, reason);
    press->onClick.Subscribe([ref = Ref<LockedCover>(lock)] {
        if (LockedCover* l = ref.Get()) l->Explain();
    });
}

SideView BuildSide(Transform* card, const char* name, float x, std::string_view caption,
                   PersonUI** portraitOut) {
    using namespace shell_ui;
    AddLabel(card, std::string(name) + "Caption", {0.5f, 1.0f}, {x, -60.0f}, {380.0f, 60.0f},
             caption, 40.0f, kSoftInk, true);
    PersonUI* portrait =
        BuildPortrait(card, std::string(name) + "Portrait", {0.5f, 1.0f}, {x, -195.0f}, 190.0f);
    *portraitOut = portrait;
    SideView view;
    // One line for every name, so both sides stand level; a long one gets a smaller font.
    Text* title = AddLabel(card, std::string(name) + "Name", {0.5f, 1.0f}, {x, -365.0f},
                           {kNameWidth, 110.0f}, "", 44.0f, kInk, true);
    title->SetWrap(false);
    portrait->gameObject()->AddComponent<PortraitName>(portrait, title, kNameWidth, 44.0f);
    view.name = title;
    RectTransform* pill =
        Place(card, std::string(name) + "League", {0.5f, 1.0f}, {x, -475.0f}, {330.0f, 76.0f});
    view.pill = AddImage(pill, "shell_pill", true);
    view.league = AddLabel(pill->transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 70.0f},
                           "", 36.0f, kLight, true);
    return view;
}

// A circle of the progress row: next, current and beaten faces, and the boss's crown.
GameObject* BuildCircle(Scene&, Transform* parent) {
    RectTransform* box = CreateUiObject("Circle", parent);
    box->SetSizeDelta({kCircle, kCircle});
    auto* circle = box->gameObject()->AddComponent<LeagueProgressCircle>();
    auto face = [&](const char* name, const char* sprite) {
        RectTransform* r = Place(box->transform(), name, {0.5f, 0.5f}, {}, {kCircle, kCircle});
        AddImage(r, sprite)->raycastTarget = false;
        return r->gameObject();
    };
    circle->next = face("Next", "start_circle_next");
    circle->current = face("Current", "start_circle_current");
    circle->defeat = face("Defeat", "start_circle_defeat");
    RectTransform* crown =
        Place(box->transform(), "Boss", {0.5f, 1.0f}, {0.0f, 18.0f}, {78.0f, 52.0f});
    AddImage(crown, "start_circle_boss")->raycastTarget = false;
    circle->boss = crown->gameObject();
    return box->gameObject();
}

// A tower row: the state-coloured card, the position badge, the portrait, the name and the
// opponent's strength (or the beaten mark).
GameObject* BuildTowerRow(Scene&, Transform* parent) {
    using namespace shell_ui;
    RectTransform* row = CreateUiObject("Row", parent);
    row->SetSizeDelta(kRowSize);
    Image* back = AddImage(row, "start_tower_back_green", true);
    back->raycastTarget = false;
    Transform* r = row->transform();

    RectTransform* badge = Place(r, "Position", {0.0f, 0.5f}, {80.0f, 0.0f}, {96.0f, 96.0f});
    Image* badgeImage = AddImage(badge, "start_tower_badge_green");
    Text* number = AddLabel(badge->transform(), "Number", {0.5f, 0.5f}, {0.0f, 4.0f},
                            {90.0f, 80.0f}, "", 48.0f, kLight, true);
    RectTransform* crown =
        Place(badge->transform(), "Crown", {0.5f, 0.5f}, {0.0f, 2.0f}, {66.0f, 44.0f});
    AddImage(crown, "start_circle_boss")->raycastTarget = false;
    crown->gameObject()->SetActive(false);
    row->gameObject()->AddComponent<TowerCrown>(number, crown->gameObject());

    PersonUI* portrait = BuildPortrait(r, "Portrait", {0.0f, 0.5f}, {225.0f, 0.0f}, 160.0f);
    PersonUITower* tower = row->gameObject()->AddComponent<PersonUITower>(portrait->personsParts());
    Destroy(portrait);  // its parts now belong to the row

    Text* name =
        AddLabel(r, "Name", {0.0f, 0.5f}, {560.0f, 38.0f}, {500.0f, 70.0f}, "", 44.0f, kInk, true);
    name->SetWrap(false);
    name->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    portrait->gameObject()->AddComponent<PortraitName>(tower, name, 500.0f, 44.0f);

    RectTransform* stats = Place(r, "Stats", {0.0f, 0.5f}, {560.0f, -42.0f}, {500.0f, 64.0f});
    auto* layout = stats->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 12.0f;
    layout->childAlignment = TextAnchor::MiddleLeft;
    // An icon, the number, and "/min" for the guest's streams.
    auto stat = [&](const char* key, const char* icon, Ref<Text>& value, bool perMinute) {
        RectTransform* s = CreateUiObject(key, stats->transform());
        s->SetSizeDelta({perMinute ? 175.0f : 110.0f, 60.0f});
        RectTransform* i =
            Place(s->transform(), "Icon", {0.0f, 0.5f}, {26.0f, 0.0f}, {48.0f, 48.0f});
        AddImage(i, icon)->raycastTarget = false;
        Text* figure = AddLabel(s->transform(), "Value", {0.0f, 0.5f}, {88.0f, 0.0f},
                                {60.0f, 56.0f}, "", 38.0f, kSoftInk, true);
        value = figure;
        if (perMinute)
            AddLabel(s->transform(), "PerMinute", {0.0f, 0.5f}, {150.0f, 0.0f}, {80.0f, 56.0f},
                     ShellText::Get("tower_per_minute"), 28.0f, kSoftInk);
        return s->gameObject();
    };
    PersonUITower::DescriptionPart& d = tower->_description;
    d._position = badge->gameObject();
    d._startLikes = stat("StartLikes", "hud_heart_like", d._startLikesTxt, false);
    d._addingLikes = stat("AddingLikes", "fx_heart", d._addingLikesTxt, true);
    d._addingDislikes = stat("AddingDislikes", "fx_heart_broken", d._addingDislikesTxt, true);
    RectTransform* beaten = CreateUiObject("Defeated", stats->transform());
    beaten->SetSizeDelta({220.0f, 60.0f});
    AddLabel(beaten->transform(), "Text", {0.0f, 0.5f}, {110.0f, 0.0f}, {220.0f, 56.0f},
             ShellText::Get("tower_beaten"), 38.0f, Color::Hex(0x2f8a3c), true);
    d._deafeated = beaten->gameObject();
    beaten->gameObject()->SetActive(false);

    PersonUITower::FramePart& f = tower->_frame;
    f._backImg = back;
    f._backRed = "start_tower_back_red";
    f._backGreen = "start_tower_back_green";
    f._backOrange = "start_tower_back_orange";
    f._backGray = "start_tower_back_gray";
    f._positionImg = badgeImage;
    f._positionRed = "start_tower_badge_red";
    f._positionGreen = "start_tower_badge_green";
    f._positionOrange = "start_tower_badge_orange";
    f._positionGray = "start_tower_badge_gray";
    return row->gameObject();
}

// A dimmed full-screen overlay canvas with a white panel; returns the panel.
RectTransform* BuildOverlay(Scene& scene, const char* name, int order, Vec2 panelSize,
                            GameObject** rootOut) {
    GameObject* root = scene.CreateObject(std::string(name) + "Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = order;
    RectTransform* dim = Place(root->transform(), "Dim", {0.5f, 0.5f}, {}, {});
    dim->Stretch();
    AddImage(dim, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});
    RectTransform* panel = Place(root->transform(), name, {0.5f, 0.5f}, {}, panelSize);
    AddImage(panel, "shell_panel", true);
    *rootOut = root;
    return panel;
}

// The league banner, the opponents left, the progress circles and bar, and the tower button.
LeagueUI* BuildLeagueBlock(Transform* root, Text** leftOut, Button** towerBtnOut) {
    using namespace shell_ui;
    RectTransform* banner =
        Place(root, "LeagueBanner", {0.5f, 1.0f}, {0.0f, kBannerY}, kBannerSize);
    Image* bannerImage = AddImage(banner, "start_banner", true);
    Text* name = AddLabel(banner->transform(), "Text", {0.5f, 0.5f}, {0.0f, 10.0f},
                          {kBannerSize.x - 200.0f, 100.0f}, "", 64.0f, kLight, true);
    name->SetWrap(false);
    auto* league = banner->gameObject()->AddComponent<LeagueUI>();
    league->_labelTxt = name;
    league->_background = bannerImage;
    league->_changeColor = true;

    RectTransform* left =
        Place(root, "OpponentsLeft", {0.5f, 1.0f}, {0.0f, kLeftY}, {600.0f, 80.0f});
    auto* row = left->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 16.0f;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    Text* count = AddLabel(left->transform(), "Count", {0.0f, 0.5f}, {}, {120.0f, 80.0f}, "", 64.0f,
                           kLight, true);
    AddLabel(left->transform(), "Caption", {0.0f, 0.5f}, {}, {300.0f, 80.0f},
             ShellText::Get("start_left"), 48.0f, kLight);
    *leftOut = count;

    RectTransform* progress =
        Place(root, "LeagueProgress", {0.5f, 1.0f}, {0.0f, kCirclesY}, {kCirclesWidth, kCircle});
    RectTransform* circles = Place(progress->transform(), "Count", {0.5f, 0.5f}, {}, {});
    circles->Stretch();
    auto* layout = circles->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleLeft;
    Slider* slider = AddProgressBar(root, "LeagueSlider", {0.5f, 1.0f}, {0.0f, kSliderY},
                                    {kCirclesWidth, 34.0f});
    auto* circlesView = progress->gameObject()->AddComponent<LeagueProgress>();
    circlesView->progressCircleTemplate = kCircleTemplate;
    circlesView->count = circles->gameObject();
    circlesView->slider = slider;
    circlesView->layoutGroup = layout;

    RectTransform* towerBtn =
        Place(root, "TowerBtn", {0.5f, 1.0f}, {kTowerBtnX, kCirclesY}, {130.0f, 130.0f});
    AddImage(towerBtn, "shell_vs");
    RectTransform* icon =
        Place(towerBtn->transform(), "Icon", {0.5f, 0.5f}, {0.0f, 6.0f}, {86.0f, 86.0f});
    AddImage(icon, "start_tower_icon")->raycastTarget = false;
    *towerBtnOut = towerBtn->gameObject()->AddComponent<Button>();
    return league;
}

TowerUI* BuildTower(Scene& scene, Button* entry) {
    using namespace shell_ui;
    GameObject* root = nullptr;
    RectTransform* panel = BuildOverlay(scene, "TowerPanel", kTowerOrder, {960.0f, 1480.0f}, &root);
    Transform* p = panel->transform();
    AddLabel(p, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {860.0f, 100.0f},
             ShellText::Get("tower_title"), 72.0f, kInk, true);
    RectTransform* content = Place(p, "Content", {0.5f, 1.0f}, {0.0f, -180.0f}, {kRowSize.x, 0.0f});
    content->SetPivot({0.5f, 1.0f});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childAlignment = TextAnchor::UpperCenter;
    Button* close = AddButton(p, "CloseBtn", {0.5f, 0.0f}, {0.0f, 110.0f}, {460.0f, 130.0f},
                              "shell_button_alt", ShellText::Get("tower_close"), 52.0f, false);
    auto* tower = root->AddComponent<TowerUI>();
    tower->_leagueInfoElement = kRowTemplate;
    tower->_content = content->gameObject();
    tower->_panel = root;
    Ref<TowerUI> ref(tower);
    entry->onClick.Subscribe([ref] {
        if (TowerUI* t = ref.Get()) t->OnBtn();
    });
    close->onClick.Subscribe([ref] {
        if (TowerUI* t = ref.Get()) t->Close();
    });
    root->SetActive(false);
    return tower;
}

GameEnd* BuildGameEnd(Scene& scene) {
    using namespace shell_ui;
    GameObject* root = nullptr;
    RectTransform* panel = BuildOverlay(scene, "GameEndPanel", kEndOrder, {900.0f, 1120.0f}, &root);
    Transform* p = panel->transform();
    RectTransform* cup = Place(p, "Trophy", {0.5f, 1.0f}, {0.0f, -230.0f}, {300.0f, 300.0f});
    AddImage(cup, "start_trophy")->raycastTarget = false;
    AddLabel(p, "Title", {0.5f, 1.0f}, {0.0f, -450.0f}, {820.0f, 110.0f},
             ShellText::Get("gameend_title"), 72.0f, kInk, true);
    AddLabel(p, "Text", {0.5f, 1.0f}, {0.0f, -600.0f}, {780.0f, 180.0f},
             ShellText::Get("gameend_text"), 44.0f, kSoftInk);
    Button* rate = AddButton(p, "RateBtn", {0.5f, 0.0f}, {0.0f, 330.0f}, {560.0f, 140.0f},
                             "shell_button", ShellText::Get("gameend_rate"), 56.0f, false);
    Button* reset = AddButton(p, "ResetBtn", {0.5f, 0.0f}, {-150.0f, 150.0f}, {280.0f, 120.0f},
                              "shell_button_alt", ShellText::Get("gameend_reset"), 40.0f, false);
    Button* close = AddButton(p, "CloseBtn", {0.5f, 0.0f}, {150.0f, 150.0f}, {280.0f, 120.0f},
                              "shell_button_alt", ShellText::Get("gameend_close"), 40.0f, true);
    auto* end = root->AddComponent<GameEnd>(root);
    Ref<GameEnd> ref(end);
    rate->onClick.Subscribe([ref] {
        if (GameEnd* e = ref.Get()) e->OnRate();
    });
    reset->onClick.Subscribe([ref] {
        if (GameEnd* e = ref.Get()) e->OnReset();
    });
    close->onClick.Subscribe([ref] {
        if (GameEnd* e = ref.Get()) e->OnClose();
    });
    root->SetActive(false);
    return end;
}

void BuildSharePanel(Scene& scene) {
    using namespace shell_ui;
    GameObject* root = nullptr;
    RectTransform* panel = BuildOverlay(scene, "SharePanel", kShareOrder, {900.0f, 1260.0f}, &root);
    Transform* p = panel->transform();
    AddLabel(p, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {820.0f, 110.0f},
             ShellText::Get("share_title"), 76.0f, kInk, true);
    RectTransform* cup = Place(p, "Trophy", {0.5f, 1.0f}, {0.0f, -340.0f}, {300.0f, 300.0f});
    AddImage(cup, "start_trophy")->raycastTarget = false;
    RectTransform* reward = Place(p, "Reward", {0.5f, 1.0f}, {0.0f, -560.0f}, {400.0f, 110.0f});
    AddImage(reward, "shell_pill", true, Color::Hex(0x2b1d5c));
    RectTransform* coin =
        Place(reward->transform(), "Coin", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f});
    AddImage(coin, "coin")->raycastTarget = false;
    Text* rewardTxt = AddLabel(reward->transform(), "Value", {0.5f, 0.5f}, {40.0f, 2.0f},
                               {260.0f, 90.0f}, "", 64.0f, kLight, true);
    Text* status =
        AddLabel(p, "Status", {0.5f, 1.0f}, {0.0f, -730.0f}, {800.0f, 200.0f}, "", 40.0f, kSoftInk);
    Button* share = AddButton(p, "ShareBtn", {0.5f, 0.0f}, {0.0f, 360.0f}, {560.0f, 140.0f},
                              "shell_button", ShellText::Get("share_button"), 60.0f, true);
    // Close stands alone in the middle until there is a picture to open beside it.
    RectTransform* row = Place(p, "Buttons", {0.5f, 0.0f}, {0.0f, 190.0f}, {800.0f, 130.0f});
    auto* rowLayout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowLayout->spacing = 40.0f;
    rowLayout->childAlignment = TextAnchor::MiddleCenter;
    Button* open = AddButton(row->transform(), "OpenPictureBtn", {0.5f, 0.5f}, {}, {310.0f, 120.0f},
                             "shell_button_alt", ShellText::Get("share_open"), 38.0f, false);
    Button* close = AddButton(row->transform(), "CloseBtn", {0.5f, 0.5f}, {}, {290.0f, 120.0f},
                              "shell_button_alt", ShellText::Get("share_close"), 38.0f, false);
    root->AddComponent<Coins>();
    auto* view = root->AddComponent<ShareInSocial>();
    view->rewardTxt = rewardTxt;
    view->shareBtn = share->gameObject();
    view->statusTxt = status;
    view->openPicture = open->gameObject();
    view->_panel = root;
    if (const auto& data = StateGame::data())
        for (const auto& league : data->leagues)
            if (league && league->GetBoss())
                view->opponents.push_back({"start_share_card", league->GetBoss()});
    Ref<ShareInSocial> ref(view);
    share->onClick.Subscribe([ref] {
        if (ShareInSocial* s = ref.Get()) s->OnShare();
    });
    open->onClick.Subscribe([ref] {
        if (ShareInSocial* s = ref.Get()) s->OnOpenPicture();
    });
    close->onClick.Subscribe([ref] {
        if (ShareInSocial* s = ref.Get()) s->OnClose();
    });
}

bool CloseTower() {
    TowerUI* tower = FindObjectOfType<TowerUI>(true);
    if (!tower || !tower->isOpen) return false;
    tower->Close();
    return true;
}

bool CloseGameEnd() {
    GameEnd* end = FindObjectOfType<GameEnd>(true);
    if (!end || !end->IsOpen()) return false;
    end->OnClose();
    return true;
}

bool CloseShare() {
    ShareInSocial* share = FindObjectOfType<ShareInSocial>(true);
    if (!share || !share->IsOpen()) return false;
    share->OnClose();
    return true;
}

}  // namespace

void BuildStartScene(Scene& scene) {
    using namespace shell_ui;
    if (!Templates::Has(kCircleTemplate)) Templates::Register(kCircleTemplate, BuildCircle);
    if (!Templates::Has(kRowTemplate)) Templates::Register(kRowTemplate, BuildTowerRow);
    RegisterCoinTemplate();
    // First in the scene, so the campaign walk has set the opponent before anything reads it.
    auto* controller = scene.CreateObject("StartController")->AddComponent<StartController>();

    Canvas* canvas = BuildScreen(scene, "Canvas");
    Transform* root = canvas->transform();
    // Decorations: chat bubbles drifting up behind everything else on the screen (keep this
    // call right after the background, so the rest draws over them).
    StartAnimationBackground* bubbles = BuildStartBackdrop(root);

    Text* left = nullptr;
    Button* towerBtn = nullptr;
    LeagueUI* league = BuildLeagueBlock(root, &left, &towerBtn);

    RectTransform* card = Place(root, "DuelCard", {0.5f, 0.5f}, {0.0f, kDuelY}, {960.0f, 560.0f});
    AddImage(card, "shell_panel", true);
    PersonUI* playerPortrait = nullptr;
    PersonUI* opponentPortrait = nullptr;
    SideView player = BuildSide(card->transform(), "Player", -265.0f, ShellText::Get("start_you"),
                                &playerPortrait);
    SideView opponent = BuildSide(card->transform(), "Opponent", 265.0f,
                                  ShellText::Get("start_opponent"), &opponentPortrait);
    RectTransform* vs =
        Place(card->transform(), "Vs", {0.5f, 1.0f}, {0.0f, -205.0f}, {130.0f, 130.0f});
    AddImage(vs, "shell_vs");
    AddLabel(vs->transform(), "Text", {0.5f, 0.5f}, {0.0f, 6.0f}, {130.0f, 100.0f},
             ShellText::Get("start_vs"), 48.0f, kLight, true);

    // The hint shows the badges the chat items wear.
    Text* hint = AddLabel(root, "Hint", {0.5f, 0.0f}, {0.0f, 560.0f}, {920.0f, 150.0f},
                          ShellText::Get("start_hint"), 38.0f, kLight);
    auto marks = std::make_shared<TextSpriteSheet>();
    marks->names = {"mark_good", "mark_bad"};
    hint->SetSpriteSheet(std::move(marks));
    Button* play = AddButton(root, "PlayBtn", {0.5f, 0.0f}, {0.0f, 330.0f}, {760.0f, 230.0f},
                             "shell_button", ShellText::Get("start_play"), 110.0f, true);
    // The round scene loads behind the screen from here on; PLAY only lets it in.
    play->gameObject()->AddComponent<PlayButton>(kSceneRound);
    // The play button pops in and then breathes, to draw the eye to it.
    auto* pulse = play->gameObject()->AddComponent<ButtonCurveAnimation>();
    pulse->_startScale = 0.85f;
    pulse->_duration = 0.4f;
    pulse->_animCurve = {{0.0f, 1.0f}, {0.8f, 1.04f}, {1.6f, 1.0f}};
    pulse->_curveTime = 1.6f;
    page::SignWhenTappable(play, "bwStartReady");  // a browser page learns when PLAY takes a tap

    GameObject* screen = scene.CreateObject("StartScreen");
    screen->AddComponent<StartScreen>(player, opponent);
    // Back on the start screen closes the topmost panel, else leaves the game.
    screen->AddComponent<ReturnByEscape>()->OnEscape.Subscribe([] {
        if (!CloseShare() && !CloseGameEnd() && !CloseTower() && !CloseSelectScreen() &&
            !CloseWheelScreen() && !CloseAchievementsPanel() && !CloseComboScreen() &&
            !CloseSettingsPanel() && !CloseRateWindow())
            Input::FeedQuit();
    });

    MoneyWidget::Build(root, {1.0f, 1.0f}, {-205.0f, -100.0f});
    BuildSettingsPanel(scene, root);
    BuildWheelScreen(scene, root);
    // The character selection screen: its entry button here, the screen built when opened.
    BuildSelectScreen(scene, root);
    BuildComboScreen(scene, root);
    BuildAchievementsPanel(scene, root);
    BuildRateWindow(scene);

    // The side buttons on the left: the bubbles rise below them, and a greyed one says why.
    RectTransform* wheelBtn = SideButton(root, "WheelBtn");
    RectTransform* comboBtn = SideButton(root, "ComboBtn");
    if (bubbles) {
        float lowest = 0.0f;
        for (const RectTransform* b : {wheelBtn, comboBtn})
            if (b) lowest = std::max(lowest, b->sizeDelta().y * 0.5f - b->anchoredPosition().y);
        bubbles->_leftClearance = lowest + kBubbleGap;
    }
    RectTransform* noteBox = Place(root, "LockedNote", {0.0f, 1.0f}, {}, kLockedNoteSize);
    Image* noteBack = AddImage(noteBox, "shell_pill", true, Color::Hex(0x2b1d5c));
    noteBack->raycastTarget = false;
    Text* noteText = AddLabel(noteBox->transform(), "Text", {0.5f, 0.5f}, {},
                              {kLockedNoteSize.x - 60.0f, kLockedNoteSize.y - 20.0f}, "",
                              kLockedNoteFont, kLight);
    noteText->raycastTarget = false;
    noteBox->gameObject()->SetActive(false);
    auto* note = screen->AddComponent<StartNote>(noteBox, noteBack, noteText);
    AddLockedCover(wheelBtn, note, WheelLockedReason);
    AddLockedCover(comboBtn, note, ComboLockedReason);

    TowerUI* tower = BuildTower(scene, towerBtn);
    scene.CreateObject("TowerRequest")->AddComponent<TowerRequest>(tower);
    GameEnd* end = BuildGameEnd(scene);
    // Before the panel, so its first frame sees the requested boss.
    scene.CreateObject("ShareRequest")->AddComponent<ShareRequest>();
    BuildSharePanel(scene);

    controller->_player = playerPortrait;
    controller->_opponent = opponentPortrait;
    controller->_countOpponentsTxt = left;
    controller->_league = league;
    controller->_gameEnd = end;

    // An interstitial may follow this screen's start; the banner goes under the play button.
    scene.CreateObject("Interstitial")->AddComponent<Interstitial>();
    AddBannerToScreen(scene);

    // On a first run the tutorial's lesson takes the screen over.
    scene.CreateObject("TutorialMain")->AddComponent<TutorialMain>()->_rules =
        Resources::Load<TutorialLessons>("tutorial/Lessons")->startRules;

    shell_ui::BuildTransitionScreen(scene);
}

}  // namespace bw
