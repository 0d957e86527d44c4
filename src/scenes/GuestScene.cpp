// The round's guest: a screen canvas carrying the like stream, and under it the guest's
// portrait, which slides in from the screen edge beside the chat for each burst.
#include <memory>
#include <string>

#include "characters/PersonSO.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Portraits.h"
#include "scenes/Scenes.h"
#include "scoring/BossShower.h"
#include "selection/PersonUI.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {
// The portrait's box in reference units, and where it stands: at mid height, close to the
// right edge. The streams mirror it to the left edge for dislikes.
constexpr float kBox = 300.0f;
constexpr Vec2 kPlace{360.0f, 80.0f};
constexpr float kScale = 0.9f;
// How far the body sits outwards while hidden: its whole width past the screen edge. Local -x
// points outwards in both poses (the like pose is turned round), so one clip serves both.
constexpr float kOut = -420.0f;
// The name tag's label: its widest line and its largest font, in reference units.
constexpr float kNameWidth = 300.0f;
constexpr float kNameFont = 34.0f;

std::shared_ptr<const AnimatorController> GuestController() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto off = std::make_shared<AnimationClip>("Off", 0.1f);
        off->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, kOut}});
        // A quick slide with a small overshoot, then a settle.
        auto in = std::make_shared<AnimationClip>("In", 0.4f);
        in->AddTrack("Body", AnimatedProperty::LocalPositionX,
                     {{0.0f, kOut}, {0.28f, 18.0f}, {0.4f, 0.0f}});
        in->AddTrack("Body", AnimatedProperty::LocalRotationZ,
                     {{0.0f, 12.0f}, {0.28f, -4.0f}, {0.4f, 0.0f}});
        auto shown = std::make_shared<AnimationClip>("Shown", 1.6f, true);
        shown->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}});
        shown->AddTrack("Body", AnimatedProperty::LocalRotationZ,
                        {{0.0f, 0.0f}, {0.8f, 3.0f}, {1.6f, 0.0f}});
        // The like: a squash and a hop.
        auto like = std::make_shared<AnimationClip>("Like", 0.45f);
        like->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}});
        like->AddTrack("Body", AnimatedProperty::LocalPositionY,
                       {{0.0f, 0.0f}, {0.12f, 36.0f}, {0.3f, 0.0f}});
        like->AddTrack("Body", AnimatedProperty::LocalScaleX,
                       {{0.0f, 1.0f}, {0.06f, 1.12f}, {0.15f, 0.94f}, {0.3f, 1.0f}});
        like->AddTrack("Body", AnimatedProperty::LocalScaleY,
                       {{0.0f, 1.0f}, {0.06f, 0.88f}, {0.15f, 1.08f}, {0.3f, 1.0f}});
        like->AddTrack("Body", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}});
        auto out = std::make_shared<AnimationClip>("Out", 0.3f);
        out->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {0.3f, kOut}});
        out->AddTrack("Body", AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}});
        out->AddTrack("Body", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}});
        out->AddTrack("Body", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}});
        out->AddTrack("Body", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}, {0.3f, 10.0f}});

        // Every state but the like keeps the idle face; the like shows joy.
        for (AnimationClip* clip : {off.get(), in.get(), shown.get(), out.get(), like.get()}) {
            const bool joy = clip == like.get();
            clip->AddTrack("Body/Head/Idle", AnimatedProperty::Active, {{0.0f, joy ? 0.0f : 1.0f}});
            clip->AddTrack("Body/Head/Joy", AnimatedProperty::Active, {{0.0f, joy ? 1.0f : 0.0f}});
            clip->AddTrack("Body/Head/Anger", AnimatedProperty::Active, {{0.0f, 0.0f}});
        }

        auto c = std::make_shared<AnimatorController>("Guest");
        c->AddBool("Show");
        c->AddTrigger("Like");
        c->AddState("Off", off);
        c->AddState("In", in);
        c->AddState("Shown", shown);
        c->AddState("Like", like);
        c->AddState("Out", out);
        c->AddTransition("Off", "In").If("Show");
        c->AddTransition("Out", "In").If("Show");
        c->AddTransition("In", "Out").IfNot("Show");
        c->AddTransition("Shown", "Out").IfNot("Show");
        c->AddTransition("Like", "Out").IfNot("Show");
        c->AddTransition("In", "Shown").ExitTime(1.0f);
        c->AddTransition("In", "Like").If("Like");
        c->AddTransition("Shown", "Like").If("Like");
        c->AddTransition("Like", "Like").If("Like");
        c->AddTransition("Like", "Shown").ExitTime(1.0f);
        c->AddTransition("Out", "Off").ExitTime(1.0f);
        return c;
    }();
    return shared;
}

// Places `name` by its box in the 300 × 300 portrait, given with the origin top left, y down.
RectTransform* PlaceInBox(Transform* parent, std::string name, float left, float top, float right,
                          float bottom) {
    const Vec2 centre{(left + right) * 0.5f - kBox * 0.5f, kBox * 0.5f - (top + bottom) * 0.5f};
    return shell_ui::Place(parent, std::move(name), {0.5f, 0.5f}, centre,
                           {right - left, bottom - top});
}
}  // namespace

void BuildGuest(Scene& scene) {
    GameObject* root = scene.CreateObject("BossShower");
    auto* canvas = root->AddComponent<Canvas>();
    // Over the feed and the speed-up badge, under the scoreboard and the transition screen.
    canvas->sortingOrder = 25;

    RectTransform* guest =
        shell_ui::Place(root->transform(), "Guest", {0.5f, 0.5f}, kPlace, {kBox, kBox});
    guest->transform()->SetLocalScale({kScale, kScale, 1.0f});
    RectTransform* body =
        shell_ui::Place(guest->transform(), "Body", {0.5f, 0.5f}, {kOut, 0.0f}, {kBox, kBox});

    PersonUI::PersonParts parts;
    RectTransform* circle = PlaceInBox(body->transform(), "Circle", 0, 0, kBox, kBox);
    parts.circle = shell_ui::AddImage(circle, "portrait_circle");
    RectTransform* torso = PlaceInBox(body->transform(), "Torso", 30, 165, 270, 295);
    parts.torso = shell_ui::AddImage(torso, "");
    RectTransform* head = PlaceInBox(body->transform(), "Head", 55, 20, 245, 220);
    parts.head = head;
    for (const char* expression : {"Idle", "Joy", "Anger"}) {
        RectTransform* face =
            shell_ui::Place(head->transform(), expression, {0.5f, 0.5f}, {}, {190.0f, 200.0f});
        face->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        face->SetSizeDelta({});
        Image* image = shell_ui::AddImage(face, "");
        if (expression[0] == 'I') parts.idle = image;
        if (expression[0] == 'J') parts.joy = image;
        if (expression[0] == 'A') parts.anger = image;
    }
    // The ring is drawn a little larger than the box and frames the torso's lower edge.
    RectTransform* ring = PlaceInBox(body->transform(), "Ring", -15, -15, kBox + 15, kBox + 15);
    shell_ui::AddImage(ring, "portrait_ring");
    // The likes fly from the guest's raised hand side, above the head.
    RectTransform* startFX = PlaceInBox(body->transform(), "StartFX", 200, 10, 260, 70);

    auto* portrait = guest->gameObject()->AddComponent<PersonUI>(std::move(parts));
    RectTransform* tag = PlaceInBox(body->transform(), "NameTag", -15, 280, kBox + 15, 340);
    shell_ui::AddImage(tag, "shell_pill", true);
    Text* name =
        shell_ui::AddLabel(tag->transform(), "Name", {0.5f, 0.5f}, {}, {kNameWidth + 10.0f, 56.0f},
                           "", kNameFont, shell_ui::kInk, true);
    name->SetWrap(false);
    tag->gameObject()->AddComponent<PortraitName>(portrait, name, kNameWidth, kNameFont);
    guest->gameObject()->AddComponent<Animator>(GuestController());
    auto* shower = root->AddComponent<BossShower>();
    shower->_startFX = startFX->gameObject();
}

}  // namespace bw
