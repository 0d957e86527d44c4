// Where assets and the player's data live. The asset root is BRINDLEWICK_ASSETS when set, else
// share/brindlewick beside an installed binary's folder, else the source tree's assets/ (a
// build); the data folder follows XDG unless --data-dir says.
#pragma once

#include <filesystem>
#include <string>

namespace bw {

class Paths {
  public:
    static const std::filesystem::path& AssetRoot();
    static void SetAssetRoot(const std::filesystem::path& root);

    // The folder set by SetDataDir, else the default one; created on first use. Empty when
    // neither is known: the stores then keep their values in memory only.
    static const std::filesystem::path& DataDir();
    // An explicit folder: used as given, whatever the environment holds.
    static void SetDataDir(const std::filesystem::path& dir);

    // "$XDG_DATA_HOME/brindlewick", or "$HOME/.local/share/brindlewick" when XDG_DATA_HOME is
    // unset, empty or relative (the XDG rules ignore a relative one). Empty, with the reason
    // in *why, when neither gives an absolute folder. Never throws. In a browser page it is
    // "/brindlewick", the folder the page keeps in the browser's store.
    static std::filesystem::path DefaultDataDir(std::string* why = nullptr);
};

}  // namespace bw
