/*
 * Keeps the settings in one in-memory JSON object and writes the whole object back when a value
 * really changes. The first access loads the file through Loaded; the getters look keys up with
 * Find, and the setters go through Put, which calls Persist. Persist is the single place that
 * writes, so holds, the memory-only mode and a missing data folder are all decided there. The
 * state is one static Store, used without a lock.
 */
#include "platform/storage/Prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/AtomicFile.h"

namespace bw {

namespace {

struct Store {
    bool loaded = false;
    // The file is there but could not be read: never written over this run.
    bool keepInMemory = false;
    // Always a JSON object holding only numbers and strings; LoadFromDisk filters out the rest.
    nlohmann::json values = nlohmann::json::object();
    std::set<std::string, std::less<>> warned;  // keys already reported out of range
    int holds = 0;                              // HoldWrites not yet released
    bool dirty = false;                         // changes made under a hold, not yet written
};

Store& TheStore() {
    static Store store;
    return store;
}

// Booleans, null, arrays and nested objects fail this test, as no getter could return them.
bool Storable(const nlohmann::json& v) {
    return v.is_number() || v.is_string();
}

void LoadFromDisk(Store& store) {
    // Set before anything can fail, so a missing or broken file is tried once and not again at
    // each access.
    store.loaded = true;
    store.keepInMemory = false;
    store.values = nlohmann::json::object();
    store.warned.clear();
    const std::filesystem::path path = Prefs::FilePath();
    if (path.empty()) return;
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(path);
    if (read.status == AtomicFile::ReadResult::Status::Missing) return;
    if (read.status == AtomicFile::ReadResult::Status::Unreadable) {
        store.keepInMemory = true;
        Log::Warning("Prefs: " + path.string() + " cannot be read (" + read.reason +
                     "); left as it is, and this run's settings are kept in memory only");
        return;
    }

    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json parsed = nlohmann::json::parse(read.bytes, nullptr, false);
    std::string problem;
    if (parsed.is_discarded())
        problem = "is not valid JSON";
    else if (!parsed.is_object())
        problem = "is not a JSON object";
    if (!problem.empty()) {
        // Moved away before the store is used, since the next Persist would otherwise replace the
        // player's damaged file.
        const std::filesystem::path aside = AtomicFile::SetAside(path, "bad");
        Log::Warning("Prefs: " + path.string() + " " + problem + "; " +
                     (aside.empty() ? std::string("it could not be moved aside")
                                    : "kept as " + aside.filename().string()) +
                     "; starting from defaults");
        return;
    }
    int dropped = 0;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (Storable(it.value()))
            store.values[it.key()] = it.value();
        else
            ++dropped;
    }
    if (dropped > 0)
        Log::Warning("Prefs: ignored " + std::to_string(dropped) +
                     " value(s) that are neither numbers nor text in " + path.string());
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) LoadFromDisk(store);
    return store;
}

// The pointer leads into the store itself: it is good only until that key is erased or the values
// are replaced.
const nlohmann::json* Find(std::string_view key) {
    const Store& store = Loaded();
    auto it = store.values.find(key);
    return it == store.values.end() ? nullptr : &*it;
}

// Once per key and load, so a reader that runs every frame does not flood the log.
void WarnOnce(std::string_view key, const std::string& message) {
    Store& store = TheStore();
    if (store.warned.count(key) > 0) return;
    store.warned.emplace(key);
    Log::Warning("Prefs: '" + std::string(key) + "' " + message);
}

void Persist(Store& store) {
    // Under a hold the change is only marked; ReleaseWrites or Flush calls back here to write it.
    if (store.holds > 0) {
        store.dirty = true;
        return;
    }
    store.dirty = false;
    const std::filesystem::path path = Prefs::FilePath();
    if (store.keepInMemory || path.empty()) return;
    if (!AtomicFile::WriteFileAtomically(path, store.values.dump(2) + "\n"))
        Log::Warning("Prefs: could not write " + path.string() + "; the change lives until exit");
}

// Writes only real changes, so a caller that sets the same value every frame costs nothing.
// A key already there is changed in place: no key text is built.
void Put(std::string_view key, nlohmann::json value) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it != store.values.end()) {
        // The type is compared too, because the JSON library finds 1 and 1.0 equal, while GetInt
        // accepts only the integer form.
        if (it->type() == value.type() && *it == value) return;
        *it = std::move(value);
    } else {
        store.values[std::string(key)] = std::move(value);
    }
    Persist(store);
}

}  // namespace

std::filesystem::path Prefs::FilePath() {
    const std::filesystem::path& dir = Paths::DataDir();
    if (dir.empty()) return {};
    return dir / std::string(kFileName);
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // The parser stores non-negative integers as unsigned, so each form needs its own check. Read
    // as a signed number, 18446744073709551615 would turn into -1 and seem to fit.
    const bool fits = v->is_number_unsigned()
                          ? v->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                          : v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                v->get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        WarnOnce(key,
                 "holds " + v->dump() + ", beyond an int; using " + std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<int>(v->get<int64_t>());
}

int Prefs::GetInt(std::string_view key, int defaultValue, IntRange range) {
    const nlohmann::json* v = Find(key);
    // The default is returned as given; it is not clamped into the range.
    if (!v || !v->is_number_integer()) return defaultValue;
    int value;
    if (v->is_number_unsigned())
        value = v->get<uint64_t>() > static_cast<uint64_t>(range.max) ? range.max : v->get<int>();
    else
        value = static_cast<int>(std::clamp<int64_t>(v->get<int64_t>(), range.min, range.max));
    // The unsigned branch has only capped the top, so the lower end is applied here: a stored 0
    // with the range 1..10 becomes 1.
    value = std::clamp(value, range.min, range.max);
    // True only when clamping changed the number. A stored 250 with the range 0..99 gives 99,
    // warns once and is replaced by 99 in memory, so the next call finds nothing to correct.
    if (*v != nlohmann::json(value)) {
        WarnOnce(key, "holds " + v->dump() + ", outside " + std::to_string(range.min) + ".." +
                          std::to_string(range.max) + "; using " + std::to_string(value));
        // Later plain reads answer the same; the file changes with the next real change.
        Loaded().values[std::string(key)] = value;
    }
    return value;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: refused a non-finite value for '" + std::string(key) + "'");
        return;
    }
    // The shortest text that reads back as the same float, so the file shows 0.1, not
    // 0.10000000149011612, and a reload returns exactly the value that was set.
    char text[32];
#ifdef __EMSCRIPTEN__
    // The browser build's libc++ has no float to_chars: the shortest %g that reads back.
    int length = 0;
    // Nine significant digits are enough to bring back any finite float, so the loop ends with a
    // text that fits.
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    char* end = text + length;
    const std::errc ec = std::errc();
#else
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
#endif
    // The fallback is the plain widened float, used when no short text could be made or it does
    // not narrow back to the same value.
    double stored = static_cast<double>(value);
    if (ec == std::errc()) {
        // to_chars writes no terminating zero, so the text is copied into a string before strtod
        // reads it.
        const double parsed = std::strtod(std::string(text, end).c_str(), nullptr);
        if (static_cast<float>(parsed) == value) stored = parsed;
    }
    Put(key, nlohmann::json(stored));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    const double wide = v->get<double>();
    // Checked before narrowing, because converting a double beyond the float range is undefined
    // behaviour.
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
        WarnOnce(key, "holds " + v->dump() + ", beyond a float; using the default");
        return defaultValue;
    }
    return static_cast<float>(wide);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

bool Prefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    // A key that is not there causes no write.
    if (it == store.values.end()) return;
    store.values.erase(it);
    Persist(store);
}

void Prefs::DeleteAll() {
    Store& store = Loaded();
    std::error_code ec;
    // The file counts as well as the values: one whose entries were all dropped at load leaves the
    // store empty but still has content to clear. It is rewritten as an empty object, not deleted.
    const bool fileThere = std::filesystem::exists(FilePath(), ec);
    if (store.values.empty() && !fileThere) return;
    store.values = nlohmann::json::object();
    Persist(store);
}

// Holds nest: the file is written when the count is back at zero. Neither this nor the release
// loads the store.
void Prefs::HoldWrites() {
    ++TheStore().holds;
}

void Prefs::ReleaseWrites() {
    Store& store = TheStore();
    // A release without a matching hold is ignored, so the count cannot go negative.
    if (store.holds > 0 && --store.holds == 0 && store.dirty) Persist(store);
}

void Prefs::Flush() {
    Store& store = TheStore();
    if (!store.dirty) return;
    const int holds = store.holds;
    // Lifted for one call, as Persist would otherwise only mark the store dirty again. Restoring
    // the count keeps later changes held.
    store.holds = 0;
    Persist(store);
    store.holds = holds;
}

void Prefs::Reload() {
    Store& store = TheStore();
    // Holds stay in force across a reload; only the values and the pending change are dropped. The
    // warned keys are cleared when the file is next read.
    store.loaded = false;
    // As a relaunch after a kill: what was held is gone.
    store.dirty = false;
    store.values = nlohmann::json::object();
}

}  // namespace bw
