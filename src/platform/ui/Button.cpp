/*
 * Pointer and direct clicks pass the same check in Press before onClick fires.
 */
#include "platform/ui/Button.h"

namespace bw {

bool Button::Press() {
    if (!IsLive() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    // A refused click is dropped here, its result unread.
    Press();
}

void Button::OnDestroy() {
    onClick.Clear();
}

}  // namespace bw
