// The preference store: small settings and counters (int, float, text) by key, kept in one
// flat JSON object "prefs.json" in the data folder and rewritten atomically on every change.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

// A missing key, or one holding another kind of value, answers the caller's default; an
// integer stored under a key also answers GetFloat. A file that is not a JSON object is set
// aside with one warning and the store starts empty. A file that is there but cannot be read
// (no permission, a folder in its place) is left alone: the store starts empty and keeps its
// changes in memory, so the player's file is never written over unseen. Main thread only.
//
// The file is outside input: a stored number beyond what its reader can use answers the
// default (beyond an int or a float), or is clamped into the range the reader names, with
// one warning naming the key.
class Prefs {
  public:
    static constexpr std::string_view kFileName = "prefs.json";

    // The values a counter can take; the owner of a key states it beside the key's name.
    struct IntRange {
        int min;
        int max;
    };

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // A stored integer outside `range` reads as its nearest end, and is kept so in memory.
    static int GetInt(std::string_view key, int defaultValue, IntRange range);
    // Not-a-number and infinities cannot be stored in JSON: they are refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // While a hold is on, changes are kept in memory and the file is written once, when the
    // last hold ends or at Flush: a round in play neither builds the file's text nor waits on
    // the disk. Changes still held are lost if the process is killed.
    static void HoldWrites();
    static void ReleaseWrites();
    // Writes the held changes now; nothing when there are none.
    static void Flush();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Forgets the keys in memory; the next access reads the file of the current data folder.
    // Tests use it to play a relaunch, or to switch to a fresh folder.
    static void Reload();

    // Empty when there is no data folder: nothing is read or written then.
    static std::filesystem::path FilePath();
};

}  // namespace bw
