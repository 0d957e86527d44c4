// The sprite catalogue's loader on any bytes in "sprites.json": it either loads (and every
// sprite it lists can be looked up by name) or refuses with a description, keeping what it had.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/render/SpriteCatalog.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::Clear();
    const std::filesystem::path file = fuzz::Scratch() / "sprites.json";
    fuzz::Plant(file, fuzz::Bytes(data, size));

    SpriteCatalog catalog;
    catalog.AddSolid("before", {1.0f, 1.0f});
    std::string error;
    if (!catalog.Load(file, &error)) {
        if (error.empty()) fuzz::Broken("a refused catalogue without a reason");
        if (catalog.Find("before") != 0) fuzz::Broken("a refused catalogue lost what it had");
        return 0;
    }
    for (int i = 0; i < catalog.Count(); ++i) {
        const SpriteInfo& info = catalog.Info(i);
        if (catalog.Find(info.name) != i) fuzz::Broken("a loaded sprite is not found by name");
        if (!std::isfinite(info.size.x) || !std::isfinite(info.size.y))
            fuzz::Broken("a loaded sprite with a size that is not a number");
    }
    return 0;
}
