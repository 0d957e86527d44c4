// Opens a web page in the system browser. Addresses come from data assets, so only plain
// http:// and https:// addresses are handed to the desktop; anything else (file:, javascript:,
// custom schemes, control characters) is refused with a warning.
#pragma once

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

    // Replaces SDL_OpenURL (tests record addresses instead of launching a browser); an empty
    // function restores it. The backend returns whether it opened the page.
    using Backend = std::function<bool(const std::string& url)>;
    static void SetBackend(Backend backend);
};

// Shorthand for Browser::OpenUrl.
inline bool OpenUrl(const std::string& url) {
    return Browser::OpenUrl(url);
}

}  // namespace bw
