/*
 * Kills a body in contact with the top zone whose vertical scale is under the fixed limit,
 * whatever its tag.
 */
#include "avatar/DeathTopTrigger.h"

#include "avatar/IDie.h"
#include "avatar/PlayerDeath.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"

namespace bw {

void DeathTopTrigger::OnCollisionStay2D(const Collision2D& collision) {
    // PlayerDeath::Update may report this same flattening first; the flag keeps it to one report.
    if (PlayerDeath::IsDie()) return;
    GameObject* other = collision.gameObject();
    if (!other || other->transform()->localScale().y >= kFlattenedScale) return;
    PlayerDeath::ReportDeath("Top_Flatten_Death");
    if (auto* die = other->GetComponent<IDie>()) die->Die(true);
}

}  // namespace bw
