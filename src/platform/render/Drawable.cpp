/*
 * Keeps the enabled drawables and the screen overlays, and draws one whole frame from them.
 * RenderFrame passes the renderer's size to the camera, sorts a copy of the enabled drawables,
 * draws them, then runs the overlays. Without a renderer it does nothing; without a camera it
 * still clears to black and draws the overlays.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace bw {

void Drawable::OnEnable() {
    enabled_.push_back(this);
}
void Drawable::OnDisable() {
    std::erase(enabled_, this);
}

int Graphics::AddOverlay(int order, Overlay overlay) {
    const int id = ++nextOverlay_;
    overlays_.push_back({id, order, std::move(overlay)});
    // Stable, so overlays of equal order draw in the order they were added.
    std::stable_sort(
        overlays_.begin(), overlays_.end(),
        [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void Graphics::RenderFrame() {
    Renderer* r = renderer_;
    if (!r) return;
    // Has to come before WorldToScreen, which scales by this size.
    Camera::SetViewportSize(r->Width(), r->Height());
    Camera* cam = Camera::main();
    r->BeginFrame(cam ? cam->backgroundColor : Color::Black());
    if (cam) {
        const Affine2 worldToScreen = cam->WorldToScreen();
        sorted_.assign(Drawable::Enabled().begin(), Drawable::Enabled().end());
        std::sort(sorted_.begin(), sorted_.end(), [](const Drawable* a, const Drawable* b) {
            if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            // Each drawable has its own sequence number, so ties never depend on how std::sort
            // treats equals.
            return a->sequence() < b->sequence();
        });
        for (Drawable* d : sorted_)
            d->Draw(*r, worldToScreen);
    }
    for (auto& overlay : overlays_)
        overlay.draw(*r);
    r->EndFrame();
}

}  // namespace bw
