#include "characters/SaveGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "round/RoundTypes.h"

namespace bw {

namespace {

using ordered = nlohmann::ordered_json;

// The stored numbers and what the game can use. Adverts watched count towards one character's
// unlock, so they are capped by its own count when applied; here they only need to be an int.
// Start likes are bought five at a time, with coins whose price grows by a fifth a step or with
// one rewarded advert a step: a million is two hundred thousand upgrades, beyond any real play,
// and the bound an authored character's amounts have too, so start likes plus the target gap,
// and the scores counted from them, stay far inside an int.
struct StoredRange {
    const char* key;
    int min;
    int max;
};
constexpr StoredRange kAdvertising{"advertising", 0, std::numeric_limits<int>::max()};
constexpr StoredRange kAdditionsStartLikes{"additionsStartLikes", 0, kMaxAmount};

// Values moved into range, one line per key however many records held one.
struct RangeNotes {
    struct Note {
        const char* key;
        std::string range;
        std::string first;  // the first value found outside, as written in the file
    };
    std::vector<Note> notes;

    void Add(const char* key, int min, int max, const std::string& found) {
        for (const Note& n : notes)
            if (std::string_view(n.key) == key) return;
        notes.push_back({key, std::to_string(min) + ".." + std::to_string(max), found});
    }
    void Report() const {
        for (const Note& n : notes)
            Log::Warning(std::string(SaveGame::kFileName) + ": '" + n.key + "' outside " + n.range +
                         " (first " + n.first + "); clamped");
    }
};

// A missing or mistyped value reads as its empty value, like a key the file never had.
bool BoolOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}
int IntOf(const nlohmann::json& object, const StoredRange& range, RangeNotes* notes) {
    auto it = object.find(range.key);
    if (it == object.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    const double clamped =
        std::clamp(v, static_cast<double>(range.min), static_cast<double>(range.max));
    if (clamped != v && notes) notes->Add(range.key, range.min, range.max, it->dump());
    return static_cast<int>(clamped);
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
bool ParseLeague(const nlohmann::json& node, SaveGame::League& out, RangeNotes* notes) {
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
        record.advertising = IntOf(person, kAdvertising, notes);
        record.acquired = BoolOf(person, "acquired");
        record.defeated = BoolOf(person, "defeated");
        record.additionsStartLikes = IntOf(person, kAdditionsStartLikes, notes);
        out.persons.push_back(std::move(record));
    }
    return true;
}

// A save file that is there but could not be read at the load point: this run leaves it alone.
std::filesystem::path& UnreadableSave() {
    static std::filesystem::path path;
    return path;
}

std::optional<SaveGame::SaveGameData> ParseNoted(std::string_view text, std::string* problem,
                                                 RangeNotes* notes) {
    auto fail = [&](const char* why) -> std::optional<SaveGame::SaveGameData> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("is not valid JSON");
    if (!root.is_object()) return fail("is not a JSON object");
    SaveGame::SaveGameData save;
    auto single = root.find("single");
    if (single == root.end() || !ParseLeague(*single, save.single, notes))
        return fail("has no \"single\" league with a \"persons\" list");
    auto leagues = root.find("leagues");
    if (leagues == root.end() || !leagues->is_array()) return fail("has no \"leagues\" list");
    for (const auto& node : *leagues) {
        SaveGame::League league;
        if (!ParseLeague(node, league, notes))
            return fail("has a league without a \"persons\" list");
        save.leagues.push_back(std::move(league));
    }
    // A charge that does not read is no charge: the wallet keeps its own stored balance.
    if (auto charge = root.find("charge"); charge != root.end() && charge->is_object()) {
        constexpr StoredRange kSerial{"serial", 1, std::numeric_limits<int>::max()};
        constexpr StoredRange kMoney{"money", 0, std::numeric_limits<int>::max()};
        const int serial = IntOf(*charge, kSerial, nullptr);
        if (serial > 0) save.charge = SaveGame::Charge{serial, IntOf(*charge, kMoney, nullptr)};
    }
    return save;
}

// The wallet follows a charge it has not stored yet. The match state, whose first use loads
// the save, comes before the wallet's first use, which reads the balance stored here.
void FinishCharge(const std::optional<SaveGame::Charge>& charge) {
    if (!charge || charge->serial <= Prefs::GetInt(SaveGame::kChargeKey, 0)) return;
    Prefs::SetInt(Money::KEY_MONEY, charge->money);
    Prefs::SetInt(SaveGame::kChargeKey, charge->serial);
    Log::Info("Load: the last purchase's coins are taken as the save recorded them");
}

void ApplyNoted(const SaveGame::SaveGameData& save, LeaguesData& data, RangeNotes* notes) {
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
        const SaveGame::League& saved = save.leagues[i];
        league->completed = saved.completed;
        const size_t n = std::min(saved.persons.size(), league->persons.size());
        for (size_t j = 0; j < n; ++j) {
            PersonSO* p = league->persons[j].get();
            if (!p) continue;
            // More adverts than the unlock takes (its count lowered since) count as all of them.
            const int needed = std::max(p->price.buyPersonAdvertising, 0);
            int advertising = saved.persons[j].advertising;
            if (advertising > needed) {
                if (notes) notes->Add(kAdvertising.key, 0, needed, std::to_string(advertising));
                advertising = needed;
            }
            p->price.CurViewedAdvertising = advertising;
            p->price.acquired = saved.persons[j].acquired;
            p->defeated = saved.persons[j].defeated;
            p->power.additionsStartLikes = saved.persons[j].additionsStartLikes;
        }
    }
}

}  // namespace

std::filesystem::path SaveGame::FilePath() {
    const std::filesystem::path& dir = Paths::DataDir();
    if (dir.empty()) return {};
    return dir / std::string(kFileName);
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
    if (save.charge)
        root["charge"] = {{"serial", save.charge->serial}, {"money", save.charge->money}};
    return root.dump();
}

std::optional<SaveGame::SaveGameData> SaveGame::Parse(std::string_view text, std::string* problem) {
    RangeNotes notes;
    return ParseNoted(text, problem, &notes);
}

void SaveGame::Apply(const SaveGameData& save, LeaguesData& data) {
    ApplyNoted(save, data, nullptr);
}

bool SaveGame::SaveData(const LeaguesData& data) {
    return Write(Collect(data));
}

bool SaveGame::SaveDataWithCharge(const Charge& charge) {
    const auto& data = StateGame::data();
    if (!data) return false;
    SaveGameData save = Collect(*data);
    save.charge = charge;
    return Write(save);
}

bool SaveGame::Write(const SaveGameData& save) {
    const std::filesystem::path path = FilePath();
    if (path.empty()) {
        Log::Warning("Save skipped: there is no data folder");
        return false;
    }
    if (path == UnreadableSave()) {
        Log::Warning("Save skipped: " + path.string() + " could not be read at start-up");
        return false;
    }
    if (!AtomicFile::WriteFileAtomically(path, Serialize(save))) {
        Log::Warning("Save failed: could not write " + path.string());
        return false;
    }
    Log::Info("Save");
    return true;
}

void SaveGame::LoadData(LeaguesData& data) {
    const std::filesystem::path path = FilePath();
    UnreadableSave().clear();
    if (path.empty()) {
        Log::Warning("Load skipped: there is no data folder; progress lives until exit");
        return;
    }
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(path);
    if (read.status == AtomicFile::ReadResult::Status::Missing) {
        SaveData(data);
        return;
    }
    if (read.status == AtomicFile::ReadResult::Status::Unreadable) {
        // Perhaps only for now (a permission, a mount): the player's progress must not be
        // replaced by the authored one, so nothing is written over it this run.
        UnreadableSave() = path;
        Log::Warning(std::string(kFileName) + " cannot be read (" + read.reason +
                     "); left as it is, going on from the authored progress without saving");
        return;
    }
    std::string problem;
    RangeNotes notes;
    std::optional<SaveGameData> save = ParseNoted(read.bytes, &problem, &notes);
    if (!save) {
        // Keep the player's only copy for inspection; the next save point writes a fresh one.
        const std::filesystem::path aside = AtomicFile::SetAside(path, "corrupt");
        Log::Warning(std::string(kFileName) + " " + problem + "; " +
                     (aside.empty() ? std::string("it could not be moved aside")
                                    : "kept as " + aside.filename().string()) +
                     "; going on from the authored progress");
        return;
    }
    ApplyNoted(*save, data, &notes);
    notes.Report();
    FinishCharge(save->charge);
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
