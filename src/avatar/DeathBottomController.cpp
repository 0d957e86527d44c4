/*
 * Replaces the zone's children with the template named by the opponent's league.
 */
#include "avatar/DeathBottomController.h"

#include "characters/LeagueSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bw {

void DeathBottomController::Start() {
    // Clearing comes before the league checks, so with no league or no known template the zone is
    // left without decoration.
    for (Transform* child : transform()->children())
        Destroy(child->gameObject());
    auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) return;
    const std::string& name = opponent->league->deathBottomTemplate;
    if (name.empty() || !Templates::Has(name)) return;
    Instantiate(name, transform());
}

}  // namespace bw
