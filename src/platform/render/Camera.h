// Orthographic camera looking down -z. `orthographicSize` is half the view height in world
// units; the width follows the aspect ratio of the viewport.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Hex(0x1d2330);

    // Viewport size in pixels; set by the render system each frame (defaults to 540×960).
    static void SetViewportSize(int width, int height);
    static int ViewportWidth() { return viewportWidth_; }
    static int ViewportHeight() { return viewportHeight_; }

    float aspect() const {
        return static_cast<float>(viewportWidth_) / static_cast<float>(viewportHeight_);
    }
    float HalfWidth() const { return orthographicSize * aspect(); }

    Vec2 ScreenToWorldPoint(Vec2 screenPixels) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Affine2 WorldToScreen() const;

    // The camera tagged "MainCamera", else the first camera of the loaded scenes.
    static Camera* main();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline std::vector<Camera*> enabled_;  // in the order they were enabled
    static inline int viewportWidth_ = 540;
    static inline int viewportHeight_ = 960;
};

}  // namespace bw
