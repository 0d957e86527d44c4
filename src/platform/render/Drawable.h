// Anything the camera draws in the world: sprites, world-space labels. Enabled drawables
// register themselves; the frame draws them sorted by layer, order, then creation. Screen
// overlays (canvases, advert screens) draw after the world, in their own order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Renderer;

class Drawable : public Component {
  public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    uint64_t sequence() const { return sequence_; }

    virtual void Draw(Renderer& renderer, const Affine2& worldToScreen) = 0;

    static const std::vector<Drawable*>& Enabled() { return enabled_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t sequence_ = ++nextSequence_;
    static inline uint64_t nextSequence_ = 0;
    static inline std::vector<Drawable*> enabled_;
};

// The current renderer, set by the application (absent in logic-only tests), and the frame.
class Graphics {
  public:
    static void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    static Renderer* renderer() { return renderer_; }
    static constexpr float kUnitsPerSvg = 0.01f;  // 100 SVG units make one world unit

    // Screen-space passes drawn after the world, lowest order first. Returns an id to remove.
    using Overlay = std::function<void(Renderer&)>;
    static int AddOverlay(int order, Overlay overlay);
    static void RemoveOverlay(int id);

    // Draws the world through the main camera, then the overlays. Allocation-free once warm.
    static void RenderFrame();

  private:
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    static inline Renderer* renderer_ = nullptr;
    static inline std::vector<Drawable*> sorted_;
    static inline std::vector<OverlayEntry> overlays_;
    static inline int nextOverlay_ = 0;
};

}  // namespace bw
