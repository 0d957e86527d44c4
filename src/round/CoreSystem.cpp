/*
 * Holds preference writes for the round, looks up its controllers once at start, and releases the
 * writes on destruction.
 */
#include "round/CoreSystem.h"

#include "characters/OpponentController.h"
#include "effects/VFXController.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "round/LevelController.h"

namespace bw {

void CoreSystem::Initialize() {
    Time::SetTargetFrameRate(60);
    Prefs::HoldWrites();
    _holdsPrefs = true;
    _levelController = FindObjectOfType<LevelController>();
    _opponentController = FindObjectOfType<OpponentController>();
}

void CoreSystem::OnDestroy() {
    // Releases only a hold that Initialize took, and clearing the flag keeps it to one release.
    if (_holdsPrefs) Prefs::ReleaseWrites();
    _holdsPrefs = false;
}

VFXController* CoreSystem::GetVFXController() const {
    return VFXController::instance();
}

}  // namespace bw
