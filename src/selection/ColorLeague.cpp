/*
 * Copies the league colour once, in Start, onto whichever of the two components the object has;
 * without an opponent or a league they keep the colours they had.
 */
#include "selection/ColorLeague.h"

#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace bw {

void ColorLeague::Awake() {
    _image = gameObject()->GetComponent<Image>();
    _sr = gameObject()->GetComponent<SpriteRenderer>();
}

void ColorLeague::Start() {
    const auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) return;
    const Color color = opponent->league->color;
    if (Image* image = _image.Get()) image->color = color;
    if (SpriteRenderer* sr = _sr.Get()) sr->color = color;
}

}  // namespace bw
