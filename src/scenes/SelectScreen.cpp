#include "scenes/SelectScreen.h"

#include <memory>
#include <string>

#include "characters/StateGame.h"
#include "economy/AdvBuyStartLikesBtn.h"
#include "economy/BuyStartLikesBtn.h"
#include "economy/MoneyWidget.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "round/GameDataSO.h"
#include "scenes/Portraits.h"
#include "selection/ASelectPlayerBtn.h"
#include "selection/LeagueScrollerItem.h"
#include "selection/LeagueScrollerItems.h"
#include "selection/MessagesUI.h"
#include "selection/PersonButtons.h"
#include "selection/PersonClone.h"
#include "selection/PersonsUIMessageSMB.h"
#include "selection/PersonsUISMB.h"
#include "selection/PlayerScrollerChangeLeague.h"
#include "selection/PlayerScrollerItem.h"
#include "selection/ScrollSnapUI.h"
#include "selection/ScrollersController.h"
#include "selection/ScrollingArrow.h"
#include "selection/SelectPlayerController.h"
#include "selection/SelectionReport.h"
#include "shell/LoadScene.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"
#include "shell/ads/RewardedBtn.h"
#include "tutorial/FirstVisit.h"
#include "tutorial/TutorialRule.h"

namespace bw {

namespace {

// Above the start screen and its panels, below the wheel and the transition screen.
constexpr int kSelectOrder = 40;
// Each carousel item draws in a canvas of its own just above the screen; the bubbles above.
constexpr int kItemOrder = kSelectOrder;
constexpr int kBubbleOrder = kSelectOrder + 5;

constexpr float kScreenWidth = 1080.0f;
// The entry button on the start screen: in the top row, after the settings and trophy buttons.
constexpr Vec2 kEntryPosition{400.0f, -100.0f};
constexpr float kEntrySize = 120.0f;

// League row: logos in slots of kLeagueSlot, their centres two carousel units apart.
constexpr float kLeagueRowTop = -330.0f;
constexpr float kLeagueRowHeight = 320.0f;
constexpr float kLeagueLogo = 200.0f;
constexpr float kLeagueSpacing = 2.0f * kCarouselUnit - kLeagueLogo;
// The arrows flank the league's label.
constexpr float kArrowX = 400.0f;
constexpr float kArrowSize = 96.0f;
constexpr float kLeagueLabelTop = -540.0f;

// Character row: portraits kItemWidth wide, kItemPitch apart.
constexpr float kPlayerRowTop = -870.0f;
constexpr float kPlayerRowHeight = 560.0f;
constexpr float kItemWidth = 300.0f;
constexpr float kItemHeight = 360.0f;
constexpr float kItemPitch = 380.0f;
constexpr float kItemSpacing = kItemPitch - kItemWidth;
// Over-scrolling this far past the row's ends changes the league.
constexpr float kOverScrollReach = 150.0f;

constexpr float kTitleX = -70.0f;  // between the back button and the wallet
constexpr float kNameTop = -1190.0f;
constexpr float kLinesTop = -1320.0f;
constexpr float kCardBottom = 340.0f;
constexpr float kCardHeight = 330.0f;
// An owned character's card: OK or select above, the two start-likes upgrades in a row below.
constexpr float kCardActionY = 78.0f;
constexpr Vec2 kCardActionSize{600.0f, 130.0f};
constexpr float kCardActionFont = 60.0f;
constexpr float kUpgradeX = 225.0f;
constexpr float kUpgradeY = -82.0f;
constexpr Vec2 kUpgradeSize{440.0f, 140.0f};
constexpr float kUpgradeIcon = 78.0f;
constexpr float kUpgradeFont = 52.0f;

constexpr float kSnapForce = 0.25f;
constexpr float kWheelStep = 200.0f;  // canvas units per wheel notch

// The head of an item's portrait, in the portrait box (origin at its centre, y up).
constexpr float kHeadY = 30.0f;

using namespace shell_ui;

Ref<GameObject>& OpenScreen() {
    static Ref<GameObject> open;
    return open;
}

// A character item: Still, or Breathe while it is the centred, beaten character.
std::shared_ptr<const AnimatorController> ItemAnimation() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto still = std::make_shared<AnimationClip>("Still", 1.0f, true);
        still->AddTrack("Portrait/Head", AnimatedProperty::LocalPositionY, {{0.0f, kHeadY}});
        still->AddTrack("Portrait/Head", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}});
        auto breathe = std::make_shared<AnimationClip>("Breathe", 1.6f, true);
        breathe->AddTrack("Portrait/Head", AnimatedProperty::LocalPositionY,
                          {{0.0f, kHeadY}, {0.4f, kHeadY + 12.0f}, {0.8f, kHeadY}, {1.6f, kHeadY}});
        breathe->AddTrack("Portrait/Head", AnimatedProperty::LocalRotationZ,
                          {{0.0f, 0.0f}, {0.4f, -4.0f}, {1.2f, 4.0f}, {1.6f, 0.0f}});
        auto c = std::make_shared<AnimatorController>("SelectItem");
        c->AddBool(PersonsUISMB::IDLE);
        c->AddState("Still", still).AddBehaviour<PersonsUISMB>();
        c->AddState("Breathe", breathe).AddBehaviour<PersonsUISMB>();
        c->AddTransition("Still", "Breathe").If(PersonsUISMB::IDLE);
        c->AddTransition("Breathe", "Still").IfNot(PersonsUISMB::IDLE);
        return c;
    }();
    return controller;
}

// The chat head beside the lines: joy with a good line, anger with a bad one.
std::shared_ptr<const AnimatorController> LineAnimation() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        idle->AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, 1.0f}});
        idle->AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, 0.0f}});
        idle->AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, 0.0f}});
        auto joy = std::make_shared<AnimationClip>("Joy", 1.2f);
        joy->AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, 0.0f}});
        joy->AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, 1.0f}});
        joy->AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, 0.0f}});
        joy->AddTrack("Head", AnimatedProperty::LocalPositionY,
                      {{0.0f, kHeadY}, {0.2f, kHeadY + 24.0f}, {0.4f, kHeadY}});
        auto anger = std::make_shared<AnimationClip>("Anger", 1.2f);
        anger->AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, 0.0f}});
        anger->AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, 0.0f}});
        anger->AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, 1.0f}});
        anger->AddTrack("Head", AnimatedProperty::LocalRotationZ,
                        {{0.0f, 0.0f}, {0.1f, 8.0f}, {0.2f, -8.0f}, {0.3f, 5.0f}, {0.4f, 0.0f}});
        auto c = std::make_shared<AnimatorController>("SelectLines");
        c->AddTrigger("Good");
        c->AddTrigger("Bad");
        c->AddState("Idle", idle).AddBehaviour<PersonsUIMessageSMB>();
        c->AddState("Joy", joy);
        c->AddState("Anger", anger);
        c->AddTransition("Idle", "Joy").If("Good");
        c->AddTransition("Idle", "Anger").If("Bad");
        c->AddTransition("Joy", "Idle").ExitTime(1.0f);
        c->AddTransition("Anger", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// A horizontal carousel: a scroll view across the screen, its content row laid out from the
// left with room at both ends for the first and last item to reach the centre, and the snap
// zone one item pitch wide at the centre.
struct Carousel {
    ScrollRect* view = nullptr;
    RectTransform* row = nullptr;
    ScrollSnapUI* snap = nullptr;
};

Carousel BuildCarousel(Transform* parent, const std::string& name, float top, float height,
                       float itemWidth, float spacing) {
    Carousel c;
    RectTransform* viewRect =
        Place(parent, name, {0.5f, 1.0f}, {0.0f, top}, {kScreenWidth, height});
    // The view takes the presses between the items too.
    AddImage(viewRect, "", false, Color{1.0f, 1.0f, 1.0f, 0.0f});
    c.view = viewRect->gameObject()->AddComponent<ScrollRect>();
    c.view->vertical = false;
    c.view->scrollSensitivity = kWheelStep;
    c.row = Place(viewRect->transform(), "Row", {0.5f, 0.5f}, {}, {kScreenWidth, height});
    auto* group = c.row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    const float pad = (kScreenWidth - itemWidth) * 0.5f;
    group->padding = {pad, pad, 0.0f, 0.0f};
    group->spacing = spacing;
    group->childAlignment = TextAnchor::MiddleLeft;
    group->fitToContent = true;
    c.view->SetContent(c.row);
    RectTransform* zone =
        Place(viewRect->transform(), "SnapZone", {0.5f, 0.5f}, {}, {itemWidth + spacing, height});
    c.snap = zone->gameObject()->AddComponent<ScrollSnapUI>();
    c.snap->_scrollView = c.view;
    c.snap->_content = c.row;
    c.snap->_snapForce = kSnapForce;
    return c;
}

Canvas* LocalCanvas(GameObject* item, int order) {
    auto* canvas = item->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return canvas;
}

LeagueScrollerItem* BuildLeagueItem(Transform* row) {
    AwakeBatch batch;
    RectTransform* rect = Place(row, "League", {0.5f, 0.5f}, {}, {kLeagueLogo, kLeagueLogo});
    Image* logo = AddImage(rect, "");
    logo->raycastTarget = false;
    auto* item = rect->gameObject()->AddComponent<LeagueScrollerItem>();
    item->_leagueLogo = logo;
    item->_baseOrder = kItemOrder;
    item->_localCanvas = LocalCanvas(rect->gameObject(), kItemOrder + 1);
    // A tap on a league brings it to the centre.
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->tintTransition = false;
    button->onClick.Subscribe([at = Ref<LeagueScrollerItem>(item)] {
        if (LeagueScrollerItem* l = at.Get()) l->AssignCurItem();
    });
    batch.End();
    return item;
}

PlayerScrollerItem* BuildPlayerItem(Transform* row) {
    AwakeBatch batch;
    RectTransform* rect = Place(row, "Person", {0.5f, 0.5f}, {}, {kItemWidth, kItemHeight});
    // The portrait's own layout, scaled into the item; the item's scale is the carousel's.
    PersonUI* portrait = BuildPortrait(rect->transform(), "Portrait", {0.5f, 0.5f}, {0.0f, 30.0f},
                                       kItemWidth - 20.0f);
    PersonUI::PersonParts parts = portrait->personsParts();
    Destroy(portrait);
    auto* item = rect->gameObject()->AddComponent<PlayerScrollerItem>(std::move(parts));
    item->_baseOrder = kItemOrder;
    item->_localCanvas = LocalCanvas(rect->gameObject(), kItemOrder + 1);

    RectTransform* badge =
        Place(rect->transform(), "StartLikes", {0.5f, 0.0f}, {0.0f, 30.0f}, {170.0f, 70.0f});
    AddImage(badge, "shell_pill", true, Color::Hex(0xff5f8f))->raycastTarget = false;
    RectTransform* heart =
        Place(badge->transform(), "Heart", {0.0f, 0.5f}, {36.0f, 2.0f}, {50.0f, 50.0f});
    AddImage(heart, "hud_heart_like")->raycastTarget = false;
    Text* count = AddLabel(badge->transform(), "Count", {0.5f, 0.5f}, {22.0f, 4.0f},
                           {110.0f, 60.0f}, "", 40.0f, kLight, true);
    count->raycastTarget = false;
    item->_StartLikes = badge->gameObject();
    item->_startLikesCountTxt = count;

    rect->gameObject()->AddComponent<Animator>(ItemAnimation());
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->tintTransition = false;
    button->onClick.Subscribe([at = Ref<PlayerScrollerItem>(item)] {
        if (PlayerScrollerItem* p = at.Get()) p->AssignCurItem();
    });
    batch.End();
    return item;
}

// A purchase button of the card without a label of its own: its price tag goes in it.
Button* PlainButton(Transform* card, std::string name, Vec2 position, std::string_view sprite) {
    RectTransform* rect = Place(card, std::move(name), {0.5f, 0.5f}, position, {400.0f, 170.0f});
    AddImage(rect, sprite, true);
    return rect->gameObject()->AddComponent<Button>();
}

// An icon and a label side by side in a card button.
void PriceTag(Transform* button, std::string_view icon, Text** label) {
    RectTransform* pic = Place(button, "Icon", {0.5f, 0.5f}, {-70.0f, 4.0f}, {84.0f, 84.0f});
    AddImage(pic, icon)->raycastTarget = false;
    Text* text = AddLabel(button, "Price", {0.5f, 0.5f}, {40.0f, 6.0f}, {170.0f, 90.0f}, "", 64.0f,
                          kLight, true);
    text->raycastTarget = false;
    *label = text;
}

// A picture and a label side by side in an upgrade button, the pair centred at `x`.
Text* UpgradePart(Transform* parent, std::string_view icon, float x, float labelWidth,
                  std::string_view text) {
    const float width = kUpgradeIcon + labelWidth;
    RectTransform* pic =
        Place(parent, "Icon", {0.5f, 0.5f}, {x - width * 0.5f + kUpgradeIcon * 0.5f, 4.0f},
              {kUpgradeIcon, kUpgradeIcon});
    AddImage(pic, icon)->raycastTarget = false;
    Text* label =
        AddLabel(parent, "Text", {0.5f, 0.5f}, {x + width * 0.5f - labelWidth * 0.5f, 6.0f},
                 {labelWidth, 90.0f}, text, kUpgradeFont, kLight, true);
    label->raycastTarget = false;
    return label;
}

// The card's two start-likes upgrades: "+5" and the price in coins, or "+5" for an advert;
// at the upgrade's end the coin button shows its top instead.
void BuildUpgrades(Transform* card, PersonButtons* buttons) {
    const auto gameData = Resources::Load<GameDataSO>("GameData");
    const std::string step = "+" + std::to_string(gameData->upgrade.AddLikesOneUpgrade());

    RectTransform* coins =
        Place(card, "BuyStartLikesBtn", {0.5f, 0.5f}, {-kUpgradeX, kUpgradeY}, kUpgradeSize);
    AddImage(coins, "upgrade_button", true);
    coins->gameObject()->AddComponent<Button>();
    RectTransform* buy = Place(coins->transform(), "Buy", {0.5f, 0.5f}, {}, kUpgradeSize);
    UpgradePart(buy->transform(), "upgrade_likes", -95.0f, 90.0f, step);
    Text* price = UpgradePart(buy->transform(), "coin", 95.0f, 150.0f, "");
    RectTransform* top = Place(coins->transform(), "Limit", {0.5f, 0.5f}, {}, kUpgradeSize);
    UpgradePart(top->transform(), "upgrade_max", 0.0f, 200.0f,
                ShellText::Get("select_upgrade_max"));
    top->gameObject()->SetActive(false);
    auto* coinBtn = coins->gameObject()->AddComponent<BuyStartLikesBtn>();
    coinBtn->_gameData = gameData;
    coinBtn->_priceTxt = price;
    coinBtn->_buyContent._object = buy->gameObject();
    coinBtn->_limitContent._object = top->gameObject();
    buttons->_buyStartLikesBtn = coinBtn;

    RectTransform* advert =
        Place(card, "AdvBuyStartLikesBtn", {0.5f, 0.5f}, {kUpgradeX, kUpgradeY}, kUpgradeSize);
    AddImage(advert, "shell_button_alt", true);
    advert->gameObject()->AddComponent<Button>();
    UpgradePart(advert->transform(), "upgrade_likes", -70.0f, 90.0f, step);
    RectTransform* video =
        Place(advert->transform(), "Video", {0.5f, 0.5f}, {110.0f, 4.0f}, {84.0f, 84.0f});
    AddImage(video, "sc_video")->raycastTarget = false;
    auto* advertBtn = advert->gameObject()->AddComponent<AdvBuyStartLikesBtn>();
    advertBtn->_gameData = gameData;
    advertBtn->_buyStartLikesBtn = coinBtn;
    advert->gameObject()->AddComponent<RewardedBtn>();
    buttons->_advBuyStartLikesBtn = advertBtn;
}

// Left and right step through the characters, on past the row's ends into the next league;
// up and down move the focus ring over the card's buttons and Back, and Enter presses it.
class SelectKeys : public Component {
  public:
    Ref<ScrollersController> _scrollers;
    Ref<LeagueScrollerItems> _leagues;
    Ref<PlayerScrollerChangeLeague> _changeLeague;
    Ref<RectTransform> _players;

  protected:
    void Awake() override { Navigation::LeaveArrowsTo(this, true); }
    void Update() override {
        const int step = Input::KeyPressed(Key::Right) ? 1 : Input::KeyPressed(Key::Left) ? -1 : 0;
        if (step) StepPerson(step);
    }

  private:
    void StepPerson(int step) {
        ScrollersController* scrollers = _scrollers.Get();
        RectTransform* row = _players.Get();
        if (!scrollers || !row) return;
        PlayerScrollerItem* neighbour = nullptr;
        PlayerScrollerItem* previous = nullptr;
        bool passed = false;
        for (Transform* child : row->transform()->children()) {
            if (!child->gameObject()->activeSelf()) continue;
            auto* item = child->gameObject()->GetComponent<PlayerScrollerItem>();
            if (!item) continue;
            if (passed) {
                neighbour = item;
                break;
            }
            if (item == scrollers->CurPlayer()) {
                passed = true;
                if (step < 0) {
                    neighbour = previous;
                    break;
                }
            }
            previous = item;
        }
        // Another character brings another card: the ring leaves what it was on, and the next
        // Up or Down puts it on the new card's main action.
        if (Navigation::RingShown()) Navigation::Focus(nullptr);
        if (neighbour) {
            neighbour->AssignCurItem();
            return;
        }
        LeagueScrollerItems* leagues = _leagues.Get();
        if (PlayerScrollerChangeLeague* change = _changeLeague.Get(); change && leagues)
            change->ChangeLeague(step > 0 ? leagues->GetNextScrollerItem()
                                          : leagues->GetPrevScrollerItem());
    }
};

// Shows the chat head while one of the bubbles is up.
class TalkingHead : public Component {
  public:
    TalkingHead(CanvasGroup* head, MessagesUI* messages) : _head(head), _messages(messages) {}

  protected:
    void LateUpdate() override {
        CanvasGroup* head = _head.Get();
        const MessagesUI* messages = _messages.Get();
        if (!head || !messages) return;
        const GameObject* like = messages->_like.Get();
        const GameObject* dislike = messages->_dislike.Get();
        const bool talking = (like && like->activeSelf()) || (dislike && dislike->activeSelf());
        head->alpha = talking ? 1.0f : 0.0f;
    }

  private:
    Ref<CanvasGroup> _head;
    Ref<MessagesUI> _messages;
};

// Keeps the run report's view of the screen for this scene; a new scene starts without one.
class SelectReportScope : public Component {
  protected:
    void Awake() override { SelectionReport::Last() = {}; }
    void Start() override {
        if (ScreenRequest::Take("select")) OpenSelectScreen();
    }
    void OnDestroy() override { SelectionReport::Last().open = false; }
};

// Closes the screen: the start screen shows the player's character afresh when it changed.
class SelectScreenRoot : public Component {
  public:
    std::shared_ptr<PersonSO> _playerAtOpen;

    void Close() {
        if (gameObject()->destroyPending()) return;
        Destroy(gameObject());
        const auto player = StateGame::player();
        if (player && player->personData != _playerAtOpen) LoadScene::LoadStartScene(false);
    }
};

GameObject* BuildScreen(Scene& scene) {
    AwakeBatch batch;
    GameObject* root = scene.CreateObject("SelectCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSelectOrder;
    auto* screen = root->AddComponent<SelectScreenRoot>();
    if (const auto player = StateGame::player()) screen->_playerAtOpen = player->personData;

    RectTransform* panel = Place(root->transform(), "Select", {0.5f, 0.5f}, {}, {});
    panel->Stretch();
    RectTransform* back = Place(panel->transform(), "Backdrop", {0.5f, 0.5f}, {}, {});
    back->Stretch();
    AddImage(back, "shell_bg");
    Transform* p = panel->transform();

    AddLabel(p, "Title", {0.5f, 1.0f}, {kTitleX, -110.0f}, {400.0f, 100.0f},
             ShellText::Get("select_title"), 60.0f, kLight, true);
    Button* backBtn = AddButton(p, "BackBtn", {0.0f, 1.0f}, {150.0f, -110.0f}, {240.0f, 120.0f},
                                "shell_button_alt", ShellText::Get("select_back"), 48.0f, false);
    backBtn->onClick.Subscribe([at = Ref<SelectScreenRoot>(screen)] {
        if (SelectScreenRoot* s = at.Get()) s->Close();
    });
    MoneyWidget::Build(p, {1.0f, 1.0f}, {-205.0f, -110.0f});

    // The league row with its arrows and label.
    Carousel leagues = BuildCarousel(p, "LeagueScroll", kLeagueRowTop, kLeagueRowHeight,
                                     kLeagueLogo, kLeagueSpacing);
    leagues.view->movementType = MovementType::Elastic;
    auto* leagueItems = leagues.row->gameObject()->AddComponent<LeagueScrollerItems>();
    RectTransform* left =
        Place(p, "LeftArrow", {0.5f, 1.0f}, {-kArrowX, kLeagueLabelTop}, {kArrowSize, kArrowSize});
    AddImage(left, "select_arrow")->raycastTarget = false;
    left->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    RectTransform* right =
        Place(p, "RightArrow", {0.5f, 1.0f}, {kArrowX, kLeagueLabelTop}, {kArrowSize, kArrowSize});
    AddImage(right, "select_arrow")->raycastTarget = false;
    auto* arrows = panel->gameObject()->AddComponent<ScrollingArrow>();
    arrows->_leftArrow = left->gameObject();
    arrows->_rightArrow = right->gameObject();
    arrows->_scrollerItems = leagueItems;
    RectTransform* pill =
        Place(p, "LeagueLabel", {0.5f, 1.0f}, {0.0f, kLeagueLabelTop}, {620.0f, 96.0f});
    AddImage(pill, "shell_pill", true, Color{1.0f, 1.0f, 1.0f, 0.22f})->raycastTarget = false;
    Text* leagueLabel = AddLabel(pill->transform(), "Text", {0.5f, 0.5f}, {0.0f, 4.0f},
                                 {600.0f, 90.0f}, "", 52.0f, kLight, true);

    // The character row.
    Carousel players =
        BuildCarousel(p, "PersonScroll", kPlayerRowTop, kPlayerRowHeight, kItemWidth, kItemSpacing);
    players.row->gameObject()->AddComponent<PlayerScrollerItems>();
    // A canvas of its own, so the first-visit lesson can raise the row above its backdrop.
    LocalCanvas(players.view->gameObject(), kItemOrder);
    auto* change = players.view->gameObject()->AddComponent<PlayerScrollerChangeLeague>();
    change->_leagueItems = leagueItems;
    change->_scrollView = players.view;
    change->_content = players.row;
    change->_delta = kScreenWidth * 0.5f - kOverScrollReach;

    // The selected character's name and lines.
    Text* name = AddLabel(p, "Name", {0.5f, 1.0f}, {0.0f, kNameTop}, {900.0f, 110.0f}, "", 80.0f,
                          kLight, true);
    name->SetWrap(false);
    RectTransform* lines = Place(p, "Lines", {0.5f, 1.0f}, {0.0f, kLinesTop}, {960.0f, 180.0f});
    LocalCanvas(lines->gameObject(), kBubbleOrder);
    PersonUI* headBox =
        BuildPortrait(lines->transform(), "Head", {0.5f, 0.5f}, {-390.0f, 0.0f}, 170.0f);
    PersonUI::PersonParts headParts = headBox->personsParts();
    Destroy(headBox);
    auto* clone = headBox->gameObject()->AddComponent<PersonClone>(std::move(headParts));
    headBox->gameObject()->AddComponent<Animator>(LineAnimation());
    // The head shows only while it talks; it keeps following the carousel meanwhile.
    auto* headGroup = headBox->gameObject()->AddComponent<CanvasGroup>();
    auto bubble = [&](const char* bubbleName, std::string_view sprite, Color ink) {
        RectTransform* b =
            Place(lines->transform(), bubbleName, {0.5f, 0.5f}, {90.0f, 0.0f}, {760.0f, 190.0f});
        AddImage(b, sprite, true)->raycastTarget = false;
        Text* t = AddLabel(b->transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 160.0f}, "",
                           44.0f, ink, false);
        t->raycastTarget = false;
        return b->gameObject();
    };
    auto* messages = lines->gameObject()->AddComponent<MessagesUI>();
    messages->_like = bubble("Like", "bubble_good", kInk);
    messages->_dislike = bubble("Dislike", "bubble_bad", kInk);
    lines->gameObject()->AddComponent<TalkingHead>(headGroup, messages);

    // The card.
    RectTransform* cardRect =
        Place(p, "Card", {0.5f, 0.0f}, {0.0f, kCardBottom}, {960.0f, kCardHeight});
    AddImage(cardRect, "shell_panel", true);
    LocalCanvas(cardRect->gameObject(), kItemOrder);  // for the first-visit lesson, as the row
    Transform* c = cardRect->transform();
    auto* card = cardRect->gameObject()->AddComponent<PersonButtons>();

    Button* ok = AddButton(c, "OkBtn", {0.5f, 0.5f}, {0.0f, kCardActionY}, kCardActionSize,
                           "shell_button", ShellText::Get("select_ok"), kCardActionFont, false);
    card->_okBtn = ok->gameObject()->AddComponent<OKBtn>();
    ok->onClick.Subscribe([at = Ref<SelectScreenRoot>(screen)] {
        if (SelectScreenRoot* s = at.Get()) s->Close();
    });
    Button* select =
        AddButton(c, "SelectBtn", {0.5f, 0.5f}, {0.0f, kCardActionY}, kCardActionSize,
                  "shell_button", ShellText::Get("select_select"), kCardActionFont, false);
    card->_selectBtn = select->gameObject()->AddComponent<SelectPlayerBtn>();
    // The keys' focus starts on the card's main action (one of these shows at a time), not
    // on Back in the corner.
    ok->navigationDefault = true;
    select->navigationDefault = true;
    BuildUpgrades(c, card);

    Button* buy = PlainButton(c, "BuyBtn", {-215.0f, -20.0f}, "shell_button");
    Text* coinPrice = nullptr;
    PriceTag(buy->transform(), "coin", &coinPrice);
    buy->navigationDefault = true;
    auto* buyBtn = buy->gameObject()->AddComponent<BuyPlayerBtn>();
    buyBtn->_spriteEnable = "shell_button";
    buyBtn->_spriteDisable = "select_button_off";
    card->_buyBtn = buyBtn;

    Button* adv = PlainButton(c, "AdvBtn", {215.0f, -20.0f}, "shell_button_alt");
    Text* advPrice = nullptr;
    PriceTag(adv->transform(), "sc_video", &advPrice);
    auto* advBtn = adv->gameObject()->AddComponent<AdvPlayerBtn>();
    advBtn->_price = advPrice;
    adv->gameObject()->AddComponent<RewardedBtn>();
    card->_advBtn = advBtn;
    // The caption belongs to the purchase: it shows and hides with the coin button, centred
    // over both.
    Text* unlockCaption =
        AddLabel(buy->transform(), "UnlockCaption", {0.5f, 0.5f}, {215.0f, 150.0f}, {900.0f, 70.0f},
                 ShellText::Get("select_unlock"), 44.0f, kSoftInk, true);
    unlockCaption->raycastTarget = false;

    RectTransform* locked = Place(c, "NotUnlocked", {0.5f, 0.5f}, {}, {900.0f, 300.0f});
    RectTransform* lock =
        Place(locked->transform(), "Lock", {0.5f, 0.5f}, {-330.0f, 0.0f}, {150.0f, 150.0f});
    AddImage(lock, "select_lock")->raycastTarget = false;
    AddLabel(locked->transform(), "Text", {0.5f, 0.5f}, {90.0f, 0.0f}, {640.0f, 260.0f},
             ShellText::Get("select_locked"), 46.0f, kInk, true);
    card->_notUnlockedPanel = locked->gameObject()->AddComponent<NotUnlockedPanel>();

    // The controller and the carousels' owner share the screen's object.
    auto* scrollers = panel->gameObject()->AddComponent<ScrollersController>();
    scrollers->_leagueItemTemplate = BuildLeagueItem;
    scrollers->_playerItemTemplate = BuildPlayerItem;
    scrollers->_spawnTransformLeague = leagues.row;
    scrollers->_spawnTransformPlayers = players.row;
    scrollers->_leagueScrollView = leagues.view;
    scrollers->_playerScrollView = players.view;
    clone->_scrollersController = scrollers;
    auto* controller = panel->gameObject()->AddComponent<SelectPlayerController>();
    controller->_leagueDescription = leagueLabel;
    auto* description = panel->gameObject()->AddComponent<PersonDescription>();
    description->_name = name;
    controller->_personDescription = description;
    controller->_personButtons = card;
    controller->_messages = messages;

    auto* keys = panel->gameObject()->AddComponent<SelectKeys>();
    keys->_scrollers = scrollers;
    keys->_leagues = leagueItems;
    keys->_changeLeague = change;
    keys->_players = players.row;
    root->AddComponent<FirstVisitLesson>()->_rule =
        Resources::Load<TutorialLessons>("tutorial/Lessons")->selectRule;
    batch.End();
    return root;
}

}  // namespace

void OpenSelectScreen() {
    Engine* engine = Engine::Current();
    if (!engine || !engine->activeScene() || SelectScreenOpen()) return;
    OpenScreen() = BuildScreen(*engine->activeScene());
}

bool SelectScreenOpen() {
    const GameObject* open = OpenScreen().Get();
    return open && !open->destroyPending();
}

bool CloseSelectScreen() {
    GameObject* open = OpenScreen().Get();
    if (!open || open->destroyPending()) return false;
    if (auto* screen = open->GetComponent<SelectScreenRoot>()) screen->Close();
    return true;
}

void BuildSelectScreen(Scene& scene, Transform* screenRoot) {
    scene.CreateObject("SelectScreen")->AddComponent<SelectReportScope>();
    RectTransform* entry =
        Place(screenRoot, "SelectBtn", {0.0f, 1.0f}, kEntryPosition, {kEntrySize, kEntrySize});
    AddImage(entry, "select_button");
    entry->gameObject()->AddComponent<Button>()->onClick.Subscribe([] { OpenSelectScreen(); });
}

}  // namespace bw
