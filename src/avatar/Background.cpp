/*
 * Swaps the object's sprite once, at start, for the background of the opponent's league; without
 * an opponent, league or background name the existing sprite stays.
 */
#include "avatar/Background.h"

#include "characters/LeagueSO.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void Background::Start() {
    auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league || opponent->league->background.empty()) return;
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>())
        sprite->SetSprite(opponent->league->background);
}

}  // namespace bw
