#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/Paths.h"

namespace bw {

namespace {
std::string JoinPath(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return path + "/" + std::string(key);
}
const char* TypeName(const nlohmann::json& j) {
    return j.type_name();
}

float HexByte(std::string_view s, size_t at) {
    return static_cast<float>(std::stoi(std::string(s.substr(at, 2)), nullptr, 16)) / 255.0f;
}
}  // namespace

AssetReader::AssetReader(const nlohmann::json& node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {}

void AssetReader::Fail(std::string_view key, std::string_view what) const {
    throw AssetError(file_ + ": key '" + JoinPath(path_, key) + "' " + std::string(what));
}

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
    const auto& v = At(key);
    if (!v.is_number_integer()) Fail(key, std::string("must be an integer, not ") + TypeName(v));
    return v.get<int>();
}
float AssetReader::Float(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_number()) Fail(key, std::string("must be a number, not ") + TypeName(v));
    return v.get<float>();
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
            return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                    v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    Fail(key, "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}
Vec2 AssetReader::Vec2Value(std::string_view key) const {
    const auto& v = At(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(key, "must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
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
        std::string itemPath = JoinPath(path_, key) + "/" + std::to_string(i);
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

int AssetReader::Int(std::string_view key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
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

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
}

namespace {
std::map<std::string, nlohmann::json, std::less<>>& JsonCache() {
    static std::map<std::string, nlohmann::json, std::less<>> cache;
    return cache;
}
}  // namespace

std::filesystem::path Resources::FileFor(std::string_view name) {
    return Paths::AssetRoot() / "data" / (std::string(name) + ".json");
}

bool Resources::Exists(std::string_view name) {
    return std::filesystem::exists(FileFor(name));
}

const nlohmann::json& Resources::LoadJson(std::string_view name) {
    auto& cache = JsonCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::filesystem::path file = FileFor(name);
    std::ifstream in(file);
    if (!in)
        throw AssetError(file.string() + ": data asset '" + std::string(name) + "' is missing");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(file.string() + ": not valid JSON: " + e.what());
    }
    return cache.emplace(std::string(name), std::move(json)).first->second;
}

void Resources::UnloadAll() {
    Cache().clear();
    JsonCache().clear();
}

}  // namespace bw
