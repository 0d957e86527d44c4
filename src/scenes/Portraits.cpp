/*
 * Builds the layered portrait, supplies its reaction animator and keeps its name label and
 * character up to date. The builder hands the layers to a PersonUI, and the clips find the same
 * layers by object name, so names and hierarchy must agree between the two. The two components
 * work at different times: MatchPortrait sets the character once at start, while PortraitName
 * checks for a new name every frame.
 */
#include "scenes/Portraits.h"

#include <algorithm>

#include "characters/StateGame.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scoring/PersonAnimatorSMB.h"
#include "selection/PersonUI.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {
// The head's centre in the box's local space (its origin is the box centre, y up).
constexpr float kHeadY = 30.0f;

// Adds one fixed picture of the portrait. The y is negated because UI space points up: the torso's
// centre (150, 230) becomes (150, -230) from the top-left corner.
Image* Part(Transform* parent, std::string name, Vec2 centre, Vec2 size, std::string_view sprite) {
    // Positions are from the box's top-left corner, y down, as the art is laid out.
    RectTransform* rect =
        shell_ui::Place(parent, std::move(name), {0.0f, 1.0f}, {centre.x, -centre.y}, size);
    Image* image = shell_ui::AddImage(rect, sprite);
    image->raycastTarget = false;
    return image;
}

// Adds a picture that covers its parent whole, so the three faces lie exactly over one another and
// follow the head as it moves.
Image* Fill(Transform* parent, std::string name) {
    RectTransform* rect = shell_ui::Place(parent, std::move(name), {0.5f, 0.5f}, {}, {});
    rect->Stretch();
    Image* image = shell_ui::AddImage(rect, "");
    image->raycastTarget = false;
    return image;
}
}  // namespace

PersonUI* BuildPortrait(Transform* parent, std::string name, Vec2 anchor, Vec2 position,
                        float size) {
    RectTransform* box =
        shell_ui::Place(parent, std::move(name), anchor, position, {kPortraitBox, kPortraitBox});
    // The box keeps its 300 units and is scaled instead, so part positions and animation offsets
    // hold at any size: a size of 150 gives a scale of 0.5.
    const float scale = size / kPortraitBox;
    box->transform()->SetLocalScale({scale, scale, 1.0f});
    Transform* t = box->transform();

    PersonUI::PersonParts parts;
    parts.circle = Part(t, "Circle", {150.0f, 150.0f}, {300.0f, 300.0f}, "portrait_circle");
    // At 330 units the ring reaches 15 beyond the box on each side. It is added before the torso
    // and head, so they are drawn over it.
    Part(t, "Ring", {150.0f, 150.0f}, {330.0f, 330.0f}, "portrait_ring");
    parts.torso = Part(t, "Torso", {150.0f, 230.0f}, {240.0f, 130.0f}, "");
    // 120 below the top edge is 30 above the centre of the 300-unit box, the same height as
    // kHeadY. Change both together, or the head jumps when a clip starts.
    RectTransform* head =
        shell_ui::Place(t, "Head", {0.0f, 1.0f}, {150.0f, -120.0f}, {190.0f, 200.0f});
    parts.head = head;
    // The clips address these faces as "Head/Idle", "Head/Joy" and "Head/Anger", so the names must
    // stay in step.
    parts.idle = Fill(head->transform(), "Idle");
    parts.joy = Fill(head->transform(), "Joy");
    parts.anger = Fill(head->transform(), "Anger");
    return box->gameObject()->AddComponent<PersonUI>(std::move(parts));
}

// The controller is built on the first call and shared by all portraits, which is why it is handed
// out as const.
std::shared_ptr<const AnimatorController> PortraitReactions() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 2.4f, true);
        // Each clip sets all three faces and the head's height and rotation, even where they rest,
        // so nothing of the previous state is left behind.
        idle->AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, 1.0f}});
        idle->AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, 0.0f}});
        idle->AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, 0.0f}});
        idle->AddTrack("Head", AnimatedProperty::LocalPositionY,
                       {{0.0f, kHeadY}, {1.2f, kHeadY + 5.0f}, {2.4f, kHeadY}});
        idle->AddTrack("Head", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}});

        auto joy = std::make_shared<AnimationClip>("Joy", 0.9f);
        joy->AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, 0.0f}});
        joy->AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, 1.0f}});
        joy->AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, 0.0f}});
        joy->AddTrack("Head", AnimatedProperty::LocalPositionY,
                      {{0.0f, kHeadY},
                       {0.15f, kHeadY + 26.0f},
                       {0.3f, kHeadY},
                       {0.45f, kHeadY + 10.0f},
                       {0.6f, kHeadY}});
        joy->AddTrack("Head", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}});

        // The shake dies out by 0.5 s; the angry face then holds still until the clip ends at 0.9
        // s.
        auto anger = std::make_shared<AnimationClip>("Anger", 0.9f);
        anger->AddTrack("Head/Idle", AnimatedProperty::Active, {{0.0f, 0.0f}});
        anger->AddTrack("Head/Joy", AnimatedProperty::Active, {{0.0f, 0.0f}});
        anger->AddTrack("Head/Anger", AnimatedProperty::Active, {{0.0f, 1.0f}});
        anger->AddTrack("Head", AnimatedProperty::LocalPositionY, {{0.0f, kHeadY}});
        anger->AddTrack("Head", AnimatedProperty::LocalRotationZ,
                        {{0.0f, 0.0f},
                         {0.08f, 7.0f},
                         {0.16f, -7.0f},
                         {0.24f, 6.0f},
                         {0.32f, -5.0f},
                         {0.4f, 3.0f},
                         {0.5f, 0.0f}});

        auto c = std::make_shared<AnimatorController>("Portrait");
        c->AddTrigger("Like");
        c->AddTrigger("Dislike");
        c->AddState("Idle", idle).AddBehaviour<PersonAnimatorSMB>();
        c->AddState("Joy", joy);
        c->AddState("Anger", anger);
        c->AddTransition("Idle", "Joy").If("Like");
        c->AddTransition("Idle", "Anger").If("Dislike");
        // A reaction leaves only at its end and only for Idle, so a second "Like" or "Dislike"
        // cannot cut it short.
        c->AddTransition("Joy", "Idle").ExitTime(1.0f);
        c->AddTransition("Anger", "Idle").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

PortraitName::PortraitName(PersonUI* portrait, Text* label, float width, float fontSize)
    : _portrait(portrait), _label(label), _width(width), _fontSize(fontSize) {}

void PortraitName::LateUpdate() {
    PersonUI* portrait = _portrait.Get();
    Text* label = _label.Get();
    if (!portrait || !label || !portrait->person()) return;
    const std::string& name = portrait->person()->name;
    // The label's own text serves as the memory of the last name, so fitting runs only when the
    // name changes.
    if (label->text() == name) return;
    // Back to the full size before measuring; otherwise a short name would inherit the reduced
    // font of a long one.
    label->SetFontSize(_fontSize);
    label->SetText(name);
    const float width = label->preferredWidth();
    // Scales the font by the excess: a name 400 wide at size 34 with 300 allowed gets 25.5.
    if (width > _width) label->SetFontSize(_fontSize * _width / width);
    if (!_bounded) return;
    if (auto* rect = RectTransform::Of(label->gameObject())) {
        // A shrunk name is taken as exactly the allowed width, hence the smaller of the two.
        const float half = std::min(width, _width) * 0.5f;
        // With a centre of 100, a left edge of 20 and a half width of 150, x moves to 170. The
        // right edge is applied last, so it wins if both cannot be met.
        float x = std::max(_centre, _left + half);
        x = std::min(x, _right - half);
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
}

// Call this before the first name is fitted: it takes the label's present x as the centre, and
// LateUpdate moves the label only on a name change.
void PortraitName::KeepWithin(float left, float right) {
    _bounded = true;
    _left = left;
    _right = right;
    if (Text* label = _label.Get())
        if (auto* rect = RectTransform::Of(label->gameObject()))
            _centre = rect->anchoredPosition().x;
}

void MatchPortrait::Start() {
    auto* portrait = gameObject()->GetComponent<PersonUI>();
    // Read once, so the match's characters must be set by now; if one is missing, the portrait
    // stays as it is.
    auto person = _opponent ? StateGame::opponent() : StateGame::player();
    if (portrait && person && person->personData) portrait->SetPerson(person->personData);
}

}  // namespace bw
