// The result show in the upper part of the result screen: both portraits on their like and
// dislike bars, the count under each, and the finishing moves the portraits play once the bars
// are done. Positions are in reference units from the canvas's foot (1080 × 1920).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "outcome/AnimationFinishSMB.h"
#include "outcome/FatalityController.h"
#include "outcome/Stretching.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Portraits.h"
#include "scenes/Scenes.h"
#include "selection/PersonUI.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {

// Lays out both sides of the show at zero height and zero count, and wires up the two controllers
// that play it. BuildResultShow gives the bars to a StretchingController and the portraits, with
// the list of finishing moves, to a FatalityController; the first one's finished event starts the
// second. A move has two halves that run side by side: a clip on the loser's portrait, and an
// effect object with its own animator that the clip switches on at time zero. Nothing but matching
// names and matching key times ties the halves together, so they have to be edited in pairs.
constexpr float kCanvasMiddleY = 960.0f;  // the show's own origin
constexpr float kSideX = 270.0f;          // each side's distance from the middle
constexpr float kBarsFootY = 1060.0f;
constexpr float kHeightMax = 250.0f;   // the taller like bar
constexpr float kPortraitGap = 16.0f;  // between a like bar's top and its portrait
constexpr float kFinishY = 1330.0f;    // where the portraits act out the end
constexpr float kFinishX = 250.0f;     // a little inwards, so the grown winner's name fits
constexpr float kCountY = 995.0f;
constexpr Vec2 kCountSize{210.0f, 84.0f};
constexpr Vec2 kBaseSize{340.0f, 38.0f};
constexpr float kNameOffset = 44.0f;  // the name's middle above the portrait's top
constexpr float kNameWidth = 340.0f;
constexpr float kNameFont = 54.0f;
// Clips write the head's height as an absolute value, so those that move it start from this one; a
// clip with another starting height would make the head jump when its state is entered.
constexpr float kHeadY = 30.0f;  // the head's rest height in the portrait box

// Each of these names serves as the template's key, the effect root's object name and the last
// part of the "Fatality/..." path in the loser's clip. If they differed, the clip would find no
// effect to switch on.
constexpr const char* kThumbStorm = "ThumbStorm";
constexpr const char* kBlocked = "Blocked";
constexpr const char* kPop = "Pop";

// Turns a height above the canvas's foot into one relative to the show's middle, which the {0.5,
// 0.5} anchors measure from: the bars' foot at 1060 becomes 100, the finish at 1330 becomes 370.
float Local(float y) {
    return y - kCanvasMiddleY;
}

using Clip = std::shared_ptr<AnimationClip>;

// Sets all three faces, not just the wanted one, so that a face left on by the previous state is
// switched off. The values are 1 for shown and 0 for hidden, and a clip should show exactly one.
void Face(AnimationClip& clip, float idle, float joy, float anger) {
    clip.AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, idle}});
    clip.AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, joy}});
    clip.AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, anger}});
}

// Keeps the part white until `from` and then blends it to the target colour, reached at `at`. Both
// are times in seconds within the clip, so `at` must not lie past the clip's length.
void Tint(AnimationClip& clip, const std::string& path, float from, float at, Color to) {
    clip.AddColorTrack(path, {{0.0f, Color::White()}, {from, Color::White()}, {at, to}});
}

// The finishing portraits' machine: idle, then cheering or sulking once the show hands out the
// sides, then the move: the loser's state is the move's own, the winner's a bigger cheer.
std::shared_ptr<const AnimatorController> FinishController(const std::string& name,
                                                           Clip loserMove) {
    // The looping clips end on the pose they began with, so a repeat shows no jump: here the head
    // goes from 30 to 35 and is back at 30 after 2.4 seconds.
    auto idle = std::make_shared<AnimationClip>("Idle", 2.4f, true);
    Face(*idle, 1, 0, 0);
    idle->AddTrack("Head", AnimatedProperty::LocalPositionY,
                   {{0.0f, kHeadY}, {1.2f, kHeadY + 5.0f}, {2.4f, kHeadY}});

    auto winner = std::make_shared<AnimationClip>("Winner", 0.8f, true);
    Face(*winner, 0, 1, 0);
    winner->AddTrack("Head", AnimatedProperty::LocalPositionY,
                     {{0.0f, kHeadY}, {0.2f, kHeadY + 22.0f}, {0.4f, kHeadY}});
    // A single level key, so the head stands straight while it hops, whatever tilt it had before.
    winner->AddTrack("Head", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}});

    auto loser = std::make_shared<AnimationClip>("Loser", 1.2f, true);
    Face(*loser, 0, 0, 1);
    loser->AddTrack("Head", AnimatedProperty::LocalPositionY,
                    {{0.0f, kHeadY}, {0.6f, kHeadY - 8.0f}, {1.2f, kHeadY}});
    loser->AddTrack("Head", AnimatedProperty::LocalRotationZ,
                    {{0.0f, -4.0f}, {0.6f, 4.0f}, {1.2f, -4.0f}});

    // A faster and higher hop than the plain cheer: 40 units within 0.15 seconds against 22 within
    // 0.2. Both tracks are back at their starting values by 0.3, leaving the second half of each
    // loop as a pause.
    auto gloat = std::make_shared<AnimationClip>("WinnerFatality", 0.6f, true);
    Face(*gloat, 0, 1, 0);
    gloat->AddTrack("Head", AnimatedProperty::LocalPositionY,
                    {{0.0f, kHeadY}, {0.15f, kHeadY + 40.0f}, {0.3f, kHeadY}});
    gloat->AddTrack("Head", AnimatedProperty::LocalRotationZ,
                    {{0.0f, -8.0f}, {0.15f, 8.0f}, {0.3f, -8.0f}, {0.6f, -8.0f}});

    // The machine runs one way, with no transition back to Idle. Fatality only leads on from
    // Winner or Loser, so a portrait must be given its side before the flag can have an effect.
    auto c = std::make_shared<AnimatorController>(name);
    c->AddTrigger("Winner");
    c->AddTrigger("Loser");
    c->AddBool("Fatality");
    c->AddState("Idle", idle);
    c->AddState("Winner", winner);
    c->AddState("Loser", loser);
    c->AddState("WinnerFatality", gloat);
    // The only state that differs between the moves; the rest of the machine is built alike for
    // each of them.
    c->AddState("LoserFatality", std::move(loserMove));
    // Holds the move's last pose.
    c->AddState("Beaten");
    c->AddTransition("Idle", "Winner").If("Winner");
    c->AddTransition("Idle", "Loser").If("Loser");
    c->AddTransition("Winner", "WinnerFatality").If("Fatality");
    c->AddTransition("Loser", "LoserFatality").If("Fatality");
    // Exit time counts in clip lengths, so 1.0 leaves the state once the move has played through,
    // whatever its duration. The winner's state has no such exit and goes on cheering.
    c->AddTransition("LoserFatality", "Beaten").ExitTime(1.0f);
    return c;
}

// An effect's own machine: plays once; a passing effect switches itself off at the end.
void PlayOnce(GameObject* effect, Clip play, bool staysAfter) {
    // Done has no clip, so an effect that stays keeps the pose of its last keys. One that passes
    // gets the finishing behaviour on Play instead.
    auto c = std::make_shared<AnimatorController>(effect->name());
    auto state = c->AddState("Play", std::move(play));
    if (!staysAfter) state.AddBehaviour<AnimationFinishSMB>();
    c->AddState("Done");
    c->AddTransition("Play", "Done").ExitTime(1.0f);
    effect->AddComponent<Animator>(std::shared_ptr<const AnimatorController>(std::move(c)));
}

// The root is as large as the portrait box and centred, so positions inside an effect are offsets
// from the portrait's middle. The CanvasGroup lets a clip fade the whole effect with one track, as
// the stamp's does.
RectTransform* EffectRoot(Transform* parent, const char* name) {
    RectTransform* root =
        shell_ui::Place(parent, name, {0.5f, 0.5f}, {}, {kPortraitBox, kPortraitBox});
    root->gameObject()->AddComponent<CanvasGroup>();
    return root;
}

// The image's name is also the path by which the effect's clip finds it, so it must be unique
// among the root's children. Effects ignore touches, so they can't block anything beneath them.
Image* EffectImage(Transform* parent, std::string name, Vec2 position, Vec2 size,
                   std::string_view sprite) {
    RectTransform* rect = shell_ui::Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
    Image* image = shell_ui::AddImage(rect, sprite);
    image->raycastTarget = false;
    return image;
}

// A storm of thumbs-down thrown at the loser from above, bouncing off and fading.
constexpr int kThumbs = 8;

GameObject* BuildThumbStorm(Scene&, Transform* parent) {
    RectTransform* root = EffectRoot(parent, kThumbStorm);
    auto play = std::make_shared<AnimationClip>("ThumbStorm", 2.0f);
    for (int i = 0; i < kThumbs; ++i) {
        const std::string name = "Thumb" + std::to_string(i);
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float startX = side * (200.0f + 25.0f * static_cast<float>(i % 3));
        const float startY = 420.0f + 40.0f * static_cast<float>(i % 4);
        const float hitX = side * (20.0f + 14.0f * static_cast<float>(i));
        const float hitY = 40.0f - 22.0f * static_cast<float>(i % 4);
        const float t0 = 0.12f * static_cast<float>(i);
        const float hit = t0 + 0.28f;
        EffectImage(root->transform(), name, {startX, startY}, {120.0f, 120.0f},
                    "result_thumb_down");
        play->AddTrack(name, AnimatedProperty::Active, {{0.0f, 0.0f}, {t0, 1.0f}});
        play->AddTrack(name, AnimatedProperty::LocalPositionX,
                       {{t0, startX}, {hit, hitX}, {hit + 0.5f, hitX + side * 150.0f}});
        // The bounce: 60 units up from the point of impact within 0.2 seconds, then down to 90
        // below it while the sideways track carries the thumb 150 units outwards.
        play->AddTrack(
            name, AnimatedProperty::LocalPositionY,
            {{t0, startY}, {hit, hitY}, {hit + 0.2f, hitY + 60.0f}, {hit + 0.5f, hitY - 90.0f}});
        play->AddTrack(name, AnimatedProperty::LocalRotationZ,
                       {{t0, side * 40.0f}, {hit, side * -10.0f}, {hit + 0.5f, side * -120.0f}});
        play->AddTrack(name, AnimatedProperty::ColorA,
                       {{0.0f, 1.0f}, {hit + 0.25f, 1.0f}, {hit + 0.5f, 0.0f}});
    }
    // Built switched off; the loser's clip turns it on, and so decides when the effect's own clip
    // begins.
    root->gameObject()->SetActive(false);
    PlayOnce(root->gameObject(), play, false);
    return root->gameObject();
}

// Ends at 1.6 seconds, before the storm's 2.0, so the portrait has moved on to Beaten and this
// clip no longer holds the effect active when the storm switches itself off.
Clip ThumbStormLoser() {
    auto clip = std::make_shared<AnimationClip>("ThumbStormLoser", 1.6f);
    Face(*clip, 0, 0, 1);
    clip->AddTrack(std::string("Fatality/") + kThumbStorm, AnimatedProperty::Active,
                   {{0.0f, 1.0f}});
    // The head keeps still until 0.3, just after the first thumb lands at 0.28. The ten swings
    // then alternate between -12 and 10 degrees from 0.38 to 1.19, and the last key lets the head
    // settle at -6. Key times must keep rising, so added swings have to stay below 1.4.
    std::vector<Keyframe> shake{{0.0f, 0.0f}, {0.3f, 0.0f}};
    for (int i = 0; i < 10; ++i)
        shake.push_back({0.38f + 0.09f * static_cast<float>(i), (i % 2 ? 10.0f : -12.0f)});
    shake.push_back({1.4f, -6.0f});
    clip->AddTrack("Head", AnimatedProperty::LocalRotationZ, shake);
    clip->AddTrack("Head", AnimatedProperty::LocalPositionY,
                   {{0.0f, kHeadY}, {0.4f, kHeadY}, {1.4f, kHeadY - 18.0f}});
    const Color bruised{0.72f, 0.62f, 0.92f, 1.0f};
    // Tinting the angry face is enough for the head, since Face hides the other two in this clip.
    Tint(*clip, "Head/Anger", 0.4f, 1.4f, bruised);
    Tint(*clip, "Torso", 0.4f, 1.4f, bruised);
    return clip;
}

// A red "blocked" stamp slammed onto the loser, who greys out under it.
constexpr float kStampWordWidth = 360.0f;
constexpr float kStampWordSize = 68.0f;
// The stamp falls from 3.2 times its size and strikes at 0.3 seconds, the moment at which
// BlockedLoser starts to react. Moving the impact here means moving the keys there too.
GameObject* BuildBlocked(Scene&, Transform* parent) {
    RectTransform* root = EffectRoot(parent, kBlocked);
    EffectImage(root->transform(), "Stamp", {}, {340.0f, 340.0f}, "result_stamp");
    RectTransform* band =
        shell_ui::Place(root->transform(), "Band", {0.5f, 0.5f}, {0.0f, -10.0f}, {380.0f, 112.0f});
    // Level, as the word on it is: labels draw upright, so a tilted band would leave it hanging
    // off the band's ends.
    shell_ui::AddImage(band, "result_band", true)->raycastTarget = false;
    // The word is a phrase on wordless art; a longer word in another language shrinks to the
    // band instead of running off it.
    Text* label = shell_ui::AddLabel(band->transform(), "Label", {0.5f, 0.5f}, {0.0f, 4.0f},
                                     {kStampWordWidth, 100.0f}, ShellText::Get("result_blocked"),
                                     kStampWordSize, shell_ui::kLight, true);
    // Without wrapping, the preferred width is that of the whole phrase on one line, which the
    // fitting below relies on.
    label->SetWrap(false);
    label->raycastTarget = false;
    // Goes back to full size before measuring; otherwise a size shrunk for one language would
    // carry over to the next and a short word would stay small. A phrase 480 wide at size 68 gets
    // 68 * 360 / 480 = 51. The listener keeps this function, so it holds a Ref and does nothing
    // once the label is gone.
    auto fit = [ref = Ref<Text>(label)] {
        Text* word = ref.Get();
        if (!word) return;
        word->SetFontSize(kStampWordSize);
        const float width = word->preferredWidth();
        if (width > kStampWordWidth) word->SetFontSize(kStampWordSize * kStampWordWidth / width);
    };
    fit();
    label->gameObject()->AddComponent<LanguageListener>(fit);

    auto play = std::make_shared<AnimationClip>("Blocked", 0.6f);
    // The empty path means the object that carries the animator, so stamp, band and word move as
    // one.
    play->AddTrack("", AnimatedProperty::LocalScaleX,
                   {{0.0f, 3.2f}, {0.3f, 0.9f}, {0.42f, 1.06f}, {0.6f, 1.0f}});
    play->AddTrack("", AnimatedProperty::LocalScaleY,
                   {{0.0f, 3.2f}, {0.3f, 0.9f}, {0.42f, 1.06f}, {0.6f, 1.0f}});
    play->AddTrack("", AnimatedProperty::LocalRotationZ,
                   {{0.0f, -40.0f}, {0.3f, 0.0f}, {0.6f, 0.0f}});
    play->AddTrack("", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 0.0f}, {0.2f, 1.0f}});
    root->gameObject()->SetActive(false);
    // Stays after playing: the stamp remains on the greyed loser.
    PlayOnce(root->gameObject(), play, true);
    return root->gameObject();
}

Clip BlockedLoser() {
    auto clip = std::make_shared<AnimationClip>("BlockedLoser", 1.0f);
    Face(*clip, 0, 0, 1);
    clip->AddTrack(std::string("Fatality/") + kBlocked, AnimatedProperty::Active, {{0.0f, 1.0f}});
    // Nothing moves or changes colour before 0.3, when the stamp strikes; then the head is knocked
    // aside and down while the grey spreads until 0.7.
    clip->AddTrack("Head", AnimatedProperty::LocalRotationZ,
                   {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.45f, -14.0f}, {1.0f, -12.0f}});
    clip->AddTrack("Head", AnimatedProperty::LocalPositionY,
                   {{0.0f, kHeadY}, {0.3f, kHeadY}, {0.4f, kHeadY - 16.0f}});
    const Color grey{0.5f, 0.5f, 0.56f, 1.0f};
    Tint(*clip, "Head/Anger", 0.3f, 0.7f, grey);
    Tint(*clip, "Torso", 0.3f, 0.7f, grey);
    return clip;
}

// A chat bubble blown up round the loser until it pops, taking the loser with it.
constexpr int kDrops = 6;

GameObject* BuildPop(Scene&, Transform* parent) {
    RectTransform* root = EffectRoot(parent, kPop);
    EffectImage(root->transform(), "Bubble", {0.0f, 10.0f}, {420.0f, 420.0f}, "result_bubble");
    EffectImage(root->transform(), "Burst", {}, {440.0f, 440.0f}, "result_burst");
    // The moment the bubble gives way to the burst and the drops. PopLoser has a constant of the
    // same name and value, and the two must stay equal or the loser vanishes before or after the
    // pop.
    constexpr float kPopAt = 1.25f;
    auto play = std::make_shared<AnimationClip>("Pop", 1.9f);
    play->AddTrack("Bubble", AnimatedProperty::Active, {{0.0f, 1.0f}, {kPopAt, 0.0f}});
    // Swells in pulses, each peak larger than the one before, and ends wider than it is tall (1.22
    // against 1.14) just before it bursts.
    for (AnimatedProperty axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY})
        play->AddTrack("Bubble", axis,
                       {{0.0f, 0.3f},
                        {0.3f, 0.95f},
                        {0.5f, 0.88f},
                        {0.7f, 1.0f},
                        {0.9f, 0.94f},
                        {1.2f, axis == AnimatedProperty::LocalScaleX ? 1.22f : 1.14f}});
    play->AddTrack("Bubble", AnimatedProperty::LocalRotationZ,
                   {{0.0f, 0.0f}, {0.4f, 4.0f}, {0.8f, -4.0f}, {1.2f, 2.0f}});
    play->AddTrack("Burst", AnimatedProperty::Active, {{0.0f, 0.0f}, {kPopAt, 1.0f}});
    for (AnimatedProperty axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY})
        play->AddTrack("Burst", axis, {{kPopAt, 0.4f}, {kPopAt + 0.25f, 1.3f}});
    play->AddTrack("Burst", AnimatedProperty::ColorA,
                   {{kPopAt, 1.0f}, {kPopAt + 0.2f, 1.0f}, {1.9f, 0.0f}});
    for (int i = 0; i < kDrops; ++i) {
        const std::string name = "Drop" + std::to_string(i);
        EffectImage(root->transform(), name, {}, {70.0f, 70.0f}, "spark");
        // The step is a sixth of a turn in radians, so the six drops spread evenly round the
        // circle, and the 0.3 turns the whole ring a little. Drop 1 flies at 1.3472 radians and
        // ends near (60, 263). Another number of drops needs another step.
        const float a = 1.0472f * static_cast<float>(i) + 0.3f;
        play->AddTrack(name, AnimatedProperty::Active, {{0.0f, 0.0f}, {kPopAt, 1.0f}});
        play->AddTrack(name, AnimatedProperty::LocalPositionX,
                       {{kPopAt, 0.0f}, {kPopAt + 0.45f, 270.0f * std::cos(a)}});
        play->AddTrack(name, AnimatedProperty::LocalPositionY,
                       {{kPopAt, 0.0f}, {kPopAt + 0.45f, 270.0f * std::sin(a)}});
        play->AddTrack(name, AnimatedProperty::ColorA,
                       {{kPopAt, 1.0f}, {kPopAt + 0.3f, 1.0f}, {1.9f, 0.0f}});
    }
    root->gameObject()->SetActive(false);
    PlayOnce(root->gameObject(), play, false);
    return root->gameObject();
}

Clip PopLoser() {
    constexpr float kPopAt = 1.25f;
    auto clip = std::make_shared<AnimationClip>("PopLoser", 1.5f);
    Face(*clip, 0, 0, 1);
    clip->AddTrack(std::string("Fatality/") + kPop, AnimatedProperty::Active, {{0.0f, 1.0f}});
    for (const char* part : {"Circle", "Ring", "Torso", "Head"})
        for (AnimatedProperty axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY})
            clip->AddTrack(part, axis,
                           {{0.0f, 1.0f}, {0.9f, 1.08f}, {1.15f, 1.14f}, {kPopAt + 0.08f, 0.0f}});
    // The name isn't among the scaled parts, so it is faded out instead, and is gone by 1.45,
    // within the clip's 1.5 seconds.
    clip->AddTrack("Name", AnimatedProperty::ColorA,
                   {{0.0f, 1.0f}, {kPopAt, 1.0f}, {kPopAt + 0.2f, 0.0f}});
    return clip;
}

// Built on the first call and then shared by later shows, which is why the data is held as const.
// A new move needs an effect builder, a loser clip, an entry here and a template registered under
// the same name.
const std::vector<std::shared_ptr<const FatalityData>>& FatalityMoves() {
    static const std::vector<std::shared_ptr<const FatalityData>> moves = [] {
        std::vector<std::shared_ptr<const FatalityData>> v;
        auto add = [&v](const char* name, Clip loser) {
            auto data = std::make_shared<FatalityData>();
            data->_name = name;
            data->fatalityTemplate = name;
            data->controller = FinishController(name, std::move(loser));
            v.push_back(std::move(data));
        };
        add(kThumbStorm, ThumbStormLoser());
        add(kBlocked, BlockedLoser());
        add(kPop, PopLoser());
        return v;
    }();
    return moves;
}

// The result scene can be built many times in one run, so a template that is already there is left
// alone.
void RegisterFatalityTemplates() {
    if (!Templates::Has(kThumbStorm)) Templates::Register(kThumbStorm, BuildThumbStorm);
    if (!Templates::Has(kBlocked)) Templates::Register(kBlocked, BuildBlocked);
    if (!Templates::Has(kPop)) Templates::Register(kPop, BuildPop);
}

// One side's bars, portrait and count; `right` is the opponent's side.
StretchingController::Opponent BuildSide(Transform* show, bool right,
                                         FatalityController::FinishingPortrait* finishing) {
    using namespace shell_ui;
    const std::string prefix = right ? "Opponent" : "Player";
    const float x = right ? kSideX : -kSideX;

    RectTransform* base =
        Place(show, prefix + "Base", {0.5f, 0.5f}, {x, Local(kBarsFootY) - 10.0f}, kBaseSize);
    AddImage(base, "result_base")->raycastTarget = false;

    // The bar starts with no height and has its pivot at its foot, so setting a height makes it
    // grow upwards from the base.
    RectTransform* like = Place(show, prefix + "LikeBar", {0.5f, 0.5f}, {x, Local(kBarsFootY)},
                                {StretchingController::kBarWidth, 0.0f});
    like->SetPivot({0.5f, 0.0f});
    AddImage(like, "result_bar_like", true)->raycastTarget = false;
    // Hangs from the like bar's top with its pivot at its own top, so it grows downwards over the
    // like bar and follows that top as the height changes. The portrait is anchored to the same
    // edge and rides along with it.
    RectTransform* dislike = Place(like->transform(), "DislikeBar", {0.5f, 1.0f}, {},
                                   {StretchingController::kBarWidth, 0.0f});
    dislike->SetPivot({0.5f, 1.0f});
    AddImage(dislike, "result_bar_dislike", true)->raycastTarget = false;

    // Pivot in the middle, as the portrait's animations expect; it stands on the bar's top.
    PersonUI* portrait = BuildPortrait(like->transform(), prefix + "Portrait", {0.5f, 1.0f},
                                       {0.0f, kPortraitGap + kPortraitBox * 0.5f}, kPortraitBox);
    // Starts without a controller, since each move brings its own in its FatalityData.
    portrait->gameObject()->AddComponent<Animator>();
    Text* name = AddLabel(portrait->transform(), "Name", {0.5f, 1.0f}, {0.0f, kNameOffset},
                          {kNameWidth, 72.0f}, "", kNameFont, kLight, true);
    name->SetWrap(false);
    name->raycastTarget = false;
    portrait->gameObject()->AddComponent<PortraitName>(portrait, name, kNameWidth, kNameFont);
    // The parent that the "Fatality/..." paths in the loser clips expect; its name and its place
    // directly under the portrait are part of those paths.
    RectTransform* anchor =
        Place(portrait->transform(), "Fatality", {0.5f, 0.5f}, {}, {kPortraitBox, kPortraitBox});
    *finishing = {portrait, anchor};

    RectTransform* pill =
        Place(show, prefix + "Count", {0.5f, 0.5f}, {x, Local(kCountY)}, kCountSize);
    AddImage(pill, "shell_pill", true)->raycastTarget = false;
    RectTransform* heart =
        Place(pill->transform(), "Heart", {0.0f, 0.5f}, {52.0f, 4.0f}, {64.0f, 64.0f});
    AddImage(heart, "hud_heart_like")->raycastTarget = false;
    Text* count = AddLabel(pill->transform(), "Value", {0.5f, 0.5f}, {28.0f, 4.0f}, {130.0f, 80.0f},
                           "0", 56.0f, kInk, true);
    count->raycastTarget = false;

    // Hands over the parts that change during the show; the base, the pill and the heart stay as
    // built.
    StretchingController::Opponent side;
    side._personGO = portrait->gameObject();
    side._personUi = portrait;
    side._likeRect = like;
    side._dislikeRect = dislike;
    side._countTxt = count;
    side.finishX = right ? kFinishX : -kFinishX;
    return side;
}

}  // namespace

// Only builds and connects; no result is read here, so it can run before ResultFlow decides the
// round on the first frame.
void BuildResultShow(Transform* root) {
    RegisterFatalityTemplates();
    RectTransform* show = CreateUiObject("ResultShow", root);
    show->Stretch();
    Transform* t = show->transform();
    // Sized in advance, so that the pointers passed to BuildSide refer to existing elements. The
    // player comes first and the opponent second.
    std::vector<FatalityController::FinishingPortrait> finishing(2);
    StretchingController::Opponent player = BuildSide(t, false, &finishing[0]);
    StretchingController::Opponent opponent = BuildSide(t, true, &finishing[1]);

    auto* fatality =
        show->gameObject()->AddComponent<FatalityController>(FatalityMoves(), std::move(finishing));
    // ResultFlow looks for this component in its Start; finding it, it holds back the verdict and
    // the claim buttons until the bars report that they are finished, instead of using its fixed
    // delay.
    auto* bars = show->gameObject()->AddComponent<StretchingController>(
        std::move(player), std::move(opponent), kHeightMax, Local(kFinishY));
    // The event keeps a Ref rather than a bare pointer, so it does nothing if the controller has
    // been destroyed by the time the bars finish.
    Ref<FatalityController> move = fatality;
    bars->OnFinishedDrawResult.Subscribe([move] {
        if (FatalityController* f = move.Get()) f->OnPlay();
    });
}

}  // namespace bw
