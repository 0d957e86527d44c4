// The advert settings asset's reader on any bytes: a clean read or an AssetError naming the
// file. Anything else thrown escapes and counts as a crash.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/core/Resources.h"
#include "shell/ads/AdSettings.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    AdSettings settings;
    try {
        Resources::ReadFromText(settings, fuzz::Bytes(data, size), "AdSettings");
    } catch (const AssetError& e) {
        if (std::string_view(e.what()).find("AdSettings.json") == std::string_view::npos)
            fuzz::Broken("an asset error that does not name the file");
        return 0;
    }
    if (!std::isfinite(settings.fillRate) || !std::isfinite(settings.loadDelaySeconds) ||
        !std::isfinite(settings.videoSeconds))
        fuzz::Broken("accepted settings with a time or rate that is not a number");
    return 0;
}
