/*
 * Turns phrase paths into text in the current language. The tables come from JSON files, read on
 * first use into one process-wide state. Lookup tries the current language and then English, and
 * hands back the code of the language that answered; Format then fills in tokens and picks plural
 * forms by that language's rules. A path without a phrase comes back as itself from Translate.
 * Switching language updates the state and version first and raises the change event last, so
 * listeners already read the new language.
 */
#include "platform/locale/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace {

struct State {
    std::vector<PhraseTable> tables;
    std::vector<std::string> problems;
    // std::less<> lets find and count take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> tokens;
    std::set<std::string, std::less<>> reported;  // "<code>/<path>" already logged
    std::string current{Localization::kEnglish};
    Event<> changed;
    unsigned version = 0;
    bool loaded = false;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

// Listed codes rank 0 to 2 and all others share 3, where Sort falls back to the code: "de" and
// "fr" both come after "es", with "de" first.
int Rank(std::string_view code) {
    static constexpr std::string_view kOrder[] = {"en", "ru", "es"};
    for (int i = 0; i < 3; ++i)
        if (code == kOrder[i]) return i;
    return 3;
}

void Sort(std::vector<PhraseTable>& tables) {
    std::stable_sort(tables.begin(), tables.end(), [](const PhraseTable& a, const PhraseTable& b) {
        const int ra = Rank(a.code), rb = Rank(b.code);
        return ra != rb ? ra < rb : a.code < b.code;
    });
}

// The pointer leads into the tables vector, so adding a table or resetting can invalidate it.
const PhraseTable* ByCode(std::string_view code) {
    for (const PhraseTable& t : S().tables)
        if (t.code == code) return &t;
    return nullptr;
}

// The phrase and the language it came from, falling back to English once per phrase logged.
const Phrase* Lookup(std::string_view path, std::string_view* code) {
    Localization::EnsureLoaded();
    State& s = S();
    if (const PhraseTable* t = ByCode(s.current)) {
        if (const Phrase* p = t->Find(path)) {
            *code = t->code;
            return p;
        }
    }
    const PhraseTable* english = ByCode(Localization::kEnglish);
    const Phrase* p = english ? english->Find(path) : nullptr;
    // The key includes the current language, so the same missing path is logged once for each
    // language it is missed in.
    std::string key = s.current + "/" + std::string(path);
    if (!s.reported.count(key)) {
        s.reported.insert(std::move(key));
        if (p && s.current != Localization::kEnglish)
            Log::Warning("Localization: '" + s.current + "' has no phrase '" + std::string(path) +
                         "'; the English one is shown");
        else if (!p)
            Log::Warning("Localization: no language has the phrase '" + std::string(path) + "'");
    }
    *code = Localization::kEnglish;
    return p;
}

// Tokens passed with the call hide global ones of the same name. An unknown name gives an empty
// view, just like a token with an empty value, so callers ask HasToken first.
std::string_view TokenValue(std::string_view name, Localization::Tokens tokens) {
    for (const auto& [k, v] : tokens)
        if (k == name) return v;
    auto it = S().tokens.find(name);
    return it != S().tokens.end() ? std::string_view(it->second) : std::string_view();
}

bool HasToken(std::string_view name, Localization::Tokens tokens) {
    for (const auto& [k, v] : tokens)
        if (k == name) return true;
    return S().tokens.count(name) != 0;
}

// A whole number, possibly signed; false for anything else.
bool ParseNumber(std::string_view s, long long* out) {
    // Eighteen digits stay below 10^18, which fits a long long, so the loop needs no overflow
    // check. A minus sign counts towards the limit.
    if (s.empty() || s.size() > 18) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" has no digits.
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = s[0] == '-' ? -v : v;
    return true;
}

}  // namespace

void Localization::LoadFolder(const std::filesystem::path& folder) {
    State& s = S();
    // Set before reading anything, so a missing or broken folder is reported once and not tried
    // again on every lookup.
    s.loaded = true;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report failure through ec instead of throwing; the loop stops at
    // the first error and keeps the files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        s.problems.push_back(folder.string() + ": cannot list the phrase tables: " + ec.message());
        Log::Warning("Localization: " + s.problems.back());
    }
    // Directory order is unspecified; sorting makes loading and the list of problems come out in
    // the same order each time.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        std::string error;
        std::optional<PhraseTable> table;
        // Tests the input stream, not bytes: an empty file only sets the fail bit on bytes, so it
        // still reaches the parser as an empty string.
        if (!in)
            error = file.string() + ": cannot be read";
        else
            table = PhraseTable::Parse(bytes.str(), file.string(), &error);
        if (table && file.stem() != table->code) {
            error = file.string() + ": holds the language \"" + table->code +
                    "\"; the file must be named after its code";
            table.reset();
        }
        // One bad file costs only its own language; the rest still load.
        if (!table) {
            s.problems.push_back(error);
            Log::Warning("Localization: " + error);
            continue;
        }
        AddTable(std::move(*table));
    }
    if (!ByCode(kEnglish)) {
        s.problems.push_back(folder.string() + ": no English table (en.json)");
        Log::Warning("Localization: " + s.problems.back());
    }
}

void Localization::EnsureLoaded() {
    if (!S().loaded) LoadFolder(Paths::AssetRoot() / "locale");
}

// Marks the state as loaded, so a table added before the first lookup keeps the folder from being
// read. A table with a known code replaces the old one in place, which leaves the sort order
// intact.
void Localization::AddTable(PhraseTable table) {
    State& s = S();
    s.loaded = true;
    for (PhraseTable& t : s.tables) {
        if (t.code == table.code) {
            t = std::move(table);
            return;
        }
    }
    s.tables.push_back(std::move(table));
    Sort(s.tables);
}

// Clearing loaded makes the next lookup read the folder again, and listeners are dropped along
// with the tables.
void Localization::Reset() {
    State& s = S();
    s.tables.clear();
    s.problems.clear();
    s.tokens.clear();
    s.reported.clear();
    s.current = std::string(kEnglish);
    s.changed.Clear();
    s.loaded = false;
}

// Doesn't trigger loading, so the list stays empty until something else has.
const std::vector<std::string>& Localization::Problems() {
    return S().problems;
}

const std::vector<PhraseTable>& Localization::Languages() {
    EnsureLoaded();
    return S().tables;
}

// Accepts a code such as "ru" or a table's own name, matched exactly; the first match in sorted
// order wins.
const PhraseTable* Localization::FindLanguage(std::string_view codeOrName) {
    EnsureLoaded();
    for (const PhraseTable& t : S().tables)
        if (t.code == codeOrName || t.name == codeOrName) return &t;
    return nullptr;
}

const std::string& Localization::CurrentCode() {
    return S().current;
}

std::string Localization::CurrentName() {
    const PhraseTable* t = FindLanguage(S().current);
    return t ? t->name : S().current;
}

bool Localization::SetCurrent(std::string_view codeOrName, bool remember) {
    const PhraseTable* t = FindLanguage(codeOrName);
    if (!t) return false;
    State& s = S();
    // Stored before the equality check below, so choosing the language already in use still
    // records the choice.
    if (remember) Prefs::SetString(KEY_LANGUAGE, t->code);
    if (t->code == s.current) return true;
    s.current = t->code;
    ++s.version;
    Log::Info("Localization: language " + t->code);
    s.changed.Invoke();
    return true;
}

// Tries the request, the stored choice, the system language and then English, taking the first
// that has a table. Only an explicit request is remembered; a language taken from the system is
// not stored, so a later change of the system setting still counts.
void Localization::SelectAtStartup(std::string_view requested) {
    EnsureLoaded();
    if (!requested.empty() && SetCurrent(requested, true)) return;
    const std::string stored = Prefs::GetString(KEY_LANGUAGE);
    if (!stored.empty() && PhraseTable::IsValidCode(stored) && ByCode(stored)) {
        SetCurrent(stored, false);
        return;
    }
    const std::string system = SystemLanguage();
    if (!system.empty() && ByCode(system)) {
        SetCurrent(system, false);
        return;
    }
    SetCurrent(kEnglish, false);
}

// "pt_BR.UTF-8" is cut at index 2 and gives "pt"; a locale without a separator is taken whole. The
// "C" and "POSIX" locales name no language and give an empty string.
std::string Localization::CodeFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (code == "c" || code == "posix" || !PhraseTable::IsValidCode(code)) return {};
    return code;
}

std::string Localization::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The first variable that is set and not empty decides, even when it names no language:
        // with LC_ALL=C, LANG is not consulted.
        if (v && *v) return CodeFromLocale(v);
    }
    return {};
}

Event<>& Localization::OnLanguageChanged() {
    return S().changed;
}

unsigned Localization::Version() {
    return S().version;
}

std::string Localization::Translate(std::string_view path, Tokens tokens) {
    std::string_view code;
    const Phrase* p = Lookup(path, &code);
    if (!p) return std::string(path);
    // The code is that of the language found, so an English fallback takes English plural forms
    // even while Russian is current.
    return Format(p->isList ? p->Joined() : p->text, code, tokens);
}

// Skips Format, so tokens in braces stay as written.
std::string Localization::TranslateLines(std::string_view path) {
    std::string_view code;
    const Phrase* p = Lookup(path, &code);
    return p ? p->Joined() : std::string(path);
}

std::string Localization::TranslatePicture(std::string_view path) {
    std::string_view code;
    const Phrase* p = Lookup(path, &code);
    // Unlike the text lookups, a missing phrase or a list gives an empty string, so the path is
    // never mistaken for a picture.
    return p && !p->isList ? p->text : std::string();
}

bool Localization::Has(std::string_view path) {
    return Find(path) != nullptr;
}

// Searches in the same order as Lookup but logs nothing, so probing for optional phrases adds no
// warnings.
const Phrase* Localization::Find(std::string_view path) {
    EnsureLoaded();
    if (const PhraseTable* t = ByCode(S().current))
        if (const Phrase* p = t->Find(path)) return p;
    const PhraseTable* english = ByCode(kEnglish);
    return english ? english->Find(path) : nullptr;
}

void Localization::SetToken(std::string_view name, std::string_view value) {
    auto it = S().tokens.find(name);
    if (it != S().tokens.end())
        it->second = std::string(value);
    else
        S().tokens.emplace(std::string(name), std::string(value));
}

void Localization::ClearTokens() {
    S().tokens.clear();
}

// Returns the index of the form to use. In Russian 1 and 21 give 0, 2 and 22 give 1, and 5, 11, 12
// and 111 give 2, because the last two digits overrule the last one for the teens. Elsewhere 1
// gives 0 and everything else, zero included, gives 1.
int Localization::PluralForm(std::string_view code, long long n) {
    const long long a = n < 0 ? -n : n;
    if (code == "ru") {
        const long long d = a % 10, h = a % 100;
        if (d == 1 && h != 11) return 0;
        if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return 1;
        return 2;
    }
    return a == 1 ? 0 : 1;
}

// Replaces {name} with the token's value and {name|form|form} with the form its number calls for:
// "{n|coin|coins}" with n at 3 in English gives "coins". A placeholder that can't be resolved
// stays in the text, braces included.
std::string Localization::Format(std::string_view text, std::string_view code, Tokens tokens) {
    if (text.find('{') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open + 1);
        // An unclosed brace ends the loop, and the append after it copies the remainder unchanged.
        if (close == std::string_view::npos) break;
        out.append(text, i, open - i);
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        const size_t bar = inner.find('|');
        const std::string_view name = inner.substr(0, bar);
        if (bar == std::string_view::npos) {
            if (HasToken(name, tokens))
                out += TokenValue(name, tokens);
            else
                out.append(text, open, close - open + 1);
        } else {
            std::vector<std::string_view> forms;
            // For "n|one|few|many" the starts are 2, 6 and 10. At least one form is always pushed,
            // possibly empty, so forms.size() - 1 below can't wrap.
            for (size_t at = bar + 1;;) {
                const size_t next = inner.find('|', at);
                forms.push_back(
                    inner.substr(at, next == std::string_view::npos ? next : next - at));
                if (next == std::string_view::npos) break;
                at = next + 1;
            }
            long long n = 0;
            if (HasToken(name, tokens) && ParseNumber(TokenValue(name, tokens), &n)) {
                const size_t form = static_cast<size_t>(PluralForm(code, n));
                // A table with fewer forms than its language has uses its last one.
                out += forms[std::min(form, forms.size() - 1)];
            } else {
                out.append(text, open, close - open + 1);
            }
        }
        // Continues after the placeholder in the source text, so braces inside an inserted value
        // are not expanded again.
        i = close + 1;
    }
    out.append(text, i, std::string_view::npos);
    return out;
}

}  // namespace bw
