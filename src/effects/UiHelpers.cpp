/*
 * Finds components on the same object and sets them up: a Button and Image switched together, and
 * a Canvas tied to the main camera.
 */
#include "effects/UiHelpers.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace bw {

// Change and AddListener may be called before Start, so each of them comes through here first; the
// flag keeps the lookup to one time, even when a component is absent.
void SpriteChangeBtn::Find() {
    if (found_) return;
    found_ = true;
    button_ = gameObject()->GetComponent<Button>();
    image_ = gameObject()->GetComponent<Image>();
}

void SpriteChangeBtn::Start() {
    Find();
    // The disabled picture speaks for itself; the button's greying would muddy it.
    if (button_) button_->colors.disabledColor = Color::White();
}

void SpriteChangeBtn::Change(bool enable) {
    Find();
    if (button_) button_->SetInteractable(enable);
    if (image_) image_->SetSprite(enable ? _enableSprie : _disableSprite);
}

void SpriteChangeBtn::AddListener(std::function<void()> action) {
    Find();
    if (button_ && action) button_->onClick.Subscribe(std::move(action));
}

void AssignCamera::Start() {
    if (auto* canvas = gameObject()->GetComponent<Canvas>()) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Camera::main();
    }
}

}  // namespace bw
