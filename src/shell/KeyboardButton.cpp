#include "shell/KeyboardButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"

namespace bw {

void KeyboardButton::Update() {
    if (!Input::KeyPressed(Key::Enter)) return;
    if (auto* button = gameObject()->GetComponent<Button>()) button->Press();
}

}  // namespace bw
