#include "effects/TurnMotion.h"

#include "effects/MotionPreference.h"

namespace bw {

// A comfort setting with no analytics event of its own: it only flips and shows.
void TurnReducedMotion::Click() {
    _isOn = !_isOn;
    StoreSetting(_isOn);
    ChangeText(Caption());
}

bool TurnReducedMotion::ReadSetting() const {
    return MotionPreference::IsReduced();
}

void TurnReducedMotion::StoreSetting(bool on) {
    MotionPreference::SetReduced(on);
}

}  // namespace bw
