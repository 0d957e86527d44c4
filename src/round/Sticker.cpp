/*
 * Picks a random picture for the item's sentiment, gives the sticker its fixed size and fits the
 * sentiment badge to that size.
 */
#include "round/Sticker.h"

#include "characters/LeagueSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "round/SentimentMark.h"

namespace bw {

void Sticker::Awake() {
    AContent::Awake();
    if (GameObject* content = contentChild())
        _mark = content->GetComponentInChildren<SentimentMark>(true);
}

EStyleContent Sticker::RandomStyleContent() {
    const int r = Random::Range(0, 100);
    if (!_gameData || r > _gameData->contentSetup.chanceUnique) return EStyleContent::Normal;
    return EStyleContent::Unique;
}

void Sticker::Content() {
    StickersDataSO* set = nullptr;
    if (_style == EStyleContent::Unique)
        if (LeagueSO* league = _league()) set = league->stickers.get();
    // Reached for a Normal style, and for a Unique one whose league or league set is absent, so
    // the default set stands in.
    if (!set && _gameData) set = _gameData->stickerSetup.stickersAsset.get();
    if (set && _imageContent) {
        std::string picture = set->GetRandomSticker(_curSent);
        // An empty name means the set has no picture for this sentiment; the sprite then stays as
        // it was.
        if (!picture.empty()) _imageContent->SetSprite(std::move(picture));
    }
}

void Sticker::SizeAfterAssignContent() {
    // The picture's bounds; stickers are square pictures of 2.4 world units.
    _size = {2.4f, 2.4f};
}

void Sticker::ApplySize() {
    AContent::ApplySize();
    if (_mark) _mark->Show(_curSent, _size, _curDirection != EDirection::Right);
}

}  // namespace bw
