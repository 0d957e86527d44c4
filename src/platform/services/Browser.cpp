/*
 * Checks an address and hands it to the system browser. OpenUrl lets through only what
 * IsWebAddress accepts, while OpenFile resolves an existing file and encodes its path with
 * FileUrl; both end in Hand, which uses the installed backend or else SDL. A refusal or an SDL
 * failure is logged and returned as false, with nothing thrown for a missing file.
 */
#include "platform/services/Browser.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace bw {

namespace {

constexpr size_t kMaxUrlLength = 2048;

Browser::Backend& CurrentBackend() {
    static Browser::Backend backend;
    return backend;
}

// Only `s` is folded to lower case, so `prefix` must be given in lower case already; folding ASCII
// by hand keeps the result independent of the locale.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Tests the whole address, scheme included, as unsigned bytes, so UTF-8 bytes from 0x80 up
    // pass instead of counting as negative.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    // A host must follow: not empty, not starting with a path, user info or port.
    if (rest >= url.size()) return false;
    const char first = url[rest];
    return first != '/' && first != '@' && first != ':' && first != '?' && first != '#';
}

namespace {
// SDL_OpenURL starts the desktop's opener (xdg-open on Linux) with the address as one argument,
// never through a shell.
bool Hand(const std::string& url) {
    if (const Browser::Backend& backend = CurrentBackend()) return backend(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Browser: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info("Browser: opened " + url);
    return true;
}
}  // namespace

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        // Cut to 200 bytes, as a refused address can be of any length.
        Log::Warning("Browser: refused to open \"" + url.substr(0, 200) +
                     "\": only http:// and https:// addresses are opened");
        return false;
    }
    return Hand(url);
}

std::string Browser::FileUrl(const std::filesystem::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolute.generic_string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool Browser::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Resolves links and relative parts and fails when the file does not exist, so the check and
    // the address below concern the real target.
    const std::filesystem::path absolute = std::filesystem::canonical(file, ec);
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) {
        Log::Warning("Browser: no page to open at " + file.string());
        return false;
    }
    return Hand(FileUrl(absolute));
}

void Browser::SetBackend(Backend backend) {
    CurrentBackend() = std::move(backend);
}

}  // namespace bw
