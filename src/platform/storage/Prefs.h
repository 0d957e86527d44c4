// The preference store: small settings and counters (int, float, text) by key, kept in one
// flat JSON object "prefs.json" in the data folder and rewritten atomically on every change.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

// A missing key, or one holding another kind of value, answers the caller's default; an
// integer stored under a key also answers GetFloat. An unreadable file is set aside with one
// warning and the store starts empty. Main thread only.
class Prefs {
  public:
    static constexpr std::string_view kFileName = "prefs.json";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Not-a-number and infinities cannot be stored in JSON: they are refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Forgets the keys in memory; the next access reads the file of the current data folder.
    // Tests use it to play a relaunch, or to switch to a fresh folder.
    static void Reload();

    static std::filesystem::path FilePath();
};

}  // namespace bw
