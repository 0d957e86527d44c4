/*
 * Awake either hides the object and drops this component, or destroys the object whole.
 */
#include "shell/StartStateObject.h"

#include "platform/core/Engine.h"

namespace bw {

void StartStateObject::Awake() {
    if (_state == EStartState::Disable) {
        gameObject()->SetActive(false);
        bw::Destroy(this);
    } else {
        bw::Destroy(gameObject());
    }
}

}  // namespace bw
