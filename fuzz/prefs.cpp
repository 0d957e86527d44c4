// The preference store's loader on any bytes in "prefs.json": every reader the game uses
// must answer a usable value for every key the file holds, and never throw.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/storage/Prefs.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(fuzz::Folder::kScratchIsDataDir);
    fuzz::Clear();
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::Plant(Prefs::FilePath(), bytes);
    Prefs::Reload();

    // The keys to ask for: those the file names (when it is an object), and the game's own.
    std::vector<std::string> keys = {"PrivacyPolicy", "Money", "StartTime", "Player", ""};
    const nlohmann::json parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (parsed.is_object())
        for (auto it = parsed.begin(); it != parsed.end() && keys.size() < 64; ++it)
            keys.push_back(it.key());

    const Prefs::IntRange range{-5, 1000};
    for (const std::string& key : keys) {
        (void)Prefs::GetInt(key, 7);
        const int ranged = Prefs::GetInt(key, 3, range);
        if (ranged < range.min || ranged > range.max)
            fuzz::Broken("a ranged read outside its range");
        if (!std::isfinite(Prefs::GetFloat(key, 0.5f))) fuzz::Broken("a float read not finite");
        (void)Prefs::GetString(key, "x");
        (void)Prefs::HasKey(key);
    }
    return 0;
}
