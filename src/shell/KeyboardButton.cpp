/*
 * Marks its Button as the navigation default on waking, then looks for Enter on each update and
 * sends the press through the Button, so its usual click handling applies.
 */
#include "shell/KeyboardButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"

namespace bw {

void KeyboardButton::Awake() {
    if (auto* button = gameObject()->GetComponent<Button>()) button->navigationDefault = true;
}

void KeyboardButton::Update() {
    if (!Input::KeyPressed(Key::Enter) || Navigation::EnterTakenByFocus()) return;
    auto* button = gameObject()->GetComponent<Button>();
    if (button && Navigation::Reachable(*button)) button->Press();
}

}  // namespace bw
