/*
 * Loads a sticker set's two name lists and draws a random name from one of them.
 */
#include "round/StickersDataSO.h"

#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace bw {

std::string StickersDataSO::GetRandomSticker(ESent sent) const {
    const auto& pool = sent == ESent::Bad ? _badStickers : _goodStickers;
    if (pool.empty()) return {};
    // The upper bound is exclusive: three names give indices 0 to 2.
    return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

void StickersDataSO::Read(StickersDataSO& asset, const AssetReader& reader) {
    asset._goodStickers = reader.Strings("goodStickers");
    asset._badStickers = reader.Strings("badStickers");
}

}  // namespace bw
