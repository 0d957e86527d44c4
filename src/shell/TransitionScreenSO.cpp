/*
 * Picks a splash picture at random and remembers it in the asset that Read fills.
 */
#include "shell/TransitionScreenSO.h"

#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace bw {

void TransitionScreenSO::ChangeSprite() {
    if (_spritesToRandom.empty()) return;
    // The upper bound is exclusive: three pictures give 0, 1 or 2.
    const int index = Random::Range(0, static_cast<int>(_spritesToRandom.size()));
    _currentSprite = _spritesToRandom[static_cast<size_t>(index)];
}

void TransitionScreenSO::Read(TransitionScreenSO& asset, const AssetReader& reader) {
    asset._spritesToRandom = reader.Strings("spritesToRandom");
    asset._currentSprite = reader.String("currentSprite", "");
}

}  // namespace bw
