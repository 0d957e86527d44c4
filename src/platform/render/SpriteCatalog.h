// The names, files and sizes of every sprite the game can draw, read from sprites.json.
// Components resolve a name to an index once; renderers then look sprites up by index.
#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

struct SpriteInfo {
    std::string name;
    std::filesystem::path file;      // resolved against the catalogue's folder; empty if solid
    Vec2 size;                       // in SVG units
    float border[4] = {0, 0, 0, 0};  // left, top, right, bottom in SVG units (9-slice)
    bool hasBorder = false;
    bool solid = false;  // made in code: drawn as a plain rectangle in the tint
};

class SpriteCatalog {
  public:
    // Reads a JSON object of name -> {"file", "size": [w,h], optional "border": [l,t,r,b]}.
    // On success replaces the contents; on failure keeps them and describes the problem
    // (file and offending key) in *error when error is not null.
    // Every failure of the JSON library counts as malformed input, never an exception.
    bool Load(const std::filesystem::path& jsonFile, std::string* error);
    // Load's reading of the file's text, as if read from jsonFile (fuzzing, tests).
    bool LoadText(std::string_view text, const std::filesystem::path& jsonFile, std::string* error);
    // The first sprite whose SVG file is not there, described as "<catalogue>: sprite "x":
    // "file" <path> is missing"; true when every file sprite has its file. Drawing tolerates a
    // missing file (a placeholder); the game checks at start-up and stops instead.
    bool CheckFiles(std::string* error) const;
    // Load and CheckFiles on a scratch catalogue; throws AssetError with the description.
    static void RequireValid(const std::filesystem::path& jsonFile);
    // The game's catalogue: <asset root>/art/sprites.json.
    static std::filesystem::path DefaultFile();

    // Index of the sprite called `name`, or -1. Does not allocate.
    int Find(std::string_view name) const;
    const SpriteInfo& Info(int index) const {
        assert(index >= 0 && index < Count());
        return sprites_[static_cast<size_t>(index)];
    }
    int Count() const { return static_cast<int>(sprites_.size()); }

    // Registers a sprite without a file. Adding an existing solid name again updates its size
    // and returns the same index (scenes may re-register on reload); a name already used by a
    // file sprite is refused with -1.
    int AddSolid(std::string name, Vec2 size);

    void Clear();

    // Changes whenever existing indices may mean something else (Load, Clear), so renderers
    // know to drop textures they cached by index.
    uint32_t Generation() const { return generation_; }

  private:
    // Transparent hashing lets Find take a string_view without building a std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::filesystem::path source_;  // the catalogue file last loaded
    std::vector<SpriteInfo> sprites_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
    uint32_t generation_ = 0;
};

}  // namespace bw
