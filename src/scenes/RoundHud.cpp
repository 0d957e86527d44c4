// The round's screen furniture: the scoreboard strip with both portraits, their gauges and the
// target; the slow-motion overlay with its hint; the second-chance panel.
#include <string>

#include "avatar/PauseController.h"
#include "avatar/SecondChance.h"
#include "characters/PersonSO.h"
#include "effects/MotionPreference.h"
#include "effects/VFXController.h"
#include "effects/Warning.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/Portraits.h"
#include "scenes/RoundHud.h"
#include "scoring/ScoreController.h"
#include "scoring/ScoreGUI.h"
#include "selection/PersonUI.h"
#include "shell/ReturnByEscape.h"
#include "shell/ShellData.h"
#include "shell/ShellUi.h"
#include "shell/ads/RewardedBtn.h"
#include "tutorial/TutorialRound.h"

namespace bw {

namespace {

using shell_ui::AddImage;
using shell_ui::AddLabel;
using shell_ui::Place;

constexpr Color kHudInk = Color::Hex(0x23324f);
// The names' row on the scoreboard card (its edge at 18 of 1080): from this far in from the
// screen's edge to this far short of the middle, where the target's caption stands.
constexpr float kNameOuter = 58.0f;
// The limits mirror each other: the player's name may run from 58 to 540 − 110 = 430, the
// opponent's from 650 to 1080 − 58 = 1022.
constexpr float kNameInner = 110.0f;
// The score warning over the opponent's portrait (540 + 410 across, as the portrait stands).
constexpr Vec2 kWarningAt{950.0f, -128.0f};
constexpr Vec2 kWarningRing{240.0f, 240.0f};
constexpr Vec2 kWarningBadgeAt{-78.0f, 74.0f};
constexpr Vec2 kWarningBadge{64.0f, 64.0f};

// `order` sets how the canvases overlap: pause overlay 5, scoreboard 10, boost indicator 20,
// second-chance panel 30.
Canvas* AddCanvas(Scene& scene, const char* name, int order) {
    GameObject* root = scene.CreateObject(name);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    return canvas;
}

RectTransform* Stretched(Transform* parent, std::string name) {
    RectTransform* rect = Place(parent, std::move(name), {0.5f, 0.5f}, {}, {});
    rect->Stretch();
    return rect;
}

// A gentle pop each time the gauge shows a new value.
std::shared_ptr<const AnimatorController> GaugePulse() {
    // Built on the first call, then shared by both gauges. The empty track paths mean the object
    // that carries the Animator, so that must be the gauge itself.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
        idle->AddTrack("", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}});
        idle->AddTrack("", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}});
        // The bar swells more in height than in width: at 0.1 s a 200 × 64 gauge measures 212 ×
        // 78. Both curves end at 1, so the return to Idle makes no jump.
        auto play = std::make_shared<AnimationClip>("Play", 0.3f);
        play->AddTrack("", AnimatedProperty::LocalScaleX,
                       {{0.0f, 1.0f}, {0.1f, 1.06f}, {0.3f, 1.0f}});
        play->AddTrack("", AnimatedProperty::LocalScaleY,
                       {{0.0f, 1.0f}, {0.1f, 1.22f}, {0.3f, 1.0f}});
        auto c = std::make_shared<AnimatorController>("Gauge");
        c->AddTrigger("Play");
        c->AddState("Idle", idle);
        c->AddState("Play", play);
        // A value that arrives during the pop restarts it, because Play may lead to itself.
        c->AddAnyStateTransition("Play").If("Play").CanTransitionToSelf(true);
        c->AddTransition("Play", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// One side of the scoreboard. `sign` is −1 on the player's (left) side, +1 on the opponent's.
ScoreGUI* BuildSide(Transform* strip, float sign, bool opponent) {
    const char* side = opponent ? "Opponent" : "Player";
    // Centres at 130 and 950. kWarningAt repeats the 950, so the opponent's portrait and its
    // warning must move together. `sign` and `opponent` have to name the same side.
    const float portraitX = 540.0f + sign * 410.0f;
    PersonUI* portrait = BuildPortrait(strip, std::string(side) + "Portrait", {0.0f, 1.0f},
                                       {portraitX, -128.0f}, 196.0f);
    portrait->gameObject()->AddComponent<Animator>(PortraitReactions());
    portrait->gameObject()->AddComponent<MatchPortrait>(opponent);

    // The gauge runs from the portrait towards the target in the middle.
    const float gaugeX = 540.0f + sign * 200.0f;
    // Centres at 340 and 740 give spans of 240–440 and 640–840. The target's badge fills 455–625,
    // which leaves a gap of 15 on either side.
    RectTransform* gauge =
        Place(strip, std::string(side) + "Gauge", {0.0f, 1.0f}, {gaugeX, -128.0f}, {200.0f, 64.0f});
    AddImage(gauge, "hud_gauge_back", true)->raycastTarget = false;
    RectTransform* area = Stretched(gauge->transform(), "FillArea");
    RectTransform* fill = Stretched(area->transform(), "Fill");
    Image* fillImage =
        AddImage(fill, opponent ? "hud_gauge_fill_opponent" : "hud_gauge_fill_player", true);
    fillImage->raycastTarget = false;
    auto* slider = gauge->gameObject()->AddComponent<Slider>();
    slider->SetFillImage(fillImage);
    slider->SetInteractable(false);
    // Mirrors the fill, so the opponent's bar also grows from its portrait towards the target.
    if (opponent) slider->SetDirection(Slider::Direction::RightToLeft);
    // A child of the gauge, so the number swells with the pop; added after the fill, so it draws
    // over it.
    Text* value = AddLabel(gauge->transform(), "Value", {0.5f, 0.5f}, {0.0f, 2.0f}, {200.0f, 60.0f},
                           "0", 46.0f, Color::White(), true);
    value->raycastTarget = false;
    gauge->gameObject()->AddComponent<Animator>(GaugePulse());

    // The name under the portrait, kept the same margin from the card's edge on both sides.
    Text* name = AddLabel(strip, std::string(side) + "Name", {0.0f, 1.0f}, {portraitX, -262.0f},
                          {300.0f, 50.0f}, "", 32.0f, kHudInk, true);
    name->SetWrap(false);
    name->raycastTarget = false;
    // A name 290 wide and centred at 130 would begin at −15, off the screen, so KeepWithin is
    // given the limits of its side.
    auto* label = portrait->gameObject()->AddComponent<PortraitName>(portrait, name, 290.0f, 32.0f);
    if (opponent)
        label->KeepWithin(540.0f + kNameInner, 1080.0f - kNameOuter);
    else
        label->KeepWithin(kNameOuter, 540.0f - kNameInner);

    return gauge->gameObject()->AddComponent<ScoreGUI>(value, slider);
}

}  // namespace

// Both sides and the target's label must exist before the score controller, which takes them in
// its constructor. The optional decorations come last and need the two gauges.
void BuildScoreboard(Scene& scene, bool tutorial) {
    Canvas* canvas = AddCanvas(scene, "Scoreboard", 10);
    Transform* root = canvas->transform();
    // A height of 330 with the centre 165 down puts the upper edge on the screen's edge. The
    // strip's children anchor to its top left corner, so for them x = 540 is the middle and y runs
    // negative downwards.
    RectTransform* strip = Place(root, "Strip", {0.5f, 1.0f}, {0.0f, -165.0f}, {1080.0f, 330.0f});
    AddImage(strip, "hud_top")->raycastTarget = false;
    Transform* s = strip->transform();

    ScoreGUI* player = BuildSide(s, -1.0f, false);
    ScoreGUI* opponent = BuildSide(s, 1.0f, true);

    RectTransform* badge = Place(s, "Target", {0.0f, 1.0f}, {540.0f, -118.0f}, {170.0f, 170.0f});
    AddImage(badge, "hud_target")->raycastTarget = false;
    Text* target = AddLabel(badge->transform(), "Value", {0.5f, 0.5f}, {0.0f, 4.0f},
                            {120.0f, 80.0f}, "", 58.0f, kHudInk, true);
    target->raycastTarget = false;
    Text* caption = AddLabel(s, "TargetCaption", {0.0f, 1.0f}, {540.0f, -228.0f}, {200.0f, 44.0f},
                             ShellText::Get("round_goal"), 30.0f, kHudInk, true);
    caption->raycastTarget = false;

    GameObject* scores = scene.CreateObject("ScoreController");
    if (tutorial)
        scores->AddComponent<TutorialScoreController>(target, player, opponent);
    else
        scores->AddComponent<ScoreController>(target, player, opponent);
    // With decorations off, neither the VFXController nor the warning is created. Anything the
    // round cannot do without has to be built above this return.
    if (!DecorationSwitch::On()) return;
    // Likes and dislikes fly to the gauges of their side.
    scene.CreateObject("VFXController")
        ->AddComponent<VFXController>(RectTransform::Of(player->gameObject()),
                                      RectTransform::Of(opponent->gameObject()));
    // The opponent's portrait glows and a badge pulses once they near the target.
    RectTransform* warning = Place(s, "OpponentWarning", {0.0f, 1.0f}, kWarningAt, kWarningRing);
    AddImage(Place(warning->transform(), "Ring", {0.5f, 0.5f}, {}, kWarningRing),
             "decor_warning_ring")
        ->raycastTarget = false;
    AddImage(Place(warning->transform(), "Badge", {0.5f, 0.5f}, kWarningBadgeAt, kWarningBadge),
             "decor_warning_badge")
        ->raycastTarget = false;
    auto* pulse = warning->gameObject()->AddComponent<Warning>();
    pulse->duration = 0.6f;
    pulse->scale = 1.15f;
}

// The shade and the hint start at alpha 0 and the controller starts disabled, so building the
// overlay changes nothing on screen. Order 5 keeps it under the scoreboard, which the shade
// therefore does not darken.
void BuildPauseOverlay(Scene& scene) {
    Canvas* canvas = AddCanvas(scene, "PauseOverlay", 5);
    RectTransform* overlay = Stretched(canvas->transform(), "Overlay");
    Image* shade = AddImage(overlay, "", false, Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The shade covers the whole screen even while transparent; as a raycast target it would take
    // presses meant for what lies beneath.
    shade->raycastTarget = false;
    // Without a touch screen the player holds the mouse button or a key, and the hint says so.
    const bool touch = Device::HasTouchScreen();
    Text* hint =
        AddLabel(overlay->transform(), "Hint", {0.5f, 0.5f}, {0.0f, -120.0f}, {900.0f, 520.0f},
                 ShellText::Get(touch ? "pause_hint" : "pause_hint_desktop"), 64.0f,
                 Color{1.0f, 1.0f, 1.0f, 0.0f}, true);
    auto sheet = std::make_shared<TextSpriteSheet>();
    // Order matters: sprite tags name pictures by index, so "<sprite=0>" is the finger or the
    // mouse and "<sprite=1>" the clock in both versions.
    sheet->names = {touch ? "hud_finger" : "hud_mouse", "hud_clock"};
    hint->SetSpriteSheet(std::move(sheet));
    hint->raycastTarget = false;
    overlay->gameObject()->AddComponent<PauseController>()->SetEnabled(false);
    scene.CreateObject("FirstTouch")->AddComponent<FirstTouch>();
}

namespace {

// A track that switches an object on for [from, to) seconds of a clip.
void Window(AnimationClip& clip, std::string path, float from, float to) {
    // Holding the value until a millisecond before each switch makes a step instead of a long
    // slope between keys. For 1.35 to 2.35 the keys are 0 at 1.349, 1 at 1.35, 1 at 2.349 and 0 at
    // 2.35.
    constexpr float e = 0.001f;
    clip.AddTrack(std::move(path), AnimatedProperty::Active,
                  {{0.0f, 0.0f}, {from - e, 0.0f}, {from, 1.0f}, {to - e, 1.0f}, {to, 0.0f}});
}

std::shared_ptr<const AnimatorController> SecondChanceAnimation() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // The card pops in before the offer's time starts to count, so the Open clip lasts 0.35 +
        // 5 = 5.35 s.
        constexpr float kIntro = 0.35f;
        auto hidden = std::make_shared<AnimationClip>("Hidden", 0.1f);
        auto open = std::make_shared<AnimationClip>("Open", kIntro + kSecondChanceSeconds);
        open->AddTrack("Card", AnimatedProperty::LocalScaleX,
                       {{0.0f, 0.6f}, {0.22f, 1.05f}, {kIntro, 1.0f}});
        open->AddTrack("Card", AnimatedProperty::LocalScaleY,
                       {{0.0f, 0.6f}, {0.22f, 1.05f}, {kIntro, 1.0f}});
        // Ends at the same 0.7 that BuildSecondChancePanel gives the backdrop's colour; change the
        // two together.
        open->AddTrack("Backdrop", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {kIntro, 0.7f}});
        // Full through the intro, then a straight drain: at 0.35 + 2.5 = 2.85 s the bar is half
        // empty.
        open->AddTrack("Card/Timer/Fill", AnimatedProperty::FillAmount,
                       {{0.0f, 1.0f}, {kIntro, 1.0f}, {kIntro + kSecondChanceSeconds, 0.0f}});
        for (int n = 1; n <= static_cast<int>(kSecondChanceSeconds); ++n) {
            // Counts back from the clip's end: 4 starts at 0.35 + 5 − 4 = 1.35 s, and 1 starts at
            // 4.35 s, so its second ends together with the bar.
            const float from = kIntro + kSecondChanceSeconds - static_cast<float>(n);
            Window(*open, "Card/Countdown/" + std::to_string(n), n == 5 ? 0.0f : from, from + 1.0f);
        }
        auto closed = std::make_shared<AnimationClip>("Closed", 0.2f);
        closed->AddTrack("Card", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {0.2f, 0.7f}});
        closed->AddTrack("Card", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}, {0.2f, 0.7f}});
        // Has no tracks: the state is there to carry SMBSecondChance, and a panel closed by the
        // "Close" trigger does not pass through it.
        auto runOut = std::make_shared<AnimationClip>("RunOut", 0.2f);

        auto c = std::make_shared<AnimatorController>("SecondChance");
        c->AddTrigger("Open");
        c->AddTrigger("Close");
        c->AddState("Hidden", hidden);
        c->AddState("Open", open);
        c->AddState("RunOut", runOut).AddBehaviour<SMBSecondChance>();
        c->AddState("Closed", closed);
        c->AddTransition("Hidden", "Open").If("Open");
        c->AddTransition("Open", "Closed").If("Close");
        // Taken once the clip has played to its end without a "Close". No transition leaves RunOut
        // or Closed, so the panel's Animator plays the offer once and a later "Open" changes
        // nothing.
        c->AddTransition("Open", "RunOut").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

}  // namespace

// The object names here are paths in SecondChanceAnimation, looked up from the panel that carries
// the Animator: "Backdrop", "Card/Timer/Fill", "Card/Countdown/3". Rename or move one of them and
// its track no longer finds it.
void BuildSecondChancePanel(Scene& scene) {
    Canvas* canvas = AddCanvas(scene, "SecondChanceCanvas", 30);
    RectTransform* panel = Stretched(canvas->transform(), "SecondChance");

    RectTransform* backdrop = Stretched(panel->transform(), "Backdrop");
    // Unlike the heart or the timer it stays a raycast target, so presses beside the card stop
    // here and do not reach the canvases below.
    AddImage(backdrop, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});

    RectTransform* card =
        Place(panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1180.0f});
    AddImage(card, "sc_panel", true);
    Transform* c = card->transform();
    AddLabel(c, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {820.0f, 110.0f},
             ShellText::Get("second_chance_title"), 84.0f, shell_ui::kInk, true);
    RectTransform* heart = Place(c, "Heart", {0.5f, 1.0f}, {0.0f, -330.0f}, {300.0f, 300.0f});
    AddImage(heart, "sc_heart")->raycastTarget = false;
    AddLabel(c, "Body", {0.5f, 1.0f}, {0.0f, -570.0f}, {780.0f, 170.0f},
             ShellText::Get("second_chance_body"), 46.0f, shell_ui::kSoftInk);

    // The offer's countdown: a draining bar and the seconds left, both driven by the panel's
    // animation so they run out together with it.
    RectTransform* timer = Place(c, "Timer", {0.5f, 1.0f}, {0.0f, -700.0f}, {600.0f, 48.0f});
    AddImage(timer, "sc_timer_back", true)->raycastTarget = false;
    RectTransform* timerFill = Stretched(timer->transform(), "Fill");
    Image* fill = AddImage(timerFill, "sc_timer_fill");
    // The clip's FillAmount track needs this mode. With the origin on the left, the bar's right
    // end moves in as time passes.
    fill->type = ImageMode::Filled;
    fill->fillOrigin = FillOrigin::Left;
    fill->raycastTarget = false;
    RectTransform* countdown =
        Place(c, "Countdown", {0.5f, 1.0f}, {0.0f, -775.0f}, {200.0f, 100.0f});
    // The same bound as the loop that writes the countdown's tracks, so digits and tracks match by
    // name. The digits share one spot and start inactive.
    for (int n = 1; n <= static_cast<int>(kSecondChanceSeconds); ++n) {
        Text* digit = AddLabel(countdown->transform(), std::to_string(n), {0.5f, 0.5f}, {},
                               {200.0f, 100.0f}, std::to_string(n), 80.0f, shell_ui::kInk, true);
        digit->gameObject()->SetActive(false);
    }

    Button* watch =
        shell_ui::AddButton(c, "WatchBtn", {0.5f, 0.0f}, {0.0f, 260.0f}, {720.0f, 190.0f},
                            "shell_button", ShellText::Get("second_chance_watch"), 72.0f, true);
    RectTransform* icon =
        Place(watch->transform(), "Icon", {0.0f, 0.5f}, {90.0f, 4.0f}, {96.0f, 96.0f});
    AddImage(icon, "sc_video")->raycastTarget = false;
    // The label makes room for the icon.
    if (auto* label = watch->gameObject()->GetComponentInChildren<Text>())
        label->rectTransform()->SetAnchoredPosition({50.0f, 6.0f});
    watch->gameObject()->AddComponent<RewardedBtn>();

    auto* secondChance = panel->gameObject()->AddComponent<SecondChance>();
    Button* skip =
        shell_ui::AddButton(c, "SkipBtn", {0.5f, 0.0f}, {0.0f, 95.0f}, {520.0f, 130.0f},
                            "shell_button_alt", ShellText::Get("second_chance_skip"), 52.0f, false);
    // The callbacks outlive this function, so they hold a Ref and test Get() on each call, in case
    // the panel is gone by then.
    Ref<SecondChance> owner(secondChance);
    skip->onClick.Subscribe([owner] {
        if (SecondChance* sc = owner.Get()) sc->OnBtnSkip();
    });
    // Back on the open panel is the skip.
    card->gameObject()->AddComponent<ReturnByEscape>()->OnEscape.Subscribe([owner] {
        // Escape can come while the panel is hidden or already answered, hence the isOpen() test.
        if (SecondChance* sc = owner.Get(); sc && sc->isOpen()) sc->OnBtnSkip();
    });

    auto* animator = panel->gameObject()->AddComponent<Animator>(SecondChanceAnimation());
    // The countdown is in real seconds: on scaled time it would stretch in slow motion and stand
    // still if time were stopped.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
}

}  // namespace bw
