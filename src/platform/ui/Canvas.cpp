#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiWalk.h"

namespace bw {

namespace {

// Product of the local matrices from just below `ancestor` down to `t`.
Affine2 Relative(const Transform* ancestor, const Transform* t) {
    Affine2 m;
    for (const Transform* x = t; x && x != ancestor; x = x->parent())
        m = x->LocalMatrix() * m;
    return m;
}

// GetComponent<Canvas>'s answer without its dynamic_cast: ancestry and screen mapping ask it
// for every object above a canvas.
Canvas* CanvasOn(const GameObject* go) {
    for (const auto& c : go->components())
        if (c->family() == Component::Family::Canvas && !c->destroyPending())
            return static_cast<Canvas*>(c.get());
    return nullptr;
}

Affine2 MainCameraWorldToScreen() {
    const Camera* cam = Camera::main();
    return cam ? cam->WorldToScreen() : Affine2{};
}

struct DrawVisitor {
    Renderer& renderer;
    void OnGraphic(Graphic& g, const UiNodeState& s, bool visible) {
        if (visible) g.DrawUi(renderer, s);
    }
    void EnterClip(const UiNodeState& inner) { renderer.SetClip(inner.clip); }
    void LeaveClip(const UiNodeState& restored) {
        if (restored.clipped)
            renderer.SetClip(restored.clip);
        else
            renderer.ClearClip();
    }
};

}  // namespace

Vec2 Canvas::ViewportSize() {
    if (const Renderer* r = Graphics::renderer())
        return {static_cast<float>(r->Width()), static_cast<float>(r->Height())};
    return {static_cast<float>(Camera::ViewportWidth()),
            static_cast<float>(Camera::ViewportHeight())};
}

Canvas::Inputs Canvas::InputsOf(const Canvas* root) const {
    Inputs in;
    in.renderer = Graphics::renderer();
    in.root = root;
    if (root->marks_ == markRound_) ++markRound_;  // a later mark must differ from this read
    in.marks = root->marks_;
    return in;
}

void Canvas::ChangedAt(const Transform* t) {
    const uint64_t round = markRound_;
    const Transform* at = t;
    bool marked = false;
    for (; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!go) break;
        for (const auto& c : go->components()) {
            if (c->family() != Component::Family::Canvas) continue;
            const auto* cv = static_cast<const Canvas*>(c.get());
            if (!cv->live_) continue;
            if (cv->marks_ == round) return;  // and so is every live canvas above
            cv->marks_ = round;
            marked = true;
        }
    }
    if (!marked) MarkBelow(at, round);
}

void Canvas::MarkBelow(const Transform* at, uint64_t round) {
    // A root hanging below other objects reads the rectangles of its ancestors and nothing else
    // outside its tree. Every live canvas below `at` takes the round, nested ones too, so that a
    // canvas holding the round still has every live canvas above it holding it.
    if (!at) return;
    for (Canvas* c : live_list_) {
        for (const Transform* p = c->transform()->parent(); p; p = p->parent())
            if (p == at) {
                c->marks_ = round;
                break;
            }
    }
}

void UiChangedAt(const Transform* t) {
    Canvas::ChangedAt(t);
}

void UiHierarchyChanged(const Transform* t) {
    Canvas::HierarchyChanged(t);
}

void Canvas::Ancestry() const {
    const bool current = ancestryHierarchy_ == Transform::hierarchyVersion() &&
                         ancestryLive_ == liveVersion_ &&
                         !(parentCanvas_ && parentCanvas_->destroyPending()) &&
                         !(rootAbove_ && rootAbove_->destroyPending());
    if (current) return;
    ancestryHierarchy_ = Transform::hierarchyVersion();
    ancestryLive_ = liveVersion_;
    parentCanvas_ = rootAbove_ = nullptr;
    if (!gameObject()) return;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = CanvasOn(t->gameObject()); c && c->live_) {
            if (!parentCanvas_) parentCanvas_ = c;
            rootAbove_ = c;
        }
}

Canvas* Canvas::parentCanvas() const {
    Ancestry();
    return parentCanvas_;
}

Canvas* Canvas::rootCanvas() const {
    Ancestry();
    return rootAbove_ ? rootAbove_ : const_cast<Canvas*>(this);
}

bool Canvas::drawsOwnPass() const {
    return live_ && (overrideSorting || isRootCanvas());
}

RenderMode Canvas::effectiveMode() const {
    return ModeOf(rootCanvas());
}

RenderMode Canvas::ModeOf(const Canvas* root) {
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return ScaleOf(root, ModeOf(root), ViewportSize());
}

float Canvas::ScaleOf(const Canvas* root, RenderMode mode, Vec2 view) {
    if (mode == RenderMode::WorldSpace) return 1.0f;
    if (root->scaleMode == CanvasScaleMode::ConstantPixelSize)
        return root->constantScaleFactor > 0.0f ? root->constantScaleFactor : 1.0f;
    const Vec2 ref = root->referenceResolution;
    if (ref.x <= 0.0f || ref.y <= 0.0f || view.x <= 0.0f || view.y <= 0.0f) return 1.0f;
    const float match = Clamp01(root->matchWidthOrHeight);
    if (view == root->scaleFor_ && ref == root->scaleRef_ && match == root->scaleMatch_)
        return root->scale_;
    const float logWidth = std::log2(view.x / ref.x);
    const float logHeight = std::log2(view.y / ref.y);
    root->scaleFor_ = view;
    root->scaleRef_ = ref;
    root->scaleMatch_ = match;
    root->scale_ = std::exp2(Lerp(logWidth, logHeight, match));
    return root->scale_;
}

Vec2 Canvas::size() const {
    const Canvas* root = rootCanvas();
    if (effectiveMode() == RenderMode::WorldSpace) {
        const RectTransform* rt = root->rectTransform();
        return rt ? rt->size() : Vec2{};
    }
    return ViewportSize() / scaleFactor();
}

bool Canvas::ScreenRootSize(Vec2* out) const {
    if (!live_ || !isRootCanvas() || effectiveMode() == RenderMode::WorldSpace) return false;
    *out = ViewportSize() / scaleFactor();
    return true;
}

float Canvas::UnitsPerSvg() const {
    const Canvas* root = rootCanvas();
    if (root->unitsPerSvg > 0.0f) return root->unitsPerSvg;
    return effectiveMode() == RenderMode::WorldSpace ? Graphics::kUnitsPerSvg : kScreenUnitsPerSvg;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

bool Canvas::ScreenRootStands() const {
    if (!laidOut_.valid || !drivingTransform_ || !live_) return false;
    // Read from the ancestry kept for the current hierarchy, without refreshing it.
    if (ancestryHierarchy_ != Transform::hierarchyVersion() || ancestryLive_ != liveVersion_ ||
        parentCanvas_ || rootAbove_)
        return false;
    if (!(laidOut_.inputs == InputsOf(this)) || !(laidOut_.viewport == ViewportSize()))
        return false;
    // A camera canvas follows its camera, which the stamp does not see.
    if (renderMode != RenderMode::ScreenSpaceOverlay &&
        ModeOf(this) != RenderMode::ScreenSpaceOverlay)
        return false;
    // The viewport is in the stamp; with it and the scaler's fields as they were, the scale is
    // what the last pass computed.
    if (laidOut_.mode != RenderMode::ScreenSpaceOverlay ||
        laidOut_.overrideSorting != overrideSorting || !(ScalerNow() == scalerSeen_))
        return false;
    // Bit for bit, as the Transform compares a write; a transform unwritten since holds them.
    const Transform* t = transform();
    if (t->UnchangedSince(wroteAt_)) return true;
    return SameBits(t->localPosition(), wrotePosition_) && SameBits(t->localScale(), wroteScale_) &&
           SameBits(t->localEulerAngles(), wroteEuler_);
}

uint64_t Canvas::SharedVersion() {
    return Transform::hierarchyVersion() + liveVersion_;
}

void Canvas::SeenQuiet(bool world) const {
    quiet_.valid = true;
    quiet_.world = world;
    quiet_.shared = SharedVersion();
    quiet_.renderer = Graphics::renderer();
    quiet_.marks = marks_;
}

// Inlined into Prepare: on a quiet canvas this check is all a frame costs.
[[gnu::always_inline]] inline bool Canvas::StillQuiet() const {
    // With the shared counters as they were, the ancestry and liveness are as the last check
    // read them; with the marks as they were, reading them again would not start a new round
    // either (the last read already left the round past them).
    if (!quiet_.valid || quiet_.marks != marks_ || quiet_.shared != SharedVersion() ||
        quiet_.renderer != Graphics::renderer() || overrideSorting != laidOut_.overrideSorting)
        return false;
    if (quiet_.world) return renderMode == RenderMode::WorldSpace;
    return renderMode == RenderMode::ScreenSpaceOverlay && laidOut_.viewport == ViewportSize() &&
           ScalerNow() == scalerSeen_ && transform()->UnchangedSince(wroteAt_);
}

void Canvas::UpdateRoot() {
    if (ScreenRootStands()) return;
    const Canvas* root = rootCanvas();
    const RenderMode mode = ModeOf(root);
    const Vec2 view = mode == RenderMode::WorldSpace ? Vec2{} : ViewportSize();
    UpdateRootWith(root == this, mode, view, ScaleOf(root, mode, view));
}

void Canvas::UpdateRootWith(bool isRoot, RenderMode mode, Vec2 view, float s) {
    quiet_.valid = false;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!live_ || !isRoot || mode == RenderMode::WorldSpace) {
        rt->SetDriver(nullptr);
        ReleaseTransform();
        return;
    }
    rt->SetDriver(this);
    const Vec2 rootSize = view / s;
    if (!(rootSize == lastRootSize_)) {
        lastRootSize_ = rootSize;
        rt->SyncSubtree();  // children anchored to a resized root move now
    }
    // World placement so that world positions and corners read sensibly: viewport pixels
    // with y up for overlays, the camera's world units for camera canvases.
    Transform* t = transform();
    if (!drivingTransform_) {
        drivingTransform_ = true;
        savedPosition_ = t->localPosition();
        savedScale_ = t->localScale();
        savedEuler_ = t->localEulerAngles();
    }
    const Vec2 pivot = rt->pivot();
    const float z = t->localPosition().z;
    if (mode == RenderMode::ScreenSpaceCamera) {
        const Camera* cam = worldCamera.Get();
        const float unitsPerPixel = 2.0f * cam->orthographicSize / view.y;
        const Vec2 centre = cam->transform()->position().xy();
        const Vec2 offset{(pivot.x - 0.5f) * view.x, (pivot.y - 0.5f) * view.y};
        wrotePosition_ = {centre.x + offset.x * unitsPerPixel, centre.y + offset.y * unitsPerPixel,
                          z};
        wroteScale_ = {s * unitsPerPixel, s * unitsPerPixel, 1.0f};
    } else {
        wrotePosition_ = {pivot.x * view.x, pivot.y * view.y, z};
        wroteScale_ = {s, s, 1.0f};
    }
    wroteEuler_ = {};
    t->SetLocalPosition(wrotePosition_);
    t->SetLocalScale(wroteScale_);
    t->SetLocalEulerAngles(wroteEuler_);
    wroteAt_ = Transform::writeVersion();
}

void Canvas::ReleaseTransform() {
    quiet_.valid = false;
    if (!drivingTransform_) return;
    drivingTransform_ = false;
    lastRootSize_ = {-1.0f, -1.0f};
    Transform* t = transform();
    if (t->localPosition() == wrotePosition_) t->SetLocalPosition(savedPosition_);
    if (t->localScale() == wroteScale_) t->SetLocalScale(savedScale_);
    if (t->localEulerAngles() == wroteEuler_) t->SetLocalEulerAngles(savedEuler_);
}

Affine2 Canvas::LocalToScreen() const {
    // Only world canvases need the main camera, and finding it walks the scene.
    if (effectiveMode() == RenderMode::WorldSpace)
        return LocalToScreenWith(MainCameraWorldToScreen());
    return LocalToScreenWith({});
}

Affine2 Canvas::LocalToScreenWith(const Affine2& worldToScreen) const {
    if (!gameObject()) return {};
    const Canvas* root = rootCanvas();
    if (effectiveMode() == RenderMode::WorldSpace)
        return worldToScreen * transform()->LocalToWorld();
    const RectTransform* rt = root->rectTransform();
    const Vec2 view = ViewportSize();
    const float s = scaleFactor();
    const Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
    // Root units (y up, origin at its pivot) to viewport pixels (y down).
    const Affine2 rootToScreen{s, 0.0f, 0.0f, -s, pivot.x * view.x, (1.0f - pivot.y) * view.y};
    return rootToScreen * Relative(root->transform(), transform());
}

Affine2 Canvas::TransformToScreen(const Transform* t) {
    const Canvas* root = nullptr;
    for (const Transform* x = t; x; x = x->parent())
        if (Canvas* c = CanvasOn(x->gameObject()); c && c->live_) root = c;
    if (root && root->effectiveMode() != RenderMode::WorldSpace)
        return root->LocalToScreenWith({}) * Relative(root->transform(), t);
    return MainCameraWorldToScreen() * t->LocalToWorld();
}

Affine2 Canvas::TransformToScreenWith(const Transform* t, const Affine2& worldToScreen) {
    const Canvas* root = nullptr;
    for (const Transform* x = t; x; x = x->parent())
        if (Canvas* c = CanvasOn(x->gameObject()); c && c->live_) root = c;
    if (!root || root->effectiveMode() == RenderMode::WorldSpace)
        return worldToScreen * t->LocalToWorld();
    return root->LocalToScreenWith(worldToScreen) * Relative(root->transform(), t);
}

bool Canvas::PassBefore(const Canvas* a, const Canvas* b) {
    const int ra = a->effectiveMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    const int rb = b->effectiveMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    if (ra != rb) return ra < rb;
    if (ra == 1 && a->overlayOrder_ != b->overlayOrder_) return a->overlayOrder_ < b->overlayOrder_;
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence() < b->sequence();
}

void Canvas::CollectPasses(std::vector<Canvas*>& out, bool pointerOnly) {
    // The order of PassBefore, with each canvas's key worked out once rather than at every
    // comparison (a key asks for the canvas's root).
    struct Key {
        int overlay, overlayOrder, sortingLayer, sortingOrder;
        uint64_t sequence;
        Canvas* canvas;
        bool operator<(const Key& o) const {
            if (overlay != o.overlay) return overlay < o.overlay;
            if (overlayOrder != o.overlayOrder) return overlayOrder < o.overlayOrder;
            if (sortingLayer != o.sortingLayer) return sortingLayer < o.sortingLayer;
            if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
            return sequence < o.sequence;
        }
    };
    static std::vector<Key> keys = [] {
        std::vector<Key> v;
        v.reserve(64);
        return v;
    }();
    keys.clear();
    for (Canvas* c : live_list_) {
        if (!c->drawsOwnPass() || (pointerOnly && !c->MayTakePointer())) continue;
        const int overlay = c->effectiveMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        keys.push_back({overlay, overlay ? c->overlayOrder_ : 0, c->sortingLayer, c->sortingOrder,
                        c->sequence(), c});
    }
    std::sort(keys.begin(), keys.end());
    out.clear();
    for (const Key& k : keys)
        out.push_back(k.canvas);
}

void Canvas::InheritedState(UiNodeState& s, const Affine2& worldToScreen) const {
    // A nested canvas with its own pass still fades, locks and clips with the objects above.
    if (isRootCanvas()) return;
    const Transform* self = transform();
    for (const Transform* t = self->parent(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (const auto* g = go->GetComponent<CanvasGroup>(); g && g->IsLive()) {
            UiNodeState above;
            UiWalk::ApplyGroup(*g, above);
            s.alpha *= above.alpha;
            s.interactable = s.interactable && above.interactable;
            s.blocksRaycasts = s.blocksRaycasts && above.blocksRaycasts;
        }
        if (const auto* m = go->GetComponent<RectMask>(); m && m->IsLive()) {
            if (const RectTransform* rt = RectTransform::Of(go)) {
                const Rect box =
                    UiWalk::ScreenBox(TransformToScreenWith(t, worldToScreen), rt->rect());
                s.clip = s.clipped ? UiWalk::Intersect(s.clip, box) : box;
                s.clipped = true;
            }
        }
        if (const Canvas* c = CanvasOn(go); c && c->live_ && !c->parentCanvas()) break;
    }
}

UiNodeState Canvas::PassState(const Affine2& worldToScreen) const {
    UiNodeState s;
    s.toScreen = LocalToScreenWith(worldToScreen);
    s.unitsPerSvg = UnitsPerSvg();
    InheritedState(s, worldToScreen);
    return s;
}

void Canvas::DrawPass(Renderer& renderer, const Affine2& worldToScreen) {
    rootCanvas()->UpdateRoot();
    const UiNodeState s = PassState(worldToScreen);
    if (s.clipped && (s.clip.w <= 0.0f || s.clip.h <= 0.0f)) return;
    if (s.clipped)
        renderer.SetClip(s.clip);
    else
        renderer.ClearClip();
    DrawVisitor visitor{renderer};
    const RectTransform* parent = passParentRect();
    UiWalk::Node(transform(), s, parent, parent ? parent->size() : Vec2{}, visitor, true);
    renderer.ClearClip();
}

namespace {
void GatherLiveGraphics(const Transform* t, std::vector<const Graphic*>& out) {
    for (const auto& c : t->gameObject()->components()) {
        if (c->family() != Component::Family::Ui) continue;
        const auto* u = static_cast<const UiBehaviour*>(c.get());
        if (u->role() == UiRole::Graphic && u->IsLive())
            out.push_back(static_cast<const Graphic*>(u));
    }
    for (const Transform* child : t->children())
        GatherLiveGraphics(child, out);
}
}  // namespace

bool Canvas::MayTakePointer() const {
    // A graphic going live or stopping marks the canvases above it, a move into or out of the
    // tree bumps the hierarchy version; any other graphic below is not live, and so takes no
    // hits.
    if (graphicsStale_ || graphicsHierarchy_ != Transform::hierarchyVersion()) {
        graphicsStale_ = false;
        graphicsHierarchy_ = Transform::hierarchyVersion();
        graphicsBelow_.clear();
        if (gameObject()) GatherLiveGraphics(transform(), graphicsBelow_);
    }
    for (const Graphic* g : graphicsBelow_)
        if (g->raycastTarget) return true;
    return false;
}

void Canvas::GraphicsChangedAt(const Transform* t) {
    for (; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (c->family() == Component::Family::Canvas)
                static_cast<const Canvas*>(c.get())->graphicsStale_ = true;
}

void GraphicLiveChanged(const UiBehaviour* graphic) {
    if (graphic->gameObject()) Canvas::GraphicsChangedAt(graphic->transform());
}

RectTransform* Canvas::passParentRect() const {
    const Transform* p = gameObject() ? transform()->parent() : nullptr;
    return p ? RectTransform::Of(p->gameObject()) : nullptr;
}

void Canvas::Draw(Renderer& renderer, const Affine2& worldToScreen) {
    // World and camera canvases come here, in the world's sorted order.
    if (!drawsOwnPass() || effectiveMode() == RenderMode::ScreenSpaceOverlay) return;
    DrawPass(renderer, worldToScreen);
}

void Canvas::DrawOverlays(Renderer& renderer, int overlayOrder) {
    CollectPasses(scratch_);
    for (Canvas* c : scratch_)
        if (c->effectiveMode() == RenderMode::ScreenSpaceOverlay &&
            c->overlayOrder_ == overlayOrder)
            c->DrawPass(renderer, {});
}

void Canvas::AddOverlayPass(int order) {
    if (std::find(overlayOrders_.begin(), overlayOrders_.end(), order) != overlayOrders_.end())
        return;
    overlayOrders_.push_back(order);
    scratch_.reserve(64);
    Graphics::AddOverlay(order, [order](Renderer& r) { Canvas::DrawOverlays(r, order); });
}

void Canvas::SetOverlayOrder(int order) {
    overlayOrder_ = order;
    if (live_) AddOverlayPass(order);
    ++liveVersion_;  // the passes' order changed: a still pointer may be over another canvas
}

Canvas::LayoutStamp Canvas::LayoutNow(const Inputs& inputs, RenderMode mode, Vec2 view,
                                      float scale) const {
    LayoutStamp s;
    s.valid = true;
    s.inputs = inputs;
    s.mode = mode;
    s.overrideSorting = overrideSorting;
    s.viewport = view;
    s.scale = scale;
    return s;
}

bool Canvas::IsWorldRoot() const {
    // Read from the ancestry kept for the current hierarchy, without refreshing it.
    return live_ && renderMode == RenderMode::WorldSpace &&
           ancestryHierarchy_ == Transform::hierarchyVersion() && ancestryLive_ == liveVersion_ &&
           !parentCanvas_ && !rootAbove_;
}

void Canvas::Prepare() {
    LayoutGroup::NoticeChanges();
    if (StillQuiet()) return;
    PrepareAgain();
}

void Canvas::PrepareAgain() {
    quiet_.valid = false;
    if (laidOut_.valid) {
        // A world canvas of its own neither places its root nor has a root placing it: with
        // the stamp unchanged there is nothing to do, and asking costs a few comparisons.
        if (IsWorldRoot()) {
            if (laidOut_ == LayoutNow(InputsOf(this), RenderMode::WorldSpace, {}, 1.0f)) {
                SeenQuiet(true);
                return;
            }
        } else if (ScreenRootStands()) {
            // A camera canvas follows its camera, which only the full check reads.
            if (renderMode == RenderMode::ScreenSpaceOverlay) SeenQuiet(false);
            return;
        }
    }
    if (!drawsOwnPass()) return;
    Canvas* root = rootCanvas();
    const RenderMode mode = ModeOf(root);
    const Vec2 view = mode == RenderMode::WorldSpace ? Vec2{} : ViewportSize();
    const ScalerFields scaler = root->ScalerNow();
    const float scale = ScaleOf(root, mode, view);
    root->UpdateRootWith(root->isRootCanvas(), mode, view, scale);
    const LayoutStamp before = LayoutNow(InputsOf(root), mode, view, scale);
    if (before == laidOut_) {
        scalerSeen_ = scaler;
        return;
    }
    const UiNodeState s;  // layout needs no matrices
    UiPrepareVisitor visitor;
    const RectTransform* parent = passParentRect();
    UiWalk::Node(transform(), s, parent, parent ? parent->size() : Vec2{}, visitor, true);
    ++layoutPasses_;
    ++allLayoutPasses_;
    // A pass that moved something may not have settled (a fitted group inside another reads
    // its child's old size): only a pass that moved nothing lets the next ones be skipped.
    laidOut_ = InputsOf(root) == before.inputs ? before : LayoutStamp{};
    if (laidOut_.valid) scalerSeen_ = scaler;
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    live_ = true;
    ++liveVersion_;
    ChangedAt(transform());  // itself too: its tree may have changed while it was off
    laidOut_ = {};
    quiet_.valid = false;
    live_list_.push_back(this);
    AddOverlayPass(overlayOrder_);
    rootCanvas()->UpdateRoot();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    ChangedAt(transform());  // while still live: the canvases above lay out without it
    live_ = false;
    ++liveVersion_;
    std::erase(live_list_, this);
    if (RectTransform* rt = rectTransform()) rt->SetDriver(nullptr);
    ReleaseTransform();
}

void Canvas::Start() {
    Prepare();
}

void Canvas::LateUpdate() {
    Prepare();
}

}  // namespace bw
