/*
 * Turns JSON files under the asset root into checked C++ values. LoadJson finds, reads and parses
 * a file once and keeps the tree in a cache; an AssetReader then walks that tree, and its required
 * getters all fetch their value through At before checking its type. Child and Array make further
 * readers that carry the file name and a longer path, which Fail puts into its message. The
 * readers only refer to the tree, so it has to stay alive while they are in use.
 */
#include "platform/core/Resources.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Paths.h"

namespace bw {

namespace {
// An empty path is the top of the file and adds no slash: "" and "size" give "size", while "door"
// and "size" give "door/size".
std::string JoinPath(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return path + "/" + std::string(key);
}
const char* TypeName(const nlohmann::json& j) {
    return j.type_name();
}

// Both characters must already be known to be hex digits, since std::stoi throws its own exception
// type on others. "80" gives 128 / 255, about 0.502.
float HexByte(std::string_view s, size_t at) {
    return static_cast<float>(std::stoi(std::string(s.substr(at, 2)), nullptr, 16)) / 255.0f;
}
}  // namespace

// The node is kept by reference, so a reader built on a temporary JSON value would dangle.
AssetReader::AssetReader(const nlohmann::json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {}

void AssetReader::Fail(std::string_view key, std::string_view what) const {
    throw AssetError(file_ + ": key '" + JoinPath(path_, key) + "' " + std::string(what));
}

// A key whose value is null still counts as present, so the fallback getters reject it as mistyped
// instead of using the fallback.
bool AssetReader::Has(std::string_view key) const {
    return node_.is_object() && node_.find(key) != node_.end();
}

const nlohmann::json& AssetReader::At(std::string_view key) const {
    if (!node_.is_object()) Fail(key, "cannot be read: its parent is not an object");
    auto it = node_.find(key);
    if (it == node_.end()) Fail(key, "is missing");
    return *it;
}

int AssetReader::Int(std::string_view key) const {
    return Int(key, INT_MIN, INT_MAX);
}
// With two numbers after the key they are a range and the key is required; a single number is a
// fallback, and a range with a fallback takes three.
int AssetReader::Int(std::string_view key, int min, int max) const {
    const auto& v = At(key);
    if (!v.is_number_integer()) Fail(key, std::string("must be an integer, not ") + TypeName(v));
    // Compared before narrowing: get<int> would wrap 4294967306 to 10.
    bool inRange;
    std::string shown;
    // The parser stores non-negative integers as unsigned, up to 64 bits, so those are compared as
    // unsigned; read as int64_t, the largest would turn negative and be misreported.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // The order matters: a negative max cast to uint64_t would become huge and admit
        // everything, and only once u is at most max is its cast to int64_t sure to keep the
        // value.
        inRange = max >= 0 && u <= static_cast<uint64_t>(max) && static_cast<int64_t>(u) >= min;
        shown = std::to_string(u);
    } else {
        const int64_t i = v.get<int64_t>();
        inRange = i >= min && i <= max;
        shown = std::to_string(i);
    }
    if (!inRange)
        Fail(key, "is " + shown + ", out of range: must be from " + std::to_string(min) + " to " +
                      std::to_string(max));
    return static_cast<int>(v.get<int64_t>());
}
float AssetReader::ToFloat(const nlohmann::json& v, std::string_view key) const {
    const double d = v.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined.
    // 1e39 is a finite double but exceeds FLT_MAX, about 3.4e38, so it fails here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        Fail(key, "is out of range: the number must be finite and within a float's range");
    return static_cast<float>(d);
}
float AssetReader::Float(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_number()) Fail(key, std::string("must be a number, not ") + TypeName(v));
    return ToFloat(v, key);
}
bool AssetReader::Bool(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_boolean()) Fail(key, std::string("must be true or false, not ") + TypeName(v));
    return v.get<bool>();
}
std::string AssetReader::String(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_string()) Fail(key, std::string("must be a string, not ") + TypeName(v));
    return v.get<std::string>();
}
Color AssetReader::ColorValue(std::string_view key) const {
    const auto& v = At(key);
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The digit search starts at 1 to step over the '#'. "#FF8000" passes and gives 1, 0.502,
        // 0 with alpha 1; "#FF80" has the wrong length and drops to the Fail at the end.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            return {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5),
                    s.size() == 9 ? HexByte(s, 7) : 1.0f};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        bool numbers = true;
        for (const auto& e : v)
            numbers = numbers && e.is_number();
        if (numbers)
            return {ToFloat(v[0], key), ToFloat(v[1], key), ToFloat(v[2], key),
                    v.size() == 4 ? ToFloat(v[3], key) : 1.0f};
    }
    // Wrong strings, arrays and other types all end here; Fail never returns, so no value is
    // needed after it.
    Fail(key, "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}
Vec2 AssetReader::Vec2Value(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(key, "must be [x, y]");
    return {ToFloat(v[0], key), ToFloat(v[1], key)};
}
AssetReader AssetReader::Child(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_object()) Fail(key, std::string("must be an object, not ") + TypeName(v));
    return AssetReader(v, file_, JoinPath(path_, key));
}
std::vector<AssetReader> AssetReader::Array(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_array()) Fail(key, std::string("must be an array, not ") + TypeName(v));
    std::vector<AssetReader> out;
    for (size_t i = 0; i < v.size(); ++i) {
        // The index becomes part of the path: the third element of "items" inside "shop" is
        // "shop/items/2", and errors inside that element extend it further.
        std::string itemPath = JoinPath(path_, key) + "/" + std::to_string(i);
        // One element that is not an object fails the whole array; an empty array gives an empty
        // vector.
        if (!v[i].is_object())
            throw AssetError(file_ + ": key '" + itemPath + "' must be an object");
        out.emplace_back(v[i], file_, itemPath);
    }
    return out;
}
std::vector<std::string> AssetReader::Strings(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_array()) Fail(key, std::string("must be an array of strings, not ") + TypeName(v));
    std::vector<std::string> out;
    for (const auto& e : v) {
        if (!e.is_string()) Fail(key, "must hold only strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::string AssetReader::AssetName(std::string_view key) const {
    std::string name = String(key);
    RequireAsset(key, name);
    return name;
}
void AssetReader::RequireAsset(std::string_view key, const std::string& name) const {
    if (name.empty()) Fail(key, "must name a data asset, not be empty");
    if (!Resources::Exists(name)) {
        // Checked before blaming the key: if the whole assets folder is absent, the error names
        // that folder and not one innocent reference.
        Resources::RequireAssetRoot();
        Fail(key, "names the data asset '" + name + "', but " + Resources::FileFor(name).string() +
                      " is missing");
    }
}

int AssetReader::Int(std::string_view key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}
int AssetReader::Int(std::string_view key, int min, int max, int fallback) const {
    // The range applies only to a value from the file; the fallback is returned as given.
    return Has(key) ? Int(key, min, max) : fallback;
}
float AssetReader::Float(std::string_view key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}
bool AssetReader::Bool(std::string_view key, bool fallback) const {
    return Has(key) ? Bool(key) : fallback;
}
std::string AssetReader::String(std::string_view key, std::string_view fallback) const {
    return Has(key) ? String(key) : std::string(fallback);
}

// Keyed by type and name, so one asset read as two types gives two instances. shared_ptr<void>
// still destroys the object as its original type.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
}

namespace {
// std::less<> lets find take a string_view without building a string. Map entries do not move on
// insertion, so references handed out by LoadJson survive later loads.
std::map<std::string, nlohmann::json, std::less<>>& JsonCache() {
    static std::map<std::string, nlohmann::json, std::less<>> cache;
    return cache;
}
}  // namespace

std::filesystem::path Resources::FileFor(std::string_view name) {
    return Paths::AssetRoot() / "data" / (std::string(name) + ".json");
}

bool Resources::Exists(std::string_view name) {
    std::error_code ec;
    // An entry that exists but cannot be examined counts as present: reading it says why.
    const auto status = std::filesystem::status(FileFor(name), ec);
    return status.type() != std::filesystem::file_type::not_found;
}

void Resources::RequireAssetRoot() {
    const std::filesystem::path& root = Paths::AssetRoot();
    std::error_code ec;
    // The outer folder is tested first, so the message names the highest one that is missing.
    if (!std::filesystem::is_directory(root, ec))
        throw AssetError(root.string() + ": the assets folder is missing");
    if (!std::filesystem::is_directory(root / "data", ec))
        throw AssetError((root / "data").string() + ": the data folder of the assets is missing");
}

nlohmann::json Resources::ParseJson(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number beyond a double (1e309) is out_of_range.
        throw AssetError(file + ": not valid JSON: " + e.what());
    }
}

// The reference stays valid until UnloadAll. A failed load caches nothing, so the next call tries
// the file again.
const nlohmann::json& Resources::LoadJson(std::string_view name) {
    auto& cache = JsonCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::filesystem::path file = FileFor(name);
    const std::string what = ": data asset '" + std::string(name) + "' ";
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, which can also be set for a missing file and would make it look
    // unreadable.
    if (status.type() == std::filesystem::file_type::not_found) {
        RequireAssetRoot();
        throw AssetError(file.string() + what + "is missing");
    }
    if (ec) throw AssetError(file.string() + what + "is unreadable: " + ec.message());
    // Some platforms let a stream open a folder and fail only on reading, so this is caught before
    // opening.
    if (std::filesystem::is_directory(status))
        throw AssetError(file.string() + what + "is unreadable: it is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + what + "is unreadable: " + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(file.string() + what + "is unreadable: a read failed");
    nlohmann::json json = ParseJson(text.str(), file.string());
    return cache.emplace(std::string(name), std::move(json)).first->second;
}

// Instances still held through a shared_ptr live on, but a later Load makes a new one that shares
// no state with them.
void Resources::UnloadAll() {
    Cache().clear();
    JsonCache().clear();
}

}  // namespace bw
