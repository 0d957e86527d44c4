// Achievement kits: staged goals whose rules (stages) each have a target and a coin reward.
// Everything that must survive a restart lives in the preference store as small integers,
// written the moment it changes: per kit a mask of done rules and one of claimed rules, the
// progress of a counting kit, and per collecting rule a mask of collected targets.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AssetReader;

enum class EAchievement : int32_t {
    Win = 0,
    HypeCatcher = 1,
    Hater = 2,
    Returned = 3,
    Praised = 4,
    Defeated10Likes = 5,
    Lost10Likes = 6,
    WonEnemy0Likes = 7,
    Pause = 8,
    Social = 9,
    BuyPersons = 40,
    Money = 50,
    Fatality = 60,
};

enum class EAchievementsGroup : int32_t { Persons = 0, Fatality = 1 };

// What a report carries: nothing, a whole number, or the name of a data asset.
struct AchievementArg {
    enum class Kind { None, Number, Asset };
    Kind kind = Kind::None;
    int number = 0;
    std::string_view asset;

    static AchievementArg Number(int n) { return {Kind::Number, n, {}}; }
    static AchievementArg Asset(std::string_view name) { return {Kind::Asset, 0, name}; }
};

// 32 bits kept under one preference key; positions wrap at 32.
class Flags {
  public:
    Flags() = default;
    explicit Flags(std::string key);
    int value() const { return _flags; }
    void SetFlag(bool value, int position);
    bool GetFlag(int position) const;
    void Reset();
    // Drops the bits at and above `count` in memory (masks written for a longer kit).
    void KeepBelow(int count);

  private:
    void Store() const;
    int _flags = 0;
    std::string _key;
};

struct Rule {
    int _reward = 0;
    bool _isDone = false;
    bool _isRewardReceived = false;
    int index = 0;
    int _target = 0;                    // counting rules
    std::vector<std::string> _targets;  // collecting rules: asset names
    Flags _flags;                       // collecting rules: bit n = target n collected

    int reward() const { return _reward; }
    bool isDone() const { return _isDone; }
    bool isRewardReceived() const { return _isRewardReceived; }
    int getTargetCount() const;
    void Reset() { _isDone = _isRewardReceived = false; }
};

struct Description {
    std::string _textBeforeTarget;
    std::string _textAfterTarget;
    std::string GetDescription(int number) const;
};

class AAchievementKit {
  public:
    enum class Kind { Number, NumberByAsset, Assets };
    virtual ~AAchievementKit() = default;

    Kind kind() const { return _kind; }
    EAchievement type() const { return _type; }
    int id() const { return _id; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    const std::string& icon() const { return _icon; }
    bool isDone() const { return _flagsIsDone.value() != 0; }
    int isDoneMask() const { return _flagsIsDone.value(); }
    int isRewardReceivedMask() const { return _flagsIsRewardReceived.value(); }

    void Reset();
    void Load();
    virtual void Grow(const AchievementArg& grow) = 0;
    virtual void Check() = 0;
    virtual std::string GetDescription() const = 0;
    void SaveIsRewardReceived(int index);

    Rule* GetCurrentNotCompletedRule();
    Rule* GetCurrentNotReceivedRule();
    Rule* GetLastRule();
    int rulesCount() const { return static_cast<int>(_rules.size()); }
    Rule* GetRule(int index);

    virtual int progress() const = 0;
    virtual void setProgress(int value) = 0;
    void ResetProgress() { setProgress(0); }

    // The progress key, built once when the kit is read: reports in play build no text.
    const std::string& IdKey() const { return _idKey; }

    // One kit of the "AchievementsData" asset. Its targets name data asset files, or, with
    // `targetsAreFiles` false, things the game defines in code (the finishing moves).
    static std::unique_ptr<AAchievementKit> Read(const AssetReader& reader,
                                                 bool targetsAreFiles = true);

  protected:
    void MarkDone(Rule& rule);
    // Counting kits read their progress from the store again after a load.
    virtual void ForgetProgressCache() {}

    Kind _kind = Kind::Number;
    EAchievement _type = EAchievement::Win;
    int _id = 0;
    std::string _idKey = "0";
    std::string _name;
    std::string _icon;
    Flags _flagsIsDone;
    Flags _flagsIsRewardReceived;
    std::vector<Rule> _rules;
};

// A number that grows by 1 (no argument) or by a reported whole number.
class AchievementKitNumber : public AAchievementKit {
  public:
    void Grow(const AchievementArg& grow) override;
    void Check() override;
    std::string GetDescription() const override;
    int progress() const override;
    void setProgress(int value) override;

    Description _description;

  protected:
    void ForgetProgressCache() override { _progress = 0; }
    mutable int _progress = 0;
};

// A number that grows by 1 whenever its one asset is reported.
class AchievementKitNumberByAsset : public AchievementKitNumber {
  public:
    void Grow(const AchievementArg& grow) override;
    std::string _checkAsset;
};

// Each rule lists assets; a rule is done once every one of them has been reported.
class AchievementKitAssets : public AAchievementKit {
  public:
    void Grow(const AchievementArg& grow) override;
    void Check() override;
    std::string GetDescription() const override { return _description; }
    int progress() const override;
    void setProgress(int value) override;

    std::string _description;
};

struct AchievementKitGroup {
    EAchievementsGroup groupType = EAchievementsGroup::Persons;
    std::vector<AAchievementKit*> kits;
};

class AchievementsData {
  public:
    std::vector<std::unique_ptr<AAchievementKit>> _singleKits;
    std::vector<std::unique_ptr<AAchievementKit>> _groupKits;  // owners of the groups' kits
    std::vector<AchievementKitGroup> _kitsGroups;

    // Loads every kit's state from the preference store; single kits first, then group kits.
    void Activate();
    bool IsAvailable() const { return !_allKits.empty(); }
    const std::vector<AAchievementKit*>& kits() const { return _allKits; }
    AAchievementKit* Single(EAchievement type) const;

    // {"singleKits": [kit...], "kitsGroups": [{"group": "Persons", "kits": [kit...]}]}
    static void Read(AchievementsData& data, const AssetReader& reader);

  private:
    std::map<EAchievement, AAchievementKit*> _dictionarySingleKits;
    std::vector<AAchievementKit*> _allKits;
};

const char* ToString(EAchievement type);

// Whether a report of `reported` stands for the authored target `target`: the same resource
// name ("characters/crew/Juno"), or the asset's own name, its last part ("Juno"), as a data
// asset knows itself.
bool NamesAsset(std::string_view target, std::string_view reported);

}  // namespace bw
