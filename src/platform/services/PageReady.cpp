/*
 * Polls a button in LateUpdate until a tap at its centre would reach it, then runs a callback once
 * and switches itself off. In a browser build the callback calls a function found by name on
 * Module; other builds attach nothing.
 */
#include "platform/services/PageReady.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

namespace bw {

void TapReady::Awake() {
    button_ = gameObject()->GetComponent<Button>();
}

bool TapReady::Tappable() const {
    const Button* button = button_.Get();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    const RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return false;
    const Rect r = rect->rect();
    const Vec2 centre = rect->LocalToScreen().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    // Hit tests do not stop at the screen's edge; a finger does.
    const Vec2 screen = Canvas::ViewportSize();
    // The far edges are outside: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does not.
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y)
        return false;
    const RaycastResult hit = EventSystem::Raycast(centre);
    const GameObject* top = hit.gameObject.Get();
    return top && top->transform()->IsChildOf(transform());
}

void TapReady::LateUpdate() {
    if (fired_ || !Tappable()) return;
    // Marked before the callback runs, so a callback that leads back here cannot fire twice.
    fired_ = true;
    SetEnabled(false);
    if (onReady_) onReady_();
}

namespace page {

#ifdef __EMSCRIPTEN__
void SignWhenTappable(Button* button, const char* hook) {
    if (!button) return;
    // The lambda keeps only the pointer, so the hook's text must outlive the wait, as a string
    // literal does.
    button->gameObject()->AddComponent<TapReady>([hook] {
        EM_ASM(
            {
                var name = UTF8ToString($0);
                if (typeof Module[name] == 'function') try {
                        Module[name]();
                    } catch (e) {
                        err(name + ': ' + e);
                    }
            },
            hook);
    });
}
#else
void SignWhenTappable(Button*, const char*) {}
#endif

}  // namespace page
}  // namespace bw
