/*
 * Finds the UI object under the pointer and turns pointer input into handler calls on it and its
 * ancestors. Once a frame the first enabled system takes a hit from a cache shared by all systems,
 * then runs hover, press, drag and release in that order, with one event record carrying state
 * between the steps. The hit test goes through canvas passes from the top down and stops at the
 * first pass with a hit. Handlers run synchronously and read that record, so each step updates the
 * fields they need before calling them and clears press state only afterwards.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/UiWalk.h"

namespace bw {

namespace {

// Collects the topmost hit of one pass. The walk reports graphics in draw order, so each later
// match replaces the earlier one and the last one left is what the user sees.
struct RaycastVisitor {
    Vec2 point;
    Graphic* hit = nullptr;
    void OnGraphic(Graphic& g, const UiNodeState& s, bool) {
        if (!g.raycastTarget || !s.blocksRaycasts) return;
        if (s.clipped && !s.clip.Contains(point)) return;
        // A transform scaled to zero on an axis has no inverse, so the point cannot be mapped into
        // the graphic's local space.
        if (s.toScreen.Determinant() == 0.0f) return;
        if (g.RaycastHit(s.toScreen.Inverse().Apply(point), s.rect)) hit = &g;  // later on top
    }
    void EnterClip(const UiNodeState&) {}
    void LeaveClip(const UiNodeState&) {}
};

// One buffer kept between calls, so that a raycast does not normally allocate for its list of
// passes.
std::vector<Canvas*>& PassScratch() {
    static std::vector<Canvas*> passes = [] {
        std::vector<Canvas*> v;
        v.reserve(64);
        return v;
    }();
    return passes;
}

// The first object from `object` upwards with a live component implementing I.
template <class I>
GameObject* FindHandler(GameObject* object) {
    // The cast goes from a component to an interface it may also implement, so one object can be
    // the handler for several events through different components.
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return go;
    }
    return nullptr;
}

// Calls every live component on this one object that implements I, without bubbling upwards. A
// null object is ignored, which lets callers pass a failed FindHandler result directly.
template <class I, class Fn>
void Execute(GameObject* object, Fn&& fn) {
    if (!object) return;
    // A handler may destroy the object, so the reference is tested again before each component is
    // touched.
    const Ref<GameObject> keep(object);
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; keep && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (auto* handler = dynamic_cast<I*>(c); handler && c->isActiveAndEnabled()) fn(*handler);
    }
}

// The last pointer hit, with the state it was found under. A difference in position, engine or
// either live version makes PointerRaycast test again.
struct HoverCache {
    bool valid = false;
    bool hit = false;
    uint64_t engine = 0;
    uint64_t canvases = 0;  // Canvas::liveVersion() when it was found
    uint64_t widgets = 0;   // UiBehaviour::liveVersion() when it was found
    int64_t frame = -1;
    Vec2 position;
    RaycastResult result;
};
HoverCache& Hover() {
    static HoverCache cache;
    return cache;
}

// Whether the last hit still takes hits where it was: its object and graphic live and its
// canvas still drawing.
bool StillTakesHits(const HoverCache& cache) {
    if (!cache.hit) return true;  // over nothing stays over nothing until the pointer acts
    const RaycastResult& r = cache.result;
    if (!r) return false;
    const Graphic* g = r.graphic.Get();
    const Canvas* c = r.canvas.Get();
    return g && c && g->IsLive() && g->raycastTarget && !g->destroyPending() &&
           !r.gameObject.Get()->destroyPending() && c->drawsOwnPass();
}

// A pointer that neither moves, presses nor releases keeps the object it is over: the hit test
// runs again only when the pointer acts or that object stops taking hits.
RaycastResult PointerRaycast() {
    HoverCache& cache = Hover();
    const Vec2 pos = Input::PointerPosition();
    // A press or release counts only on the first query of a frame. Otherwise each further query
    // in that frame would repeat the hit test while the button flags stay set.
    const bool frameKnown = cache.frame == Time::frameCount();
    const bool acted = !frameKnown && (Input::PointerPressed() || Input::PointerReleased());
    const Engine* engine = Engine::Current();
    const uint64_t serial = engine ? engine->serial() : 0;
    // A canvas or a graphic appearing or going may put something new under a still pointer.
    if (!cache.valid || !(cache.position == pos) || acted || cache.engine != serial ||
        cache.canvases != Canvas::liveVersion() || cache.widgets != UiBehaviour::liveVersion() ||
        !StillTakesHits(cache)) {
        // The versions are stored before the raycast, so if something goes live during it, the
        // next query sees a difference and tests again.
        cache.valid = true;
        cache.position = pos;
        cache.engine = serial;
        cache.canvases = Canvas::liveVersion();
        cache.widgets = UiBehaviour::liveVersion();
        cache.result = EventSystem::Raycast(pos);
        cache.hit = static_cast<bool>(cache.result);
    }
    cache.frame = Time::frameCount();
    return cache.result;
}

}  // namespace

// The system enabled earliest is the current one; when it is disabled, the next in the list takes
// over.
EventSystem* EventSystem::current() {
    return live_.empty() ? nullptr : live_.front();
}

RaycastResult EventSystem::Raycast(Vec2 screen) {
    ++raycasts_;
    std::vector<Canvas*>& passes = PassScratch();
    // Most canvases hold nothing that takes hits: leaving them out before sorting keeps the
    // others' order.
    Canvas::CollectPasses(passes, true);
    // Finding the main camera walks the scene: only world canvases need it.
    bool looked = false;
    const Camera* cam = nullptr;
    Affine2 worldToScreen;
    // Passes come bottom first, so the loop counts down: with three passes it visits 2, 1, 0. The
    // test happens before the decrement because the index is unsigned.
    for (size_t i = passes.size(); i-- > 0;) {
        Canvas* c = passes[i];
        if (c->effectiveMode() == RenderMode::WorldSpace) {
            if (!looked) {
                looked = true;
                cam = Camera::main();
                if (cam) worldToScreen = cam->WorldToScreen();
            }
            if (!cam) continue;
        }
        // The root must fit the current viewport before PassState builds a matrix from it, since a
        // query can come before this frame's layout.
        c->rootCanvas()->UpdateRoot();
        const UiNodeState s = c->PassState(worldToScreen);
        if (s.clipped && !s.clip.Contains(screen)) continue;
        RaycastVisitor visitor{screen};
        const RectTransform* parent = c->passParentRect();
        UiWalk::Node(c->transform(), s, parent, parent ? parent->size() : Vec2{}, visitor, true);
        if (visitor.hit) {
            RaycastResult r;
            r.gameObject = visitor.hit->gameObject();
            r.graphic = visitor.hit;
            r.canvas = c;
            r.screenPosition = screen;
            return r;
        }
    }
    return {};
}

bool EventSystem::IsPointerOverUI() {
    return static_cast<bool>(PointerRaycast());
}

// The flag keeps its value after a release, so it means something only while a press is in
// progress.
bool EventSystem::PressStartedOverUI() {
    const EventSystem* es = current();
    return es && es->pressing_ && es->pressStartedOverUi_;
}

void EventSystem::OnEnable() {
    Hover().valid = false;
    live_.push_back(this);
}

// The pointer is cancelled while this system is still listed, so handlers called from here can
// still find it through current() if it was the current one.
void EventSystem::OnDisable() {
    CancelPointer();
    std::erase(live_, this);
}

// Ends a press without a click: the pressed object gets its pointer up, a running drag gets its
// end, and everything hovered gets an exit.
void EventSystem::CancelPointer() {
    if (pressing_) {
        if (GameObject* press = data_.pointerPress.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        if (GameObject* drag = data_.pointerDrag.Get(); drag && data_.dragging)
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    ProcessHover(nullptr);
    ClearPress();
}

void EventSystem::ClearPress() {
    pressing_ = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerDrag.Reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void EventSystem::Update() {
    if (current() != this) return;
    const Vec2 pos = Input::PointerPosition();
    const RaycastResult hit = PointerRaycast();
    // The delta must be taken before the stored position is overwritten.
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.pointerCurrentRaycast = hit;

    ProcessHover(hit.gameObject.Get());
    if (Input::PointerPressed()) {
        if (pressing_) ProcessRelease(hit);  // released and pressed again within one frame
        ProcessPress(hit);
    }
    if (pressing_) ProcessDrag();
    // If the pointer went up and down again within the frame, it is still held, and the press just
    // begun must survive. A quick tap, pressed and released in one frame, is begun above and ended
    // here.
    if (pressing_ && Input::PointerReleased() && !Input::PointerHeld()) ProcessRelease(hit);

    if (Input::KeyPressed(Key::Escape)) onBack.Invoke();
    Navigation::Update();
}

void EventSystem::ProcessHover(GameObject* hovered) {
    GameObject* old = data_.pointerEnter.Get();
    if (old == hovered) return;
    // Exit the old chain and enter the new one, below their common ancestor.
    const Transform* newT = hovered ? hovered->transform() : nullptr;
    // With Panel holding A and B, moving from A to B finds Panel as the common ancestor: A gets an
    // exit, B an enter, and Panel hears nothing. Moving off the UI leaves this null, so the whole
    // old chain exits.
    const Transform* common = nullptr;
    for (const Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        if (newT && newT->IsChildOf(t)) {
            common = t;
            break;
        }
    }
    data_.pointerEnter = hovered;
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        Execute<IPointerExitHandler>(t->gameObject(),
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    for (Transform* t = hovered ? hovered->transform() : nullptr; t && t != common; t = t->parent())
        Execute<IPointerEnterHandler>(t->gameObject(),
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::ProcessPress(const RaycastResult& hit) {
    pressing_ = true;
    pressStartedOverUi_ = static_cast<bool>(hit);
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = hit;
    data_.eligibleForClick = true;
    data_.dragging = false;
    GameObject* target = hit.gameObject.Get();
    GameObject* press = FindHandler<IPointerDownHandler>(target);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object that handles only clicks still has to be remembered as pressed, or the release
    // would find nothing to match.
    if (!press) press = FindHandler<IPointerClickHandler>(target);
    data_.pointerPress = press;
    data_.rawPointerPress = target;
    // The drag target is looked up separately from the press target, so a button inside a
    // scrolling list can take the press while the list takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(target);
    data_.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) return;
    if (!data_.dragging) {
        const Vec2 moved = data_.position - data_.pressPosition;
        // Distance is measured from where the press began, so slow movement adds up. With a
        // threshold of 10, a move of (6, 7) gives 85 against 100 and waits, while (6, 8) gives 100
        // and starts the drag.
        if (moved.SqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // Once a different object takes the drag, the pressed one is let go and can no longer be
        // clicked, so scrolling a list by its button does not trigger the button. An object
        // handling both keeps its press and its click.
        if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.Reset();
            data_.rawPointerPress.Reset();
        }
    }
    if (data_.delta.SqrMagnitude() > 0.0f)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

// The pointer up goes to the pressed object wherever the pointer is now. A click also needs the
// nearest click handler under the release to be that same object, so sliding off a button before
// letting go cancels it.
void EventSystem::ProcessRelease(const RaycastResult& hit) {
    GameObject* press = data_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(hit.gameObject.Get());
    if (press && press == clickHandler && data_.eligibleForClick) {
        ++data_.clickCount;
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (GameObject* drag = data_.pointerDrag.Get(); drag && data_.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared last, because the handlers above still read the press and drag fields.
    ClearPress();
}

}  // namespace bw
