#include "platform/core/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#ifndef BW_ASSET_DIR
#define BW_ASSET_DIR "assets"
#endif
#ifndef BW_INSTALLED_ASSETS
#define BW_INSTALLED_ASSETS "../share/brindlewick"
#endif

namespace bw {

namespace {
// An installed game keeps its assets at a fixed place from its binary's folder
// (bin/../share/brindlewick), so it runs from any working folder and any prefix. A binary
// with no such folder beside it is a build, which reads the source tree's assets.
std::filesystem::path InstalledAssets() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    const std::filesystem::path root = (exe.parent_path() / BW_INSTALLED_ASSETS).lexically_normal();
    if (!std::filesystem::is_regular_file(root / "art" / "sprites.json", ec)) return {};
    return root;
}

std::filesystem::path& AssetRootStorage() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("BRINDLEWICK_ASSETS"); env && *env)
            return std::filesystem::path(env);
        if (std::filesystem::path installed = InstalledAssets(); !installed.empty())
            return installed;
        return std::filesystem::path(BW_ASSET_DIR);
    }();
    return root;
}

// Only an absolute folder counts: a relative one would move with the working directory.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

struct DataDirState {
    std::optional<std::filesystem::path> chosen;  // SetDataDir, or the default once computed
};

DataDirState& DataDirStorage() {
    static DataDirState state;
    return state;
}
}  // namespace

const std::filesystem::path& Paths::AssetRoot() {
    return AssetRootStorage();
}
void Paths::SetAssetRoot(const std::filesystem::path& root) {
    AssetRootStorage() = root;
}

std::filesystem::path Paths::DefaultDataDir(std::string* why) {
#ifdef __EMSCRIPTEN__
    // Where the page mounts the browser's store before the game starts.
    (void)why;
    return "/brindlewick";
#endif
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "brindlewick";
    if (auto home = AbsoluteEnv("HOME")) return *home / ".local" / "share" / "brindlewick";
    if (why) *why = "neither XDG_DATA_HOME nor HOME names an absolute folder";
    return {};
}

const std::filesystem::path& Paths::DataDir() {
    DataDirState& state = DataDirStorage();
    if (!state.chosen) state.chosen = DefaultDataDir();
    if (!state.chosen->empty()) {
        std::error_code ec;
        std::filesystem::create_directories(*state.chosen, ec);
    }
    return *state.chosen;
}
void Paths::SetDataDir(const std::filesystem::path& dir) {
    DataDirStorage().chosen = dir;
}

}  // namespace bw
