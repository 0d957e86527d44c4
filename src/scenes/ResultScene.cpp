// The result scene (build index 3): the result show in the upper half, then the result panel
// (win, league win or loss with the reward) and the claim buttons in the lower half, which pay
// the reward as a coin shower into the wallet's display and return to the start scene.
#include "economy/MoneyWidget.h"
#include "effects/AnimationBackground.h"
#include "effects/Backdrops.h"
#include "effects/Decorations.h"
#include "effects/MotionPreference.h"
#include "outcome/Coins.h"
#include "outcome/ResultUI.h"
#include "outcome/SessionResult.h"
#include "outcome/Stretching.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CoinTemplate.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/ReturnByEscape.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/ads/AdScenery.h"
#include "shell/ads/RewardedBtn.h"

namespace bw {

namespace {

// Without a show to wait for, the panel follows after this long.
constexpr float kPanelDelaySeconds = 1.0f;

// The decorations: the beams' slow turn, the stars by the verdict, the claims' pulse.
constexpr float kBeamsTurnSeconds = 24.0f;
constexpr int kVerdictStars = 3;  // on each side of the heading
constexpr float kStarSize = 58.0f;
constexpr float kStarsInner = 330.0f;  // the nearest star's distance from the card's middle
constexpr float kStarsStep = 62.0f;
constexpr float kStarsDelay = 0.12f;
constexpr float kCoinBob = 8.0f;
constexpr float kCoinBobSeconds = 0.9f;

// Decides the round on the scene's first frame (it is the scene's first object, so every other
// first frame reads the decision), then opens the panel and the buttons when the show is over.
class ResultFlow : public Component {
  public:
    void Bind(ResultGameUI* panel, RewardBtnsUI* buttons, AnimationBackgroundController* backdrop) {
        panel_ = panel;
        buttons_ = buttons;
        backdrop_ = backdrop;
    }

  protected:
    void Start() override {
        SessionResult::DetermineResult();
        hasShow_ = FindObjectOfType<StretchingController>() != nullptr;
    }
    void Update() override {
        if (shown_) return;
        waited_ += Time::deltaTime();
        if (hasShow_ ? !StretchingController::Finished() : waited_ < kPanelDelaySeconds) return;
        shown_ = true;
        if (ResultGameUI* p = panel_.Get()) p->Show();
        if (RewardBtnsUI* b = buttons_.Get()) b->Show();
        // The pictures behind the verdict come out from under their veil.
        if (AnimationBackgroundController* d = backdrop_.Get()) d->Show();
    }

  private:
    Ref<ResultGameUI> panel_;
    Ref<RewardBtnsUI> buttons_;
    Ref<AnimationBackgroundController> backdrop_;
    bool hasShow_ = false;
    bool shown_ = false;
    float waited_ = 0.0f;
};

GameObject* AddPanel(Transform* card, const char* name, std::string_view heading,
                     std::string_view body, Color color) {
    using namespace shell_ui;
    RectTransform* panel = Place(card, name, {0.5f, 1.0f}, {0.0f, -130.0f}, {860.0f, 220.0f});
    AddLabel(panel->transform(), "Heading", {0.5f, 1.0f}, {0.0f, -55.0f}, {860.0f, 110.0f}, heading,
             96.0f, color, true);
    AddLabel(panel->transform(), "Body", {0.5f, 1.0f}, {0.0f, -160.0f}, {820.0f, 80.0f}, body,
             44.0f, kSoftInk);
    return panel->gameObject();
}

// Stars on both sides of a winning verdict's heading, lit one by one in their palette colours.
void AddVerdictStars(GameObject* panel) {
    if (!DecorationSwitch::On()) return;
    using namespace shell_ui;
    RectTransform* stars =
        Place(panel->transform(), "Stars", {0.5f, 1.0f}, {0.0f, -55.0f}, {860.0f, 110.0f});
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < kVerdictStars; ++i) {
            const float x =
                static_cast<float>(side) * (kStarsInner + kStarsStep * static_cast<float>(i));
            const float y = (i % 2 == 0) ? 10.0f : -14.0f;
            const float size = kStarSize * (1.0f - 0.14f * static_cast<float>(i));
            RectTransform* star = Place(stars->transform(), "Star" + std::to_string(side * (i + 1)),
                                        {0.5f, 0.5f}, {x, y}, {size, size});
            AddImage(star, "decor_star")->raycastTarget = false;
        }
    stars->gameObject()->AddComponent<ImagesShower>()->_delaySecond = kStarsDelay;
}

Button* AddClaim(Transform* root, const char* name, float y, Vec2 size, const char* sprite,
                 std::string_view label, float font, bool primary) {
    Button* button = shell_ui::AddButton(root, name, {0.5f, 0.0f}, {0.0f, y}, size, sprite, label,
                                         font, primary);
    button->gameObject()->AddComponent<Coins>();
    return button;
}

}  // namespace

void BuildResultScene(Scene& scene) {
    using namespace shell_ui;
    RegisterCoinTemplate();

    GameObject* flowObject = scene.CreateObject("ResultFlow");
    auto* flow = flowObject->AddComponent<ResultFlow>();

    Canvas* canvas = BuildScreen(scene, "Canvas");
    Transform* root = canvas->transform();
    AnimationBackgroundController* backdrop = BuildResultBackdrop(root);

    // The upper half: both portraits and their bars replaying the round.
    BuildResultShow(root);

    // The lower half: the verdict and the reward.
    RectTransform* beams = Place(root, "Beams", {0.5f, 0.0f}, {0.0f, 720.0f}, {1100.0f, 1100.0f});
    AddImage(beams, "beams")->raycastTarget = false;
    RectTransform* card = Place(root, "ResultCard", {0.5f, 0.0f}, {0.0f, 720.0f}, {920.0f, 420.0f});
    AddImage(card, "shell_panel", true);
    Transform* c = card->transform();
    ResultGameUI::Parts parts;
    parts.beams = beams->gameObject();
    parts.win = AddPanel(c, "Win", ShellText::Get("result_win"), ShellText::Get("result_win_body"),
                         Color::Hex(0x2e9d5b));
    parts.winLeague = AddPanel(c, "WinLeague", ShellText::Get("result_win_league"),
                               ShellText::Get("result_win_league_body"), Color::Hex(0xe08a00));
    AddVerdictStars(parts.win);
    AddVerdictStars(parts.winLeague);
    parts.lose = AddPanel(c, "Lose", ShellText::Get("result_lose"),
                          ShellText::Get("result_lose_body"), Color::Hex(0xd6455d));
    RectTransform* reward = Place(c, "Reward", {0.5f, 0.0f}, {0.0f, 95.0f}, {420.0f, 120.0f});
    AddImage(reward, "shell_pill", true, kInk)->raycastTarget = false;
    RectTransform* coin =
        Place(reward->transform(), "Coin", {0.0f, 0.5f}, {64.0f, 0.0f}, {96.0f, 96.0f});
    AddImage(coin, "coin")->raycastTarget = false;
    AddLabel(reward->transform(), "Value", {0.0f, 0.5f}, {250.0f, 4.0f}, {280.0f, 100.0f}, "0",
             66.0f, kLight, true);
    parts.reward = reward->gameObject();
    card->gameObject()->AddComponent<ResultGameUI>(parts);

    // The claims: the advert's threefold one first, the plain one a little later; after a loss
    // only the loss claim.
    auto* buttons = root->gameObject()->AddComponent<RewardBtnsUI>();
    Button* x3 = AddClaim(root, "RewardX3Btn", 430.0f, {760.0f, 190.0f}, "shell_button",
                          ShellText::Get("result_claim_x3"), 68.0f, false);
    RectTransform* icon =
        Place(x3->transform(), "Icon", {0.0f, 0.5f}, {90.0f, 4.0f}, {96.0f, 96.0f});
    AddImage(icon, "sc_video")->raycastTarget = false;
    if (auto* label = x3->gameObject()->GetComponentInChildren<Text>())
        label->rectTransform()->SetAnchoredPosition({50.0f, 6.0f});
    Button* x1 = AddClaim(root, "RewardBtn", 250.0f, {560.0f, 130.0f}, "shell_button_alt",
                          ShellText::Get("result_claim"), 54.0f, true);
    Button* fail = AddClaim(root, "FailBtn", 400.0f, {680.0f, 170.0f}, "shell_button",
                            ShellText::Get("result_claim_lose"), 64.0f, true);
    buttons->SetButtons(x3, x1, fail);
    if (DecorationSwitch::On()) {
        beams->gameObject()->AddComponent<Rotate>()->_duration = kBeamsTurnSeconds;
        // The advert's claim breathes and its video icon nods, to draw the eye; the loss
        // claim only pops in.
        auto* pulse = x3->gameObject()->AddComponent<ButtonCurveAnimation>();
        pulse->_startScale = 0.85f;
        pulse->_duration = 0.4f;
        pulse->_animCurve = {{0.0f, 1.0f}, {0.7f, 1.05f}, {1.4f, 1.0f}};
        pulse->_curveTime = 1.4f;
        icon->transform()->SetLocalEulerAngles({0.0f, 0.0f, -6.0f});
        auto* nod = icon->gameObject()->AddComponent<Wiggle>();
        nod->_angel = 12.0f;
        nod->_duration = 0.6f;
        // The reward's coin bobs gently over its amount.
        auto* bob = coin->gameObject()->AddComponent<MoveImage>();
        bob->_offsetY = kCoinBob;
        bob->_durationY = kCoinBobSeconds;
        auto* pop = fail->gameObject()->AddComponent<Scaler>();
        pop->_startScale = 0.85f;
        pop->_duration = 0.35f;
    }
    Ref<RewardBtnsUI> owner(buttons);
    flowObject->AddComponent<ReturnByEscape>()->OnEscape.Subscribe([owner] {
        if (RewardBtnsUI* b = owner.Get()) b->ClaimAtOnce();
    });
    x3->gameObject()->AddComponent<RewardedBtn>();

    // The wallet the coins fly to, in the top corner.
    MoneyWidget::Build(root, {1.0f, 1.0f}, {-205.0f, -100.0f});

    flow->Bind(card->gameObject()->GetComponent<ResultGameUI>(), buttons, backdrop);

    AddBannerToScreen(scene);
    BuildTransitionScreen(scene);
}

}  // namespace bw
