/*
 * Turns the bytes of one JSON file into a checked table and answers path lookups in it. Parse
 * works from the outside in: file size, JSON syntax, code, name, then each phrase, and the first
 * failed check ends it. The table is a local until the last check has passed, so a caller gets a
 * whole table or nothing. Find and Joined then read the result without changing it.
 */
#include "platform/locale/PhraseTable.h"

#include <nlohmann/json.hpp>

namespace bw {

namespace {

// Bytes are read as unsigned, so the parts of a multi-byte UTF-8 character (0x80 and up) are not
// mistaken for control characters. A tab is refused even where line breaks are allowed.
bool HasControl(std::string_view s, bool allowLineBreaks) {
    for (unsigned char c : s) {
        if (c == '\n' && allowLineBreaks) continue;
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

std::string Phrase::Joined() const {
    if (!isList) return text;
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// The map's transparent comparison takes the view directly, without building a string. The pointer
// refers into the map, so it lasts only as long as that entry and its table.
const Phrase* PhraseTable::Find(std::string_view path) const {
    auto it = phrases.find(path);
    return it != phrases.end() ? &it->second : nullptr;
}

bool PhraseTable::IsValidCode(std::string_view code) {
    // "en", "ru", "es", "pt-BR": two or three lower-case letters, then an optional region.
    size_t i = 0;
    while (i < code.size() && code[i] >= 'a' && code[i] <= 'z')
        ++i;
    if (i < 2 || i > 3) return false;
    if (i == code.size()) return true;
    // For "pt-BR" the scan stops at i = 2 and the size must be 2 + 3 = 5, leaving two capitals to
    // check. "pt-B" has size 4 and fails.
    if (code[i] != '-' || code.size() != i + 3) return false;
    for (size_t j = i + 1; j < code.size(); ++j)
        if (code[j] < 'A' || code[j] > 'Z') return false;
    return true;
}

std::optional<PhraseTable> PhraseTable::Parse(std::string_view bytes, std::string_view file,
                                              std::string* error) {
    // Returns the empty result itself, so a check can report and leave in one statement. A null
    // error pointer just drops the message.
    auto fail = [&](std::string what, std::string_view where = {}) -> std::optional<PhraseTable> {
        if (error) {
            *error = std::string(file) + ": " + what;
            if (!where.empty()) *error += ", at \"" + std::string(where) + "\"";
        }
        return std::nullopt;
    };
    // Checked before parsing, so an oversized file costs no parser memory. A file of exactly the
    // limit still passes.
    if (bytes.size() > kMaxFileBytes) return fail("is larger than a phrase table can be");
    // Invalid JSON, including text that is not UTF-8, comes back discarded: no exception.
    const nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) return fail("is not valid JSON (or not UTF-8)");
    if (!root.is_object()) return fail("is not a JSON object");

    PhraseTable table;
    auto code = root.find("code");
    if (code == root.end() || !code->is_string()) return fail("has no text \"code\"");
    table.code = code->get<std::string>();
    if (!IsValidCode(table.code))
        return fail("has a \"code\" that is not a language code such as \"en\"", table.code);
    auto name = root.find("name");
    // The type test has to come before get_ref, which throws when the value is not a string.
    if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return fail("has no text \"name\"");
    table.name = name->get<std::string>();
    if (table.name.size() > kMaxPathBytes || HasControl(table.name, false))
        return fail("has a \"name\" that is too long or holds control characters");

    auto phrases = root.find("phrases");
    if (phrases == root.end() || !phrases->is_object()) return fail("has no \"phrases\" object");
    if (phrases->size() > kMaxPhrases) return fail("has more phrases than a table can hold");
    for (const auto& [path, value] : phrases->items()) {
        // The empty test comes first because front() and back() need at least one character. Inner
        // slashes are fine: "UIText/On" passes, "/On" and "UIText/" do not.
        if (path.empty() || path.size() > kMaxPathBytes || HasControl(path, false) ||
            path.front() == '/' || path.back() == '/')
            return fail("has a phrase path that is empty, too long or malformed", path);
        Phrase phrase;
        if (value.is_string()) {
            phrase.text = value.get<std::string>();
            if (phrase.text.size() > kMaxTextBytes || HasControl(phrase.text, true))
                return fail("has a text that is too long or holds control characters", path);
        } else if (value.is_array()) {
            if (value.size() > kMaxLines) return fail("has a list with too many lines", path);
            phrase.isList = true;
            for (const auto& line : value) {
                if (!line.is_string()) return fail("has a list holding something not text", path);
                const auto& s = line.get_ref<const std::string&>();
                if (s.size() > kMaxTextBytes || HasControl(s, true))
                    return fail("has a line that is too long or holds control characters", path);
                phrase.lines.push_back(s);
            }
        } else {
            return fail("has a phrase that is neither text nor a list of lines", path);
        }
        // Keys of a parsed JSON object are unique, so emplace never meets a path that is already
        // there.
        table.phrases.emplace(path, std::move(phrase));
    }
    return table;
}

}  // namespace bw
