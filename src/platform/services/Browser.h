// Opens a web page in the system browser. Addresses come from data assets, so only plain
// http:// and https:// addresses are handed to the desktop; anything else (file:, javascript:,
// custom schemes, control characters) is refused with a warning. A page shipped with the game
// opens through OpenFile, which builds the file:// address itself from a file that exists.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace bw {

class Browser {
  public:
    // True when the address was handed to the browser.
    static bool OpenUrl(const std::string& url);
    // The check OpenUrl applies: http or https, a host, no spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    // Opens a local page: only an existing regular file, as a file:// address of its absolute
    // path with every byte outside letters, digits, "-._~/" percent-encoded. No shell runs.
    static bool OpenFile(const std::filesystem::path& file);
    // The address OpenFile hands over for an absolute path.
    static std::string FileUrl(const std::filesystem::path& absolute);

    // Replaces SDL_OpenURL (tests record addresses instead of launching a browser); an empty
    // function restores it. The backend returns whether it opened the page. It receives only
    // addresses that passed the checks above.
    using Backend = std::function<bool(const std::string& url)>;
    static void SetBackend(Backend backend);
};

// Shorthand for Browser::OpenUrl.
inline bool OpenUrl(const std::string& url) {
    return Browser::OpenUrl(url);
}

}  // namespace bw
