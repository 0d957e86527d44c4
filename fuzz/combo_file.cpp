// The combo levels' loader on any bytes: a usable "Combo.json" is taken as written, anything
// else is set aside for the start levels and written back. Either way what is held then saves
// to a file that reads back to the same levels.
#include <cstdint>

#include "FuzzSupport.h"
#include "economy/ComboData.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(fuzz::Folder::kScratchIsDataDir);
    fuzz::Clear();
    ComboData combo;
    fuzz::Plant(combo.GetPath(), fuzz::Bytes(data, size));

    ComboData::ComboSerializeObject parsed(-1, -1);
    const bool usable = ComboData::Parse(fuzz::Bytes(data, size), parsed);
    combo.Load();
    if (usable &&
        (combo.ExtraLikes() != parsed.extraLikes || combo.TouchesApply() != parsed.touchesApply))
        fuzz::Broken("a usable file loaded other levels than it holds");
    if (!usable && (combo.ExtraLikes() != combo._startExtraLikes ||
                    combo.TouchesApply() != combo._startTouchesApply))
        fuzz::Broken("a refused file did not give the start levels");

    ComboData::ComboSerializeObject back(-1, -1);
    const std::string text = ComboData::Serialize({combo.ExtraLikes(), combo.TouchesApply()});
    if (!ComboData::Parse(text, back) || back.extraLikes != combo.ExtraLikes() ||
        back.touchesApply != combo.TouchesApply())
        fuzz::Broken("the levels do not save to a file that reads back the same");
    return 0;
}
