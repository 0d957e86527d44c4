// Where assets and the player's data live. The asset root is the source tree's assets/ in a
// build, overridable by BRINDLEWICK_ASSETS; the data folder follows XDG unless --data-dir says.
#pragma once

#include <filesystem>
#include <string>

namespace bw {

class Paths {
  public:
    static const std::filesystem::path& AssetRoot();
    static void SetAssetRoot(const std::filesystem::path& root);

    static const std::filesystem::path& DataDir();  // created on first use
    static void SetDataDir(const std::filesystem::path& dir);
};

}  // namespace bw
