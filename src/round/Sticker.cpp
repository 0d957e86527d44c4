#include "round/Sticker.h"

#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

EStyleContent Sticker::RandomStyleContent() {
    const int r = Random::Range(0, 100);
    if (!_gameData || r > _gameData->contentSetup.chanceUnique) return EStyleContent::Normal;
    return EStyleContent::Unique;
}

void Sticker::Content() {
    // League sets arrive with the leagues; until then every sticker comes from the default set.
    StickersDataSO* set = _gameData ? _gameData->stickerSetup.stickersAsset.get() : nullptr;
    if (set && _imageContent) {
        std::string picture = set->GetRandomSticker(_curSent);
        if (!picture.empty()) _imageContent->SetSprite(std::move(picture));
    }
}

void Sticker::SizeAfterAssignContent() {
    // The picture's bounds; stickers are square pictures of 2.4 world units.
    _size = {2.4f, 2.4f};
}

}  // namespace bw
