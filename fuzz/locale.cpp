// The phrase-table reader on any bytes: it answers a table or an error naming the file, never
// throws or crashes. An accepted table keeps the limits it promises, and every one of its
// phrases translates (tokens and plurals on hostile text included) without failing.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "platform/locale/Localization.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    std::string error;
    std::optional<PhraseTable> table =
        PhraseTable::Parse(fuzz::Bytes(data, size), "xx.json", &error);
    if (!table) {
        if (error.rfind("xx.json: ", 0) != 0) fuzz::Broken("a refusal that does not name the file");
        return 0;
    }
    if (!error.empty()) fuzz::Broken("an accepted table with an error");
    if (!PhraseTable::IsValidCode(table->code) || table->name.empty())
        fuzz::Broken("an accepted table without a valid code and name");
    if (table->phrases.size() > PhraseTable::kMaxPhrases)
        fuzz::Broken("more phrases than the limit");
    for (const auto& [path, phrase] : table->phrases) {
        if (path.empty() || path.size() > PhraseTable::kMaxPathBytes)
            fuzz::Broken("a path outside the limits");
        if (phrase.isList && phrase.lines.size() > PhraseTable::kMaxLines)
            fuzz::Broken("a list longer than the limit");
        // Formatting is pure text work: it must end on any text, with any token values.
        (void)Localization::Format(phrase.Joined(), table->code,
                                   {{"n", "21"}, {"NAME", "{n|a|b}"}, {"", "x"}});
    }
    // The package takes the table as it would a file's, and answers from it.
    Localization::Reset();
    const std::string code = table->code;
    const std::string first = table->phrases.empty() ? "" : table->phrases.begin()->first;
    Localization::AddTable(std::move(*table));
    if (!Localization::SetCurrent(code, false)) fuzz::Broken("a loaded language cannot be chosen");
    if (!first.empty()) (void)Localization::Translate(first, {{"n", "3"}});
    return 0;
}
