/*
 * Splits an address query at '&', decodes each key and value, and collects them as command-line
 * arguments. Keys are checked after decoding, so an escaped name meets the same rules as a plain
 * one. The first bad part ends the parse: *error gets the message and the arguments collected so
 * far are dropped.
 */
#include "app/WebQuery.h"

#include <array>

namespace bw {

namespace {
// A page keeps its saves in the browser's store and draws into its canvas.
constexpr std::array<std::string_view, 2> kRefusedInPage = {"data-dir", "headless"};

// Takes either case and returns -1 for anything else, so the caller can read both digits of an
// escape before testing them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form encoding as browsers write it: "%XX" escapes, '+' for a space. A zero byte would cut
// the text short further on, so it is refused with the broken escapes.
std::optional<std::string> Decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must exist before they are read: for "%4", 0 + 2 >= 2 refuses the text.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '\0') {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

// A leading '-' is refused because the caller puts "--" in front itself.
bool IsOptionName(std::string_view name) {
    if (name.empty() || name.front() == '-') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// Shows the player what was given without echoing control characters into the console.
std::string Printable(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string out;
    for (char c : text.substr(0, kShown))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > kShown) out += "...";
    return out;
}
}  // namespace

std::optional<std::vector<std::string>> QueryArguments(std::string_view query, std::string* error) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // Without an '&' the part is all that is left, and the emptied query ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        // The first '=' splits, so "a=b=c" gives key "a" and value "b=c".
        const size_t eq = part.find('=');
        const std::optional<std::string> key = Decoded(part.substr(0, eq));
        // A key that failed to decode has no decoded text, so the message shows it raw.
        if (!key || !IsOptionName(*key)) {
            *error = "the address names no option '" + Printable(key ? *key : part.substr(0, eq)) +
                     "' (names are lower-case letters, digits and '-', as seed or autoplay)";
            return std::nullopt;
        }
        for (std::string_view refused : kRefusedInPage) {
            if (*key == refused) {
                *error = "--" + *key + " cannot be used in the browser";
                return std::nullopt;
            }
        }
        args.push_back("--" + *key);
        // "seed" ends here as a bare flag, while "seed=" goes on to add an empty argument.
        if (eq == std::string_view::npos) continue;
        const std::optional<std::string> value = Decoded(part.substr(eq + 1));
        if (!value) {
            *error = "the address gives --" + *key + " a broken value '" +
                     Printable(part.substr(eq + 1)) + "'";
            return std::nullopt;
        }
        args.push_back(*value);
    }
    return args;
}

}  // namespace bw
