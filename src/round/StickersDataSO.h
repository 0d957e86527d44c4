// A sticker set: the pictures a side may post for Good and for Bad items.
#pragma once

#include <string>
#include <vector>

#include "round/RoundTypes.h"

namespace bw {

class AssetReader;

class StickersDataSO {
  public:
    std::vector<std::string> _goodStickers;  // sprite names
    std::vector<std::string> _badStickers;

    // A uniformly chosen sprite of the set's Bad pictures for Bad, of its Good ones otherwise;
    // empty when that half of the set is empty.
    std::string GetRandomSticker(ESent sent) const;

    static void Read(StickersDataSO& asset, const AssetReader& reader);
};

}  // namespace bw
