/*
 * Switches a circle's markers. Defeated and current are independent and can show together; next
 * needs both to be false, and the boss marker follows its own flag.
 */
#include "selection/LeagueProgressCircle.h"

#include "platform/core/GameObject.h"

namespace bw {

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void LeagueProgressCircle::Show(bool isDefeated, bool isBoss, bool isCurrent) {
    SetActive(defeat, isDefeated);
    SetActive(next, !isCurrent && !isDefeated);
    SetActive(current, isCurrent);
    SetActive(boss, isBoss);
}

}  // namespace bw
