#include "platform/core/Paths.h"

#include <cstdlib>
#include <system_error>

#ifndef BW_ASSET_DIR
#define BW_ASSET_DIR "assets"
#endif

namespace bw {

namespace {
std::filesystem::path& AssetRootStorage() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("BRINDLEWICK_ASSETS"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(BW_ASSET_DIR);
    }();
    return root;
}
std::filesystem::path& DataDirStorage() {
    static std::filesystem::path dir = [] {
        std::filesystem::path base;
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            base = xdg;
        else if (const char* home = std::getenv("HOME"); home && *home)
            base = std::filesystem::path(home) / ".local" / "share";
        else
            base = std::filesystem::temp_directory_path();
        return base / "brindlewick";
    }();
    return dir;
}
}  // namespace

const std::filesystem::path& Paths::AssetRoot() {
    return AssetRootStorage();
}
void Paths::SetAssetRoot(const std::filesystem::path& root) {
    AssetRootStorage() = root;
}

const std::filesystem::path& Paths::DataDir() {
    auto& dir = DataDirStorage();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}
void Paths::SetDataDir(const std::filesystem::path& dir) {
    DataDirStorage() = dir;
}

}  // namespace bw
