// The save file's loader on any bytes, as the game reads it at the first use of the match
// state: a usable file is applied to the real catalogue, anything else is set aside. Either
// way the catalogue must then hold values the game can use and save back to a readable file.
#include <cstdint>

#include "FuzzSupport.h"
#include "characters/LeaguesData.h"
#include "characters/SaveGame.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"

using namespace bw;

namespace {

LeaguesData& Catalogue() {
    static std::shared_ptr<LeaguesData> data = [] {
        fuzz::Quiet();
        Paths::SetDataDir(fuzz::Scratch());
        return Resources::Load<LeaguesData>("LeaguesData");
    }();
    return *data;
}

void CheckRanges(const LeaguesData& data) {
    for (const auto& league : data.leagues) {
        if (!league) continue;
        for (const auto& p : league->persons) {
            if (!p) continue;
            if (p->power.additionsStartLikes < 0 || p->power.additionsStartLikes > 1000000)
                fuzz::Broken("start likes outside their range after a load");
            if (p->price.CurViewedAdvertising < 0 ||
                p->price.CurViewedAdvertising > std::max(p->price.buyPersonAdvertising, 0))
                fuzz::Broken("adverts watched outside their range after a load");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LeaguesData& catalogue = Catalogue();
    fuzz::Clear();
    fuzz::Plant(SaveGame::FilePath(), fuzz::Bytes(data, size));
    SaveGame::LoadData(catalogue);
    CheckRanges(catalogue);

    std::string problem;
    if (!SaveGame::Parse(SaveGame::Serialize(SaveGame::Collect(catalogue)), &problem))
        fuzz::Broken("the loaded progress does not save to a readable file");
    // The pure parser agrees with itself on the same bytes.
    std::string first, second;
    const bool a = SaveGame::Parse(fuzz::Bytes(data, size), &first).has_value();
    const bool b = SaveGame::Parse(fuzz::Bytes(data, size), &second).has_value();
    if (a != b || first != second) fuzz::Broken("the parser answered twice differently");
    if (!a && first.empty()) fuzz::Broken("a refused file without a reason");
    return 0;
}
