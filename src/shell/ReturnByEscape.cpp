/*
 * Checks on each update whether Escape was pressed and raises OnEscape.
 */
#include "shell/ReturnByEscape.h"

#include "platform/core/Input.h"

namespace bw {

void ReturnByEscape::Update() {
    if (Input::KeyPressed(Key::Escape)) OnEscape.Invoke();
}

}  // namespace bw
