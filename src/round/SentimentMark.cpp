/*
 * Shows the good or bad sprite of a chat item and pins it near an upper corner of the bubble.
 */
#include "round/SentimentMark.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void SentimentMark::Awake() {
    _image = gameObject()->GetComponent<SpriteRenderer>();
}

void SentimentMark::Show(ESent sent, Vec2 itemSize, bool mirrored) {
    _sent = sent;
    if (_image) {
        _image->SetSprite(sent == ESent::Bad ? _badSprite : _goodSprite);
        _image->size = {_size, _size};
    }
    const Vec3 p = transform()->localPosition();
    // Positions count from the item's centre, so half its size minus the inset lands just inside
    // the corner.
    const float x = itemSize.x * 0.5f - _inset.x;
    transform()->SetLocalPosition({mirrored ? -x : x, itemSize.y * 0.5f - _inset.y, p.z});
}

}  // namespace bw
