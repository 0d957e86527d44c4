// The campaign progress file "SaveData.json" in the data folder: written whole from the
// character and league assets at each save point, read back into them once per launch.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class LeaguesData;

// The file is matched to the catalogue by position only; its names are informational.
// A file that cannot be parsed, or lacks "single", "leagues" or a "persons" list, is set aside
// as "SaveData.json.corrupt-<time>" with one warning, and the assets keep their state. A file
// that is there but cannot be read (no permission, a folder in its place) is left where it is,
// with one warning, and no save point of the run writes over it. Stored numbers outside what
// the game can use are clamped on load, with one warning per key.
class SaveGame {
  public:
    static constexpr std::string_view kFileName = "SaveData.json";

    // The records of the file, in their key order.
    struct Person {
        std::string name;
        int advertising = 0;
        bool acquired = false;
        bool defeated = false;
        int additionsStartLikes = 0;
    };
    struct League {
        std::string name;
        bool completed = false;
        std::vector<Person> persons;  // "personsCount" is written beside it
    };
    // A coin charge written with the progress it paid for: the wallet's balance after it and
    // the charge's number. The wallet is stored apart, after the save, with that number in
    // kChargeKey; a load that finds a newer charge here than there puts the balance in place,
    // so a process killed between the two writes keeps purchase and payment together.
    struct Charge {
        int serial = 0;
        int money = 0;
    };
    static constexpr std::string_view kChargeKey = "SaveCharge";

    struct SaveGameData {
        League single;
        std::vector<League> leagues;
        std::optional<Charge> charge;  // only in the save written with a purchase
    };

    static std::filesystem::path FilePath();

    // The match state's catalogue (which the first use of the match state loads).
    static bool SaveData();
    static void LoadData();

    // An explicit catalogue: the match state's own start-up, and tests.
    static bool SaveData(const LeaguesData& data);
    // The match state's catalogue with a coin charge beside it.
    static bool SaveDataWithCharge(const Charge& charge);
    static void LoadData(LeaguesData& data);

    static SaveGameData Collect(const LeaguesData& data);
    // Compact JSON, keys in the order above.
    static std::string Serialize(const SaveGameData& save);
    // None, with the reason, when the text is not a usable save.
    static std::optional<SaveGameData> Parse(std::string_view text, std::string* problem);
    static void Apply(const SaveGameData& save, LeaguesData& data);

  private:
    static bool Write(const SaveGameData& save);
};

}  // namespace bw
