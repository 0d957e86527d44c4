// The result scene (build index 3): the result show in the upper half, then the result panel
// (win, league win or loss with the reward) and the claim buttons in the lower half, which pay
// the reward as a coin shower into the wallet's display and return to the start scene.
#include "economy/MoneyWidget.h"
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

// Decides the round on the scene's first frame (it is the scene's first object, so every other
// first frame reads the decision), then opens the panel and the buttons when the show is over.
class ResultFlow : public Component {
  public:
    void Bind(ResultGameUI* panel, RewardBtnsUI* buttons) {
        panel_ = panel;
        buttons_ = buttons;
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
    }

  private:
    Ref<ResultGameUI> panel_;
    Ref<RewardBtnsUI> buttons_;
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
    Ref<RewardBtnsUI> owner(buttons);
    flowObject->AddComponent<ReturnByEscape>()->OnEscape.Subscribe([owner] {
        if (RewardBtnsUI* b = owner.Get()) b->ClaimAtOnce();
    });
    x3->gameObject()->AddComponent<RewardedBtn>();

    // The wallet the coins fly to, in the top corner.
    MoneyWidget::Build(root, {1.0f, 1.0f}, {-205.0f, -100.0f});

    flow->Bind(card->gameObject()->GetComponent<ResultGameUI>(), buttons);

    AddBannerToScreen(scene);
    BuildTransitionScreen(scene);
}

}  // namespace bw
