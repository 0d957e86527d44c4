#include "round/CoreSystem.h"

#include "characters/OpponentController.h"
#include "effects/VFXController.h"
#include "platform/core/Time.h"
#include "round/LevelController.h"

namespace bw {

void CoreSystem::Initialize() {
    Time::SetTargetFrameRate(60);
    _levelController = FindObjectOfType<LevelController>();
    _opponentController = FindObjectOfType<OpponentController>();
}

VFXController* CoreSystem::GetVFXController() const {
    return VFXController::instance();
}

}  // namespace bw
