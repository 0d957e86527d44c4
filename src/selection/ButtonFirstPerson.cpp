/*
 * Decides once, in Start, whether the button can be pressed; with no character assigned it stays
 * locked.
 */
#include "selection/ButtonFirstPerson.h"

#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace bw {

void ButtonFirstPerson::Awake() {
    if (!_button) _button = gameObject()->GetComponent<Button>();
}

void ButtonFirstPerson::Start() {
    if (Button* b = _button.Get()) b->SetInteractable(_firstPerson && _firstPerson->defeated);
}

}  // namespace bw
