#include "platform/ui/Navigation.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace bw {

namespace {

// A step sideways costs this much more than a step along the way asked, so the focus goes to
// the control straight ahead before one off to the side.
constexpr float kAcrossWeight = 2.0f;
// Controls less than this far ahead (in pixels) do not count as lying that way.
constexpr float kMinAhead = 1.0f;

struct State {
    Ref<Selectable> focused;
    bool shown = false;
    uint64_t engine = 0;  // the engine the focus belongs to
    int64_t enterFrame = -1;
    bool enterTaken = false;
    Vec2 pointer;
    Ref<const Component> arrowsOwner;  // a screen that steers with the arrows itself
    bool ownerLeftRightOnly = false;   // ...with Left and Right only
    bool ringRegistered = false;
};

State& S() {
    static State state;
    return state;
}

// A fresh engine (a test, a restart) starts with no focus.
void FollowEngine() {
    State& s = S();
    const Engine* engine = Engine::Current();
    const uint64_t serial = engine ? engine->serial() : 0;
    if (s.engine == serial) return;
    const bool registered = s.ringRegistered;
    s = State{};
    s.ringRegistered = registered;
    s.engine = serial;
    s.pointer = Input::PointerPosition();
}

bool CentreOf(const Selectable& control, Vec2* out) {
    const RectTransform* rect = RectTransform::Of(control.gameObject());
    if (!rect) return false;
    const Rect r = rect->rect();
    *out = rect->LocalToScreen().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    return true;
}

Vec2 Direction(NavigationMove move) {
    switch (move) {
        case NavigationMove::Up:
            return {0.0f, -1.0f};  // screen pixels grow downwards
        case NavigationMove::Down:
            return {0.0f, 1.0f};
        case NavigationMove::Left:
            return {-1.0f, 0.0f};
        case NavigationMove::Right:
            break;
    }
    return {1.0f, 0.0f};
}

// Every live control, in waking order; what the callback returns false for stops the walk.
template <class Fn>
void ForEachLive(Fn&& fn) {
    for (Component* c : Registry<Selectable>::Members()) {
        auto* control = static_cast<Selectable*>(c);
        if (!control->IsLive()) continue;
        if (!fn(*control)) return;
    }
}

void Press(Selectable& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) button->Press();
}

Selectable* FindDefault() {
    // The screen's default control when it is reachable, else the one nearest the top left.
    Selectable* best = nullptr;
    Vec2 bestAt;
    Selectable* preferred = nullptr;
    ForEachLive([&](Selectable& control) {
        Vec2 at;
        if (!Navigation::Reachable(control) || !CentreOf(control, &at)) return true;
        if (control.navigationDefault) {
            preferred = &control;
            return false;
        }
        if (!best || at.y < bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)) {
            best = &control;
            bestAt = at;
        }
        return true;
    });
    return preferred ? preferred : best;
}

}  // namespace

bool Navigation::Reachable(const Selectable& control) {
    if (!control.IsLive() || !control.IsInteractable()) return false;
    Vec2 centre;
    if (!CentreOf(control, &centre)) return false;
    const RaycastResult hit = EventSystem::Raycast(centre);
    // The press would go to the first control from the hit object upwards.
    for (Transform* t = hit.gameObject ? hit.gameObject.Get()->transform() : nullptr; t;
         t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* found = go->GetComponent<Selectable>(); found && found->IsLive())
            return found == &control;
    }
    return false;
}

Selectable* Navigation::focused() {
    FollowEngine();
    return S().focused.Get();
}

bool Navigation::RingShown() {
    FollowEngine();
    return S().shown && S().focused;
}

bool Navigation::RingShownOn(const Selectable* control) {
    const State& s = S();
    return control && s.shown && s.focused.Get() == control;
}

void Navigation::Focus(Selectable* control) {
    FollowEngine();
    S().focused = control;
    S().shown = control != nullptr;
}

bool Navigation::Move(NavigationMove move) {
    FollowEngine();
    State& s = S();
    Selectable* from = s.focused.Get();
    Vec2 origin;
    if (!from || !Reachable(*from) || !CentreOf(*from, &origin)) {
        Selectable* start = FindDefault();
        Focus(start);
        return start != nullptr;
    }
    const Vec2 way = Direction(move);
    Selectable* best = nullptr;
    float bestCost = 0.0f;
    ForEachLive([&](Selectable& control) {
        Vec2 at;
        if (&control == from || !CentreOf(control, &at)) return true;
        const Vec2 v = at - origin;
        const float ahead = v.x * way.x + v.y * way.y;
        if (ahead < kMinAhead) return true;
        const float across = std::fabs(v.x * way.y - v.y * way.x);
        const float cost = ahead + kAcrossWeight * across;
        if (best && cost >= bestCost) return true;
        if (!Reachable(control)) return true;
        best = &control;
        bestCost = cost;
        return true;
    });
    s.shown = true;
    if (!best) return false;
    s.focused = best;
    return true;
}

void Navigation::LeaveArrowsTo(const Component* owner, bool leftRightOnly) {
    FollowEngine();
    S().arrowsOwner = owner;
    S().ownerLeftRightOnly = leftRightOnly;
}

bool Navigation::EnterTakenByFocus() {
    FollowEngine();
    State& s = S();
    if (s.enterFrame != Time::frameCount()) {
        s.enterFrame = Time::frameCount();
        Selectable* control = s.focused.Get();
        const Component* owner = s.arrowsOwner.Get();
        const bool ownerTakesAll = owner && owner->isActiveAndEnabled() && !s.ownerLeftRightOnly;
        s.enterTaken = s.shown && control && Reachable(*control) && !ownerTakesAll;
    }
    return s.enterTaken;
}

void Navigation::Update() {
    FollowEngine();
    State& s = S();
    if (!s.ringRegistered) {
        s.ringRegistered = true;
        Graphics::AddOverlay(kRingOverlayOrder, [](Renderer& r) { DrawRing(r); });
    }
    // The pointer in use again: the ring goes, the focus stays for the next arrow.
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed() || !(pointer == s.pointer)) s.shown = false;
    s.pointer = pointer;

    bool leftRight = true;
    if (const Component* owner = s.arrowsOwner.Get(); owner && owner->isActiveAndEnabled()) {
        if (!s.ownerLeftRightOnly) {
            s.shown = false;
            return;
        }
        leftRight = false;
    }
    if (Input::KeyPressed(Key::Enter) && EnterTakenByFocus()) {
        if (Selectable* control = s.focused.Get()) Press(*control);
    }
    if (Input::KeyPressed(Key::Up))
        Move(NavigationMove::Up);
    else if (Input::KeyPressed(Key::Down))
        Move(NavigationMove::Down);
    else if (leftRight && Input::KeyPressed(Key::Left))
        Move(NavigationMove::Left);
    else if (leftRight && Input::KeyPressed(Key::Right))
        Move(NavigationMove::Right);
    else if (s.shown) {
        // Covered, gone or disabled: the focus moves to what is on top now, if anything.
        Selectable* control = s.focused.Get();
        if (!control || !Reachable(*control)) s.focused = FindDefault();
    }
}

void Navigation::DrawRing(Renderer& renderer) {
    const State& s = S();
    const Selectable* control = s.focused.Get();
    if (!s.shown || !control || !control->IsLive()) return;
    const RectTransform* rect = RectTransform::Of(control->gameObject());
    const int sprite = renderer.Sprites().Find("focus_ring");
    if (!rect || sprite < 0) return;
    const Rect r = rect->rect();
    SpriteDraw draw;
    draw.sprite = sprite;
    draw.toScreen =
        rect->LocalToScreen() * Affine2::Translate({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    draw.size = {r.w + 2.0f * kRingPadding, r.h + 2.0f * kRingPadding};
    draw.color = Color::White();
    draw.mode = ImageMode::Sliced;
    draw.unitsPerSvg = 1.0f;  // screen canvases: one UI unit per SVG unit
    renderer.DrawSprite(draw);
}

}  // namespace bw
