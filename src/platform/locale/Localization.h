// The phrase tables of every language and the current one. Texts are looked up by path
// ("UIText/On", "Characters/Rory/Name"); a phrase the current language lacks comes from
// English, and the debug log says so once per phrase. Main thread only.
//
// Tokens: "{NAME}" in a text is replaced by the value given for NAME in the call, else by the
// value set with SetToken; unknown tokens stay as written. "{n|one|other}" (and, in Russian,
// "{n|one|few|many}") picks the form that suits the number held by token n.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/locale/PhraseTable.h"

namespace bw {

class Localization {
  public:
    static constexpr std::string_view kEnglish = "en";
    // The preference that keeps the chosen language's code.
    static constexpr std::string_view KEY_LANGUAGE = "Language";

    using Tokens = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // Reads every "*.json" of the folder (assets/locale unless told). A table that does not
    // read is left out with a warning; the messages are kept for Problems().
    static void LoadFolder(const std::filesystem::path& folder);
    // Loads the asset root's locale folder when nothing is loaded yet.
    static void EnsureLoaded();
    // Adds (or replaces, by code) one table, keeping the language order.
    static void AddTable(PhraseTable table);
    // Forgets tables, tokens, the current language and the logged misses (tests).
    static void Reset();
    // Why tables were left out, one message each.
    static const std::vector<std::string>& Problems();

    // The languages in their order: English, Russian, Spanish, then others by code.
    static const std::vector<PhraseTable>& Languages();
    static const PhraseTable* FindLanguage(std::string_view codeOrName);

    // The current language's code and name; English until another is chosen.
    static const std::string& CurrentCode();
    static std::string CurrentName();
    // Makes a loaded language (by code or name) current and raises OnLanguageChanged when it
    // changed; `remember` keeps it in the preference store. False for an unknown language.
    static bool SetCurrent(std::string_view codeOrName, bool remember = true);
    // The language a start-up takes: a valid `requested` code (remembered), else the stored
    // preference, else the system locale when a table exists for it, else English.
    static void SelectAtStartup(std::string_view requested = {});
    // "ru_RU.UTF-8" -> "ru"; "C", "POSIX" or nothing -> "".
    static std::string CodeFromLocale(std::string_view locale);
    // The system's language from LC_ALL, LC_MESSAGES, LANG (the first that is set).
    static std::string SystemLanguage();

    // Raised after the current language changed.
    static Event<>& OnLanguageChanged();
    // Counts language changes, so a label can tell whether it is behind.
    static unsigned Version();

    // The phrase in the current language with its tokens replaced; English when the language
    // lacks it; the path itself when English lacks it too.
    static std::string Translate(std::string_view path, Tokens tokens = {});
    // A list phrase as one text, a line each (a text phrase as it is).
    static std::string TranslateLines(std::string_view path);
    // A picture phrase: the sprite name, untouched by tokens.
    static std::string TranslatePicture(std::string_view path);
    // Whether the current language, or English, has the phrase.
    static bool Has(std::string_view path);
    // The phrase exactly as a table holds it, or null.
    static const Phrase* Find(std::string_view path);

    static void SetToken(std::string_view name, std::string_view value);
    static void ClearTokens();

    // 0 one, 1 few (Russian) or other, 2 many (Russian).
    static int PluralForm(std::string_view code, long long n);
    // Tokens and plurals applied to `text` for language `code`.
    static std::string Format(std::string_view text, std::string_view code, Tokens tokens = {});
};

}  // namespace bw
