/*
 * Reads the shell settings from their asset and shares one loaded copy.
 */
#include "shell/ShellData.h"

#include "platform/core/Resources.h"

namespace bw {

void ShellSettings::Read(ShellSettings& asset, const AssetReader& reader) {
    asset.privacyPolicyUrl = reader.String("privacyPolicyUrl");
}

const ShellSettings& ShellSettings::Get() {
    // Loaded on the first call; the static pointer keeps the returned reference valid afterwards.
    static const std::shared_ptr<ShellSettings> settings =
        Resources::Load<ShellSettings>("ShellSettings");
    return *settings;
}

}  // namespace bw
