// Data assets by name. An asset is a JSON file assets/data/<name>.json read into a C++ type
// by that type's `static void Read(T&, const AssetReader&)`. Each name loads once and the
// instance is shared for the whole process, so state written in one scene is read in the next.
//
// A missing, unreadable or malformed asset is a broken build, not a game situation: it throws
// AssetError, naming the file and the key, and the application stops with that message (exit 2).
// Every failure of the JSON library while reading an asset becomes an AssetError too.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A view of one JSON object inside an asset file, with the path that led to it, so errors
// can say exactly which key is wrong.
class AssetReader {
  public:
    AssetReader(const nlohmann::json& node, std::string file, std::string path = "");

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const nlohmann::json& node() const { return node_; }
    bool Has(std::string_view key) const;

    // Required values: throw AssetError("<file>: key '<path>' ...") when absent, mistyped or
    // out of the C++ type's range (an int beyond 32 bits, a number no finite float holds).
    int Int(std::string_view key) const;
    int Int(std::string_view key, int min, int max) const;
    float Float(std::string_view key) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key) const;
    Color ColorValue(std::string_view key) const;  // [r,g,b,a] in 0..1 or "#RRGGBB[AA]"
    Vec2 Vec2Value(std::string_view key) const;
    AssetReader Child(std::string_view key) const;
    std::vector<AssetReader> Array(std::string_view key) const;  // array of objects
    std::vector<std::string> Strings(std::string_view key) const;
    // The data asset named by the string at `key`; a name with no asset file behind it fails
    // here, naming this file and key rather than only the file that is not there.
    std::string AssetName(std::string_view key) const;
    // The same check for a name already read from `key` (an element of an array of names).
    void RequireAsset(std::string_view key, const std::string& name) const;

    // Optional values: the fallback when the key is absent (a mistyped value still throws).
    int Int(std::string_view key, int fallback) const;
    int Int(std::string_view key, int min, int max, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

  private:
    const nlohmann::json& At(std::string_view key) const;
    float ToFloat(const nlohmann::json& v, std::string_view key) const;
    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
};

class Resources {
  public:
    // Loads (once) and returns the shared instance of asset `name` of type T.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<T>(it->second);
        auto asset = std::make_shared<T>();
        // Registered before reading so assets that refer to each other in a cycle resolve.
        cache[key] = asset;
        try {
            const nlohmann::json& json = LoadJson(name);
            ReadJson(*asset, json, FileFor(name).string());
        } catch (...) {
            cache.erase(key);
            throw;
        }
        return asset;
    }

    // The file loader's own reading path run on in-memory text, as if it were the asset file
    // `name` (fuzzing and tests); assets it refers to still load from the asset root.
    template <class T>
    static void ReadFromText(T& asset, std::string_view text, std::string_view name) {
        const std::string file = FileFor(name).string();
        const nlohmann::json json = ParseJson(text, file);
        ReadJson(asset, json, file);
    }

    static bool Exists(std::string_view name);
    static std::filesystem::path FileFor(std::string_view name);
    // Parsed JSON of an asset file, cached; throws AssetError on a missing, unreadable or
    // unparsable file.
    static const nlohmann::json& LoadJson(std::string_view name);
    // Throws AssetError naming the folder when the asset root or its data folder is missing.
    static void RequireAssetRoot();

    // Forgets every loaded asset (tests; a fresh process does the same).
    static void UnloadAll();

  private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Cache();
    static nlohmann::json ParseJson(std::string_view text, const std::string& file);
    template <class T>
    static void ReadJson(T& asset, const nlohmann::json& json, const std::string& file) {
        try {
            T::Read(asset, AssetReader(json, file));
        } catch (const nlohmann::json::exception& e) {
            throw AssetError(file + ": " + e.what());
        }
    }
};

}  // namespace bw
