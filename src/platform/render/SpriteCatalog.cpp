/*
 * Turns the JSON catalogue into a vector of sprites plus a map from name to position in that
 * vector, and that position is the index handed to callers. Load reads the file and passes its
 * text to LoadText, which checks each entry through ParseEntry and replaces the members once the
 * whole text has passed. AddSolid appends to the same two containers, so vector and map must
 * change together. Load and Clear raise the generation because they can give an old index a new
 * meaning; AddSolid leaves it alone because existing indices keep theirs.
 */
#include "platform/render/SpriteCatalog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"

namespace bw {

namespace {

using Json = nlohmann::json;

// Returns false in every case, so a caller can report and fail in one return statement; a null
// `error` just drops the message.
bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Why an existing file could not be opened, or that it is missing.
std::string OpenProblem(const std::filesystem::path& file) {
    // The error_code overload hands a failed query back in `ec` instead of throwing while an error
    // is being described.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "is missing";
    if (std::filesystem::is_directory(status)) return "is unreadable: it is a folder, not a file";
    return "is unreadable: " + (ec ? ec.message() : std::string(std::strerror(errno)));
}

std::string Where(const std::filesystem::path& file, const std::string& sprite) {
    return file.string() + ": sprite \"" + sprite + "\"";
}

// Reads `count` finite numbers from a JSON array; false if the shape or a value is wrong.
bool ReadNumbers(const Json& value, size_t count, float* out) {
    // The length must match exactly: three numbers for a "size" are refused, not cut to two.
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        // Tested before get<float>(), which throws on a non-number; this runs outside LoadText's
        // try block.
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
        // A value can fit a double yet not a float: 1e39 parses but ends up infinite here.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Fills `info` from one catalogue entry or explains what is wrong with it.
bool ParseEntry(const std::filesystem::path& jsonFile, const std::string& name, const Json& entry,
                SpriteInfo& info, std::string* error) {
    const std::string where = Where(jsonFile, name);
    if (!entry.is_object()) return SetError(error, where + ": entry is not an object");

    auto file = entry.find("file");
    if (file == entry.end()) return SetError(error, where + ": missing \"file\"");
    if (!file->is_string() || file->get_ref<const std::string&>().empty())
        return SetError(error, where + ": \"file\" must be a non-empty string");

    auto size = entry.find("size");
    if (size == entry.end()) return SetError(error, where + ": missing \"size\"");
    float wh[2];
    // `wh` is uninitialised until ReadNumbers succeeds, so that call has to stay first in the
    // condition.
    if (!ReadNumbers(*size, 2, wh) || wh[0] <= 0.0f || wh[1] <= 0.0f)
        return SetError(error, where + ": \"size\" must be [width, height] with positive numbers");

    info.name = name;
    // A relative "file" is taken from the catalogue's own folder, not the working directory; an
    // absolute one replaces the folder altogether.
    info.file = jsonFile.parent_path() / file->get<std::string>();
    info.size = {wh[0], wh[1]};

    if (auto border = entry.find("border"); border != entry.end()) {
        if (!ReadNumbers(*border, 4, info.border) ||
            std::any_of(std::begin(info.border), std::end(info.border),
                        [](float b) { return b < 0.0f; }))
            return SetError(
                error, where + ": \"border\" must be [left, top, right, bottom], not negative");
        // Opposite borders may meet but not overlap. With size [100, 40], left 60 and right 50
        // make 110 and are refused, while 60 and 40 just fit.
        if (info.border[0] + info.border[2] > wh[0] || info.border[1] + info.border[3] > wh[1])
            return SetError(error, where + ": \"border\" is larger than \"size\"");
        info.hasBorder = true;
    }
    return true;
}

}  // namespace

bool SpriteCatalog::Load(const std::filesystem::path& jsonFile, std::string* error) {
    std::ifstream in(jsonFile, std::ios::binary);
    // Opening a folder as a stream can succeed on Linux, so it is ruled out separately.
    if (!in || std::filesystem::is_directory(jsonFile))
        return SetError(error,
                        jsonFile.string() + ": the sprite catalogue " + OpenProblem(jsonFile));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad())
        return SetError(error, jsonFile.string() + ": the sprite catalogue is unreadable");
    // An empty file arrives here as empty text, which LoadText refuses as malformed JSON.
    return LoadText(text.str(), jsonFile, error);
}

bool SpriteCatalog::LoadText(std::string_view text, const std::filesystem::path& jsonFile,
                             std::string* error) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Not only parse errors: a number beyond a double (1e309) is out_of_range.
        return SetError(error, jsonFile.string() + ": malformed JSON: " + e.what());
    }
    if (!root.is_object())
        return SetError(error, jsonFile.string() + ": top level must be an object of sprites");

    // Parse into fresh containers so a bad file leaves the current catalogue intact.
    std::vector<SpriteInfo> sprites;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
    sprites.reserve(root.size());
    for (const auto& [name, entry] : root.items()) {
        if (name.empty()) return SetError(error, jsonFile.string() + ": empty sprite name");
        SpriteInfo info;
        if (!ParseEntry(jsonFile, name, entry, info, error)) return false;
        // Keys of a parsed object are unique, so this always inserts. The size is read before
        // push_back, which makes it the position the sprite is about to take.
        byName.emplace(name, static_cast<int>(sprites.size()));
        sprites.push_back(std::move(info));
    }
    // No check can fail from here on, so the members change together. Solids added earlier go with
    // the old contents and must be registered again.
    source_ = jsonFile;
    sprites_ = std::move(sprites);
    byName_ = std::move(byName);
    ++generation_;
    return true;
}

bool SpriteCatalog::CheckFiles(std::string* error) const {
    for (const SpriteInfo& info : sprites_) {
        // Solids have an empty path and would otherwise be reported as missing.
        if (info.solid) continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(info.file, ec)) {
            return SetError(error, source_.string() + ": sprite \"" + info.name + "\": \"file\" " +
                                       info.file.string() + " " + OpenProblem(info.file));
        }
    }
    return true;
}

void SpriteCatalog::RequireValid(const std::filesystem::path& jsonFile) {
    SpriteCatalog catalog;
    std::string why;
    // CheckFiles runs only if Load succeeded, so `why` holds the message of whichever step failed
    // first.
    if (!catalog.Load(jsonFile, &why) || !catalog.CheckFiles(&why)) throw AssetError(why);
}

std::filesystem::path SpriteCatalog::DefaultFile() {
    return Paths::AssetRoot() / "art" / "sprites.json";
}

int SpriteCatalog::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

int SpriteCatalog::AddSolid(std::string name, Vec2 size) {
    if (auto it = byName_.find(std::string_view(name)); it != byName_.end()) {
        SpriteInfo& existing = sprites_[static_cast<size_t>(it->second)];
        if (!existing.solid) {
            Log::Warning("SpriteCatalog: \"" + name +
                         "\" is a file sprite; not replaced by a solid");
            return -1;
        }
        // Resizing in place keeps the index that callers may already hold.
        existing.size = size;
        return it->second;
    }
    const int index = static_cast<int>(sprites_.size());
    SpriteInfo info;
    // Copied, not moved, because the map still needs `name` below.
    info.name = name;
    info.size = size;
    info.solid = true;
    // May reallocate the vector, so a reference obtained from Info must not be kept across
    // AddSolid; the index stays good.
    sprites_.push_back(std::move(info));
    byName_.emplace(std::move(name), index);
    return index;
}

void SpriteCatalog::Clear() {
    sprites_.clear();
    byName_.clear();
    ++generation_;
}

}  // namespace bw
