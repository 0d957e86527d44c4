/*
 * Plays a short press animation on an item's first child when the item reports a touch. Awake
 * finds the parts and subscribes, Start builds one paused sequence per sentiment, and Play
 * restarts the matching one.
 */
#include "round/Subsidence.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "round/AContent.h"

namespace bw {

void Subsidence::Awake() {
    Transform* root = transform();
    _content = root->childCount() > 0 ? root->GetChild(0) : nullptr;
    _image = _content ? _content->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    _item = gameObject()->GetComponent<AContent>();
    if (_item) _touchToken = _item->OnTouch.Subscribe([this] { Play(); });
}

Sequence Subsidence::Build(Color flash, float restY) {
    Sequence s = Tweens::NewSequence();
    // The dip and the flash share the first 0.03 s, the return takes 0.03 s and the fade 0.06 s:
    // 0.12 s in all.
    s.Append(Tweens::LocalMoveY(_content, restY - _shift, 0.03f))
        .Join(Tweens::ColorTo(_image, flash, 0.03f))
        .Append(Tweens::LocalMoveY(_content, restY, 0.03f))
        .Append(Tweens::ColorTo(_image, Color::White(), _delay))
        .SetAutoKill(false)
        .SetUpdate(true)
        .Pause();
    return s;
}

void Subsidence::Start() {
    if (!_content || !_image) return;
    // Read once, so both sequences return to the same height.
    const float restY = _content->localPosition().y;
    _animSeqGood = Build(_goodFon, restY);
    _animSeqBad = Build(_badFon, restY);
}

void Subsidence::Play() {
    if (!_item) return;
    Sequence& s = _item->sent() == ESent::Bad ? _animSeqBad : _animSeqGood;
    s.Restart();
}

void Subsidence::OnDestroy() {
    if (_item && _touchToken) _item->OnTouch.Unsubscribe(_touchToken);
    _animSeqGood.Kill(false);
    _animSeqBad.Kill(false);
}

}  // namespace bw
