/*
 * Reads the wheel's authored settings, reports unusable values through the reader and answers
 * whether the wheel's character is beaten.
 */
#include "economy/RouletData.h"

#include <string_view>

#include "characters/PersonSO.h"
#include "platform/core/Resources.h"

namespace bw {

bool RouletData::FirstPersonDefeated() const {
    return _firstPerson && _firstPerson->defeated;
}

void RouletData::Read(RouletData& asset, const AssetReader& reader) {
    asset._firstPerson = PersonSO::LoadAsset(reader.AssetName("firstPerson"));
    // A year at most, so the period's seconds stay within an int.
    asset._periodShowHour = reader.Int("periodShowHour", 1, 24 * 365, 8);
    asset._itemTemplate = reader.String("itemTemplate", "wheel_segment");
    asset._turnCount = reader.Int("turnCount", 1, 100, 3);
    asset._duration = reader.Float("duration", 3.0f);
    // The negated range also refuses NaN, which fails both comparisons.
    if (!(asset._duration > 0.0f && asset._duration <= 60.0f))
        reader.Fail("duration", "must be a number of seconds above 0 and at most 60");
    if (reader.Has("ease")) {
        const std::string name = reader.String("ease");
        bool found = false;
        // Finds the ease by comparing the text with the name of each value from 0 to InOutBounce.
        // The match is exact, so "outcirc" does not find OutCirc; without the key _ease keeps the
        // value it had.
        for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
            if (name == EaseName(static_cast<Ease>(e))) {
                asset._ease = static_cast<Ease>(e);
                found = true;
            }
        }
        if (!found) reader.Fail("ease", "must name an ease such as \"OutCirc\"");
    }
}

}  // namespace bw
