// Data assets by name. An asset is a JSON file assets/data/<name>.json read into a C++ type
// by that type's `static void Read(T&, const AssetReader&)`. Each name loads once and the
// instance is shared for the whole process, so state written in one scene is read in the next.
//
// A missing or malformed asset is a broken build, not a game situation: it throws AssetError,
// naming the file and the key, and the application stops with that message.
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

    // Required values: throw AssetError("<file>: key '<path>' ...") when absent or mistyped.
    int Int(std::string_view key) const;
    float Float(std::string_view key) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key) const;
    Color ColorValue(std::string_view key) const;  // [r,g,b,a] in 0..1 or "#RRGGBB[AA]"
    Vec2 Vec2Value(std::string_view key) const;
    AssetReader Child(std::string_view key) const;
    std::vector<AssetReader> Array(std::string_view key) const;  // array of objects
    std::vector<std::string> Strings(std::string_view key) const;

    // Optional values: the fallback when the key is absent (a mistyped value still throws).
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

  private:
    const nlohmann::json& At(std::string_view key) const;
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
            T::Read(*asset, AssetReader(json, FileFor(name).string()));
        } catch (...) {
            cache.erase(key);
            throw;
        }
        return asset;
    }

    static bool Exists(std::string_view name);
    static std::filesystem::path FileFor(std::string_view name);
    // Parsed JSON of an asset file, cached; throws AssetError on a missing or unparsable file.
    static const nlohmann::json& LoadJson(std::string_view name);

    // Forgets every loaded asset (tests; a fresh process does the same).
    static void UnloadAll();

  private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Cache();
};

}  // namespace bw
