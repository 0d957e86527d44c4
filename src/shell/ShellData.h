// The shell's data assets: the settings it reads (the privacy-policy address) and the texts of
// its screens, kept in data files so neither needs code to change or translate.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "shell/ShellText.h"

namespace bw {

class AssetReader;

// assets/data/ShellSettings.json
class ShellSettings {
  public:
    std::string privacyPolicyUrl;  // a web page; empty: the page shipped with the game

    static void Read(ShellSettings& asset, const AssetReader& reader);
    static const ShellSettings& Get();
};

}  // namespace bw
