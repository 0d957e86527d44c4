// Every kind of data asset through the asset reader, on any bytes: the first byte picks the
// kind (and the asset it stands in for), the rest is the file's text. A read ends in a clean
// accept or an AssetError naming the file; anything else thrown escapes and counts as a crash.
// Assets the text refers to load from the real asset root, as in the game.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "achievements/AchievementKits.h"
#include "avatar/PlayerData.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "economy/ComboData.h"
#include "platform/core/Resources.h"
#include "round/GameDataSO.h"
#include "round/StickersDataSO.h"
#include "shell/ShellData.h"
#include "shell/TransitionScreenSO.h"
#include "shell/ads/AdSettings.h"

using namespace bw;

namespace {

template <class T>
void Read(std::string_view text, std::string_view name) {
    T asset;
    try {
        Resources::ReadFromText(asset, text, name);
    } catch (const AssetError& e) {
        const std::string file = std::filesystem::path(name).filename().string() + ".json";
        if (std::string_view(e.what()).find(file) == std::string_view::npos &&
            std::string_view(e.what()).find(".json") == std::string_view::npos)
            fuzz::Broken("an asset error that names no file");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size == 0) return 0;
    const std::string_view text = fuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 13) {
        case 0:
            Read<GameDataSO>(text, "GameData");
            break;
        case 1:
            Read<PersonSO>(text, "characters/campus/Grimsby");
            break;
        case 2:
            Read<PersonSOTutorial>(text, "characters/training/Rory");
            break;
        case 3:
            Read<LeagueSO>(text, "leagues/Campus");
            break;
        case 4:
            Read<LeaguesData>(text, "LeaguesData");
            break;
        case 5:
            Read<StickersDataSO>(text, "stickers/Campus");
            break;
        case 6:
            Read<PlayerData>(text, "PlayerData");
            break;
        case 7:
            Read<ShellSettings>(text, "ShellSettings");
            break;
        case 8:
            Read<ShellText>(text, "ShellText");
            break;
        case 9:
            Read<TransitionScreenSO>(text, "TransitionScreen");
            break;
        case 10:
            Read<AdSettings>(text, "AdSettings");
            break;
        case 11:
            Read<AchievementsData>(text, "AchievementsData");
            break;
        default:
            Read<ComboData>(text, "ComboData");
            break;
    }
    return 0;
}
