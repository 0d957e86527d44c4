/*
 * Reports and kills an object tagged Player when it enters the trigger.
 */
#include "avatar/DeathBottomTrigger.h"

#include "avatar/IDie.h"
#include "avatar/PlayerDeath.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace bw {

void DeathBottomTrigger::OnTriggerEnter2D(Collider2D& other) {
    static const Tag kPlayer = Tag::Of("Player");
    // Once a death is on record, a further entry must not report a second cause.
    if (PlayerDeath::IsDie() || !other.gameObject()->CompareTag(kPlayer)) return;
    PlayerDeath::ReportDeath("Bottom_Death");
    if (auto* die = other.gameObject()->GetComponent<IDie>()) die->Die(true);
}

}  // namespace bw
