// The root of a tree of UI objects and how it reaches the screen.
//
// A screen-space canvas covers the viewport; its size in canvas units comes from the scaler:
// with ScaleWithScreenSize the scale factor is 2^lerp(log2(W / refW), log2(H / refH), match),
// so a 1080×1920 reference fills a 540×960 viewport at factor 0.5 whatever the match. Overlay
// canvases draw after the world in one pass per overlay order (kOverlayOrder unless a canvas
// sets its own), sorted by sorting layer, sorting order, then creation; other overlays (an
// advert banner or screen) draw between those passes by their order. A ScreenSpaceCamera
// canvas is laid out the same way but draws in the world pass, sorted with sprites; without a
// camera it behaves as an overlay. A WorldSpace canvas is placed by its own Transform, its
// units are world units, and it draws in the world pass through the camera, sorted with
// sprites.
//
// A canvas below another canvas is part of it, unless overrideSorting is set: then it draws
// (and takes pointer hits) as its own pass with its own sorting layer and order.
//
// Inside a pass, objects draw in hierarchy order: an object's graphics, then its children in
// order. So later siblings are on top, and the event system's hit test agrees with what is seen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/ui/RectTransform.h"

namespace bw {

class Graphic;
class RectTransform;
class Renderer;
class Transform;
struct UiNodeState;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Drawable {
  public:
    static constexpr int kOverlayOrder = 0;
    static constexpr float kScreenUnitsPerSvg = 1.0f;

    Canvas() { family_ = Family::Canvas; }

    // Drawable::sortingLayer and sortingOrder order the canvas among passes.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // ScreenSpaceCamera: the camera it fills
    bool overrideSorting = false;
    // The Graphics overlay pass a screen overlay canvas draws in. Passes of other overlays (an
    // advert banner) go between canvases of different orders; within one order, the sorting
    // layer and order decide.
    void SetOverlayOrder(int order);
    int overlayOrder() const { return overlayOrder_; }

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0 matches width, 1 height
    float constantScaleFactor = 1.0f;
    // Canvas units per SVG unit for slice borders and native sizes; 0 picks the mode's
    // default: 1 on screen canvases, Graphics::kUnitsPerSvg in the world.
    float unitsPerSvg = 0.0f;

    bool IsLive() const { return live_; }
    // The nearest live canvas above this one (nested canvases), or null for a root canvas.
    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // True when the canvas draws as its own pass (a root, or an override below another).
    bool drawsOwnPass() const;
    // The root's render mode, with a camera canvas lacking a camera read as an overlay.
    RenderMode effectiveMode() const;

    // Viewport pixels per canvas unit on screen canvases (1 for world canvases).
    float scaleFactor() const;
    // Size of the root rectangle in canvas units.
    Vec2 size() const;
    // The size a screen canvas gives its root; false for world canvases and nested ones.
    bool ScreenRootSize(Vec2* out) const;
    float UnitsPerSvg() const;
    RectTransform* rectTransform() const;

    // Maps this canvas object's local space to viewport pixels (world canvases through the main
    // camera, or through the given world-to-screen matrix).
    Affine2 LocalToScreen() const;
    Affine2 LocalToScreenWith(const Affine2& worldToScreen) const;
    // Maps the local space of any object to viewport pixels through its root canvas (or the
    // main camera when it has none).
    static Affine2 TransformToScreen(const Transform* t);
    static Affine2 TransformToScreenWith(const Transform* t, const Affine2& worldToScreen);
    // The viewport the canvases lay out for: the renderer's, or the camera default.
    static Vec2 ViewportSize();

    // Sizes and places a screen canvas root for the current viewport (walks do this).
    void UpdateRoot();
    // Brings this pass's layout and positions up to date without drawing. The pass is skipped
    // while nothing it reads has changed since a pass that moved nothing.
    void Prepare();
    // How many layout passes Prepare ran, on this canvas and on all of them.
    int64_t layoutPasses() const { return layoutPasses_; }
    static int64_t allLayoutPasses() { return allLayoutPasses_; }
    // The state the walk of this pass starts from: its matrix, and for a nested canvas the
    // groups and masks above it. World canvases map through `worldToScreen`.
    UiNodeState PassState(const Affine2& worldToScreen) const;
    RectTransform* passParentRect() const;
    // False when no live graphic anywhere below this canvas has raycastTarget set, so its pass
    // cannot take the pointer. The graphics are gathered again only after a reparent anywhere
    // or a graphic below this canvas going live or stopping; the flags are read each time.
    bool MayTakePointer() const;
    // A graphic on `t` went live or stopped: every canvas on it or above gathers again.
    static void GraphicsChangedAt(const Transform* t);

    void Draw(Renderer& renderer, const Affine2& worldToScreen) override;
    // The overlay pass: every overlay canvas in order.
    // Draws the screen overlay canvases of one overlay order.
    static void DrawOverlays(Renderer& renderer, int overlayOrder = kOverlayOrder);

    // Canvases drawing their own pass, bottom first: world and camera ones, then overlays.
    // `pointerOnly` leaves out those that cannot take the pointer (MayTakePointer), in the
    // same order as the rest.
    static void CollectPasses(std::vector<Canvas*>& out, bool pointerOnly = false);
    static const std::vector<Canvas*>& Live() { return live_list_; }
    // Changes whenever a canvas goes live or stops.
    static uint64_t liveVersion() { return liveVersion_; }
    // Something a layout pass reads changed at `t`: every live canvas on `t` and above lays out
    // again; with none there, so do the live canvases below `t` (a root hanging below other
    // objects reads the rectangles above it).
    static void ChangedAt(const Transform* t);
    // As ChangedAt, for a move in the hierarchy, which changes what lies above `t`.
    static void HierarchyChanged(const Transform* t) {
        ++markRound_;
        ChangedAt(t);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Lays the tree out before the first frame's other Starts read positions (objects start in
    // creation order, and a canvas is made before its contents).
    void Start() override;
    // Keeps layout current even when nothing draws (headless logic).
    void LateUpdate() override;

  private:
    void DrawPass(Renderer& renderer, const Affine2& worldToScreen);
    void InheritedState(UiNodeState& s, const Affine2& worldToScreen) const;
    static bool PassBefore(const Canvas* a, const Canvas* b);

    void ReleaseTransform();
    // The nearest and the topmost live canvas above, found again only after a reparent
    // anywhere or a canvas going live or not.
    void Ancestry() const;

    // What one pass reads besides its own fields and the viewport: the renderer (labels measure
    // through it), the root canvas and its marks (any change in the root's tree or, outside
    // every canvas, among its ancestors marks it). Equal inputs mean nothing the pass reads has
    // changed.
    struct Inputs {
        const Renderer* renderer = nullptr;
        const Canvas* root = nullptr;
        uint64_t marks = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsOf(const Canvas* root) const;
    // Everything a layout pass reads: its inputs and the canvas's own mode and scale. Equal
    // stamps mean equal inputs.
    struct LayoutStamp {
        bool valid = false;
        Inputs inputs;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        bool overrideSorting = false;
        Vec2 viewport;  // screen canvases only: a world canvas sizes itself
        float scale = 0.0f;
        bool operator==(const LayoutStamp&) const = default;
    };
    LayoutStamp LayoutNow(const Inputs& inputs, RenderMode mode, Vec2 view, float scale) const;
    // The scaler's own fields, as the last pass that moved nothing read them: with these and
    // the viewport unchanged, the scale factor is what that pass used.
    struct ScalerFields {
        CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
        float constant = 0.0f;
        Vec2 reference;
        float match = 0.0f;
        bool operator==(const ScalerFields&) const = default;
    };
    ScalerFields ScalerNow() const {
        return {scaleMode, constantScaleFactor, referenceResolution, matchWidthOrHeight};
    }
    // The pieces of effectiveMode, scaleFactor and UpdateRoot, for callers that already hold
    // the root, its mode and the viewport (one pass asks for them once).
    static RenderMode ModeOf(const Canvas* root);
    static float ScaleOf(const Canvas* root, RenderMode mode, Vec2 view);
    void UpdateRootWith(bool isRoot, RenderMode mode, Vec2 view, float scale);
    // A live world canvas with no canvas above (a label on a chat item): nothing to place.
    bool IsWorldRoot() const;
    // A live screen root canvas whose layout stamp and placed Transform stand as its last
    // pass left them: placing the root again would write what it holds.
    bool ScreenRootStands() const;
    // What the last check that found this canvas still (IsWorldRoot with an equal stamp, or
    // ScreenRootStands) read from outside its own fields. While these, the canvas's own fields
    // and, for a screen root, the viewport and its Transform stand, that check would answer
    // the same again: Prepare returns after a handful of comparisons. Anything that writes the
    // stamp or the root's placement forgets it.
    struct QuietSeen {
        bool valid = false;
        bool world = false;   // a world root; else a screen overlay root
        uint64_t shared = 0;  // SharedVersion()
        const Renderer* renderer = nullptr;
        uint64_t marks = 0;
    };
    // Moves with any reparent and any canvas going live or stopping: a sum of counters that
    // only grow, so it moves whenever one of them does.
    static uint64_t SharedVersion();
    bool StillQuiet() const;
    // Prepare past a failed StillQuiet, kept apart so that a quiet frame pays for no more.
    [[gnu::noinline]] void PrepareAgain();
    void SeenQuiet(bool world) const;
    mutable QuietSeen quiet_;

    // The live graphics below this canvas (nested canvases included), for MayTakePointer.
    mutable std::vector<const Graphic*> graphicsBelow_;
    mutable uint64_t graphicsHierarchy_ = ~uint64_t{0};
    mutable bool graphicsStale_ = true;

    bool live_ = false;
    int overlayOrder_ = kOverlayOrder;
    LayoutStamp laidOut_;  // the inputs of the last pass that moved nothing
    ScalerFields scalerSeen_;
    // Marks: a walk from a change gives every live canvas above it the current round. A canvas
    // already holding the round has everything above it holding it too, so the walk stops
    // there; reading a canvas's marks, and any move in the hierarchy, start a new round, so a
    // mark after a read always gives a new value.
    mutable uint64_t marks_ = 0;
    static inline uint64_t markRound_ = 1;
    static void MarkBelow(const Transform* at, uint64_t round);
    int64_t layoutPasses_ = 0;
    static inline int64_t allLayoutPasses_ = 0;
    mutable uint64_t ancestryHierarchy_ = ~uint64_t{0};
    mutable uint64_t ancestryLive_ = ~uint64_t{0};
    mutable Canvas* parentCanvas_ = nullptr;
    mutable Canvas* rootAbove_ = nullptr;  // topmost live canvas above; null for a root
    static inline uint64_t liveVersion_ = 0;
    // While a screen canvas places its root, what the Transform held before and what the canvas
    // wrote: values nobody changed since are given back when the canvas stops placing it.
    bool drivingTransform_ = false;
    Vec3 savedPosition_, savedScale_, savedEuler_;
    Vec3 wrotePosition_, wroteScale_, wroteEuler_;
    uint64_t wroteAt_ = 0;  // Transform::writeVersion() right after those writes
    Vec2 lastRootSize_{-1.0f, -1.0f};
    // The scale factor for the inputs it was computed from (asked for on every size query).
    mutable Vec2 scaleFor_{-1.0f, -1.0f};
    mutable Vec2 scaleRef_;
    mutable float scaleMatch_ = -1.0f;
    mutable float scale_ = 1.0f;
    mutable Ref<RectTransform> rect_;
    static inline std::vector<Canvas*> live_list_;
    static inline std::vector<Canvas*> scratch_;
    static inline std::vector<int> overlayOrders_;  // those with a registered overlay pass
    static void AddOverlayPass(int order);
};

}  // namespace bw
