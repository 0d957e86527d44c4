#include "characters/SaveGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/AtomicFile.h"

namespace bw {

namespace {

using ordered = nlohmann::ordered_json;

// A missing or mistyped value reads as its empty value, like a key the file never had.
bool BoolOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}
int IntOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
std::string StringOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ordered ToJson(const SaveGame::League& league) {
    ordered persons = ordered::array();
    for (const auto& p : league.persons) {
        ordered person;
        person["name"] = p.name;
        person["advertising"] = p.advertising;
        person["acquired"] = p.acquired;
        person["defeated"] = p.defeated;
        person["additionsStartLikes"] = p.additionsStartLikes;
        persons.push_back(std::move(person));
    }
    ordered out;
    out["name"] = league.name;
    out["completed"] = league.completed;
    out["persons"] = std::move(persons);
    out["personsCount"] = league.persons.size();
    return out;
}

// The league's structure must be there; its values may be missing.
bool ParseLeague(const nlohmann::json& node, SaveGame::League& out) {
    if (!node.is_object()) return false;
    auto persons = node.find("persons");
    if (persons == node.end() || !persons->is_array()) return false;
    out.name = StringOf(node, "name");
    out.completed = BoolOf(node, "completed");
    static const nlohmann::json kEmpty = nlohmann::json::object();
    for (const auto& p : *persons) {
        const nlohmann::json& person = p.is_object() ? p : kEmpty;
        SaveGame::Person record;
        record.name = StringOf(person, "name");
        record.advertising = IntOf(person, "advertising");
        record.acquired = BoolOf(person, "acquired");
        record.defeated = BoolOf(person, "defeated");
        record.additionsStartLikes = IntOf(person, "additionsStartLikes");
        out.persons.push_back(std::move(record));
    }
    return true;
}

}  // namespace

std::filesystem::path SaveGame::FilePath() {
    return Paths::DataDir() / std::string(kFileName);
}

SaveGame::SaveGameData SaveGame::Collect(const LeaguesData& data) {
    SaveGameData save;
    if (data.single) {
        save.single.name = data.single->name;
        save.single.completed = true;
        for (const auto& p : data.single->persons) {
            if (!p) continue;
            // The roster's advert counter and defeats are not kept.
            save.single.persons.push_back(
                {p->name, 0, p->price.acquired, false, p->power.additionsStartLikes});
        }
    }
    for (const auto& league : data.leagues) {
        League record;
        if (league) {
            record.name = league->name;
            record.completed = league->completed;
            for (const auto& p : league->persons) {
                if (!p) continue;
                record.persons.push_back({p->name, p->price.CurViewedAdvertising, p->price.acquired,
                                          p->defeated, p->power.additionsStartLikes});
            }
        }
        save.leagues.push_back(std::move(record));
    }
    return save;
}

std::string SaveGame::Serialize(const SaveGameData& save) {
    ordered root;
    root["single"] = ToJson(save.single);
    ordered leagues = ordered::array();
    for (const auto& league : save.leagues)
        leagues.push_back(ToJson(league));
    root["leagues"] = std::move(leagues);
    return root.dump();
}

std::optional<SaveGame::SaveGameData> SaveGame::Parse(std::string_view text, std::string* problem) {
    auto fail = [&](const char* why) -> std::optional<SaveGameData> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("is not valid JSON");
    if (!root.is_object()) return fail("is not a JSON object");
    SaveGameData save;
    auto single = root.find("single");
    if (single == root.end() || !ParseLeague(*single, save.single))
        return fail("has no \"single\" league with a \"persons\" list");
    auto leagues = root.find("leagues");
    if (leagues == root.end() || !leagues->is_array()) return fail("has no \"leagues\" list");
    for (const auto& node : *leagues) {
        League league;
        if (!ParseLeague(node, league)) return fail("has a league without a \"persons\" list");
        save.leagues.push_back(std::move(league));
    }
    return save;
}

void SaveGame::Apply(const SaveGameData& save, LeaguesData& data) {
    if (data.single) {
        const auto& persons = data.single->persons;
        const size_t n = std::min(save.single.persons.size(), persons.size());
        for (size_t i = 0; i < n; ++i) {
            if (!persons[i]) continue;
            persons[i]->price.acquired = save.single.persons[i].acquired;
            persons[i]->power.additionsStartLikes = save.single.persons[i].additionsStartLikes;
        }
    }
    const size_t leagues = std::min(save.leagues.size(), data.leagues.size());
    for (size_t i = 0; i < leagues; ++i) {
        const auto& league = data.leagues[i];
        if (!league) continue;
        const League& saved = save.leagues[i];
        league->completed = saved.completed;
        const size_t n = std::min(saved.persons.size(), league->persons.size());
        for (size_t j = 0; j < n; ++j) {
            PersonSO* p = league->persons[j].get();
            if (!p) continue;
            p->price.CurViewedAdvertising = saved.persons[j].advertising;
            p->price.acquired = saved.persons[j].acquired;
            p->defeated = saved.persons[j].defeated;
            p->power.additionsStartLikes = saved.persons[j].additionsStartLikes;
        }
    }
}

bool SaveGame::SaveData(const LeaguesData& data) {
    const std::filesystem::path path = FilePath();
    if (!AtomicFile::WriteFileAtomically(path, Serialize(Collect(data)))) {
        Log::Warning("Save failed: could not write " + path.string());
        return false;
    }
    Log::Info("Save");
    return true;
}

void SaveGame::LoadData(LeaguesData& data) {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        SaveData(data);
        return;
    }
    std::string problem;
    std::optional<SaveGameData> save;
    if (std::optional<std::string> text = AtomicFile::ReadFile(path))
        save = Parse(*text, &problem);
    else
        problem = "cannot be read";
    if (!save) {
        // Keep the player's only copy for inspection; the next save point writes a fresh one.
        const std::filesystem::path aside = AtomicFile::SetAside(path, "corrupt");
        Log::Warning(std::string(kFileName) + " " + problem + "; " +
                     (aside.empty() ? std::string("it could not be moved aside")
                                    : "kept as " + aside.filename().string()) +
                     "; going on from the authored progress");
        return;
    }
    Apply(*save, data);
    Log::Info("Load");
}

bool SaveGame::SaveData() {
    const auto& data = StateGame::data();
    if (!data) return false;
    return SaveData(*data);
}

void SaveGame::LoadData() {
    const auto& data = StateGame::data();
    if (data) LoadData(*data);
}

}  // namespace bw
