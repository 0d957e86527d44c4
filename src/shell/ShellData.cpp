#include "shell/ShellData.h"

#include "platform/core/Resources.h"

namespace bw {

void ShellSettings::Read(ShellSettings& asset, const AssetReader& reader) {
    asset.privacyPolicyUrl = reader.String("privacyPolicyUrl");
}

const ShellSettings& ShellSettings::Get() {
    static const std::shared_ptr<ShellSettings> settings =
        Resources::Load<ShellSettings>("ShellSettings");
    return *settings;
}

void ShellText::Read(ShellText& asset, const AssetReader& reader) {
    for (const auto& [key, value] : reader.node().items())
        if (value.is_string()) asset.phrases[key] = value.get<std::string>();
}

std::string ShellText::Get(std::string_view key) {
    static const std::shared_ptr<ShellText> text = Resources::Load<ShellText>("ShellText");
    auto it = text->phrases.find(key);
    return it != text->phrases.end() ? it->second : std::string(key);
}

}  // namespace bw
