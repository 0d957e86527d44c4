// The shell's data assets: the settings it reads (the privacy-policy address) and the texts of
// its screens, kept in data files so neither needs code to change or translate.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bw {

class AssetReader;

// assets/data/ShellSettings.json
class ShellSettings {
  public:
    std::string privacyPolicyUrl;  // a web page; empty: the page shipped with the game

    static void Read(ShellSettings& asset, const AssetReader& reader);
    static const ShellSettings& Get();
};

// assets/data/ShellText.json: a flat object of phrase keys to text.
class ShellText {
  public:
    std::map<std::string, std::string, std::less<>> phrases;

    static void Read(ShellText& asset, const AssetReader& reader);
    // The phrase, or the key itself when the table lacks it (a visible, harmless gap).
    static std::string Get(std::string_view key);
};

}  // namespace bw
