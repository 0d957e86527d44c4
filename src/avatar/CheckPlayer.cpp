/*
 * Switches the platform's own collider off once its top is higher than the avatar's centre; Update
 * never switches it back on, only OnEnable does.
 */
#include "avatar/CheckPlayer.h"

#include "avatar/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace bw {

void CheckPlayer::Awake() {
    _collider = gameObject()->GetComponent<Collider2D>();
}

void CheckPlayer::OnEnable() {
    if (Collider2D* c = _collider.Get()) c->SetEnabled(true);
}

void CheckPlayer::Update() {
    Collider2D* own = _collider.Get();
    if (!own || !own->enabled()) return;
    // The avatar may appear later than the platform, so the lookup repeats until its collider is
    // found.
    if (!_player)
        if (PlayerController* pc = PlayerController::instance())
            _player = pc->gameObject()->GetComponent<Collider2D>();
    Collider2D* player = _player.Get();
    if (!player) return;
    if (own->bounds().max().y > player->bounds().center.y) own->SetEnabled(false);
}

}  // namespace bw
