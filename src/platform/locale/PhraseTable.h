// One language's phrase table, read from assets/locale/<code>.json:
//   {"code": "en", "name": "English", "phrases": {"<path>": "text" or ["line", ...], ...}}
// The file is outside input as far as the reader is concerned (a translator's hand edit): any
// byte sequence gives a table or a message naming the file and the place, never an exception.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct Phrase {
    std::string text;                // a label, a name or a sprite name
    std::vector<std::string> lines;  // a list of chat lines
    bool isList = false;

    // The list as one text, one line each (what a replica pool divides); a text as it is.
    std::string Joined() const;
};

class PhraseTable {
  public:
    // Limits that keep a hostile file from taking the process's memory or time.
    static constexpr size_t kMaxFileBytes = 8u << 20;
    static constexpr size_t kMaxPathBytes = 200;
    static constexpr size_t kMaxTextBytes = 16u << 10;
    static constexpr size_t kMaxLines = 1000;
    static constexpr size_t kMaxPhrases = 20000;

    std::string code;  // "en", "ru", "es": lower-case letters, an optional "-XX" region
    std::string name;  // the language's own name
    std::map<std::string, Phrase, std::less<>> phrases;

    const Phrase* Find(std::string_view path) const;

    // A table, or nothing with the reason in *error ("<file>: <what>, at <path>").
    static std::optional<PhraseTable> Parse(std::string_view bytes, std::string_view file,
                                            std::string* error);

    static bool IsValidCode(std::string_view code);
};

}  // namespace bw
