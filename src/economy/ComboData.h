// The combo's two bought levels (extra likes per combo, touches that release one) with their
// prices, kept in "Combo.json" in the data folder apart from the save file.
#pragma once

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace bw {

class AssetReader;
class PersonSO;

class ComboData {
  public:
    // The in-memory image of the file.
    struct ComboSerializeObject {
        int extraLikes = 0;
        int touchesApply = 0;
        ComboSerializeObject(int extra, int touches) : extraLikes(extra), touchesApply(touches) {}
    };

    static constexpr int kUnbuyable = INT_MAX;

    int ExtraLikes() const { return _extraLikes; }
    int TouchesApply() const { return _touchesApply; }
    int LimitExtraLikes() const { return _limitExtraLikes; }
    int LimitTouchesApply() const { return _limitTouchesApply; }
    int GetPriceExtraLikes() const;
    int GetPriceTouchesApply() const;

    void UpgradeExtraLikes();
    void UpgradeTouchesApply();
    void Save();
    void Load();
    void Reset();

    // "<data folder>/Combo.json"; empty when there is no data folder (levels then live in
    // memory only).
    std::filesystem::path GetPath();

    // The file's text for these levels, and its reading; a missing key reads as 0. False when
    // the text is not a JSON object.
    static std::string Serialize(const ComboSerializeObject& levels);
    static bool Parse(std::string_view text, ComboSerializeObject& out);

    // The shop opens once this character is beaten; none keeps it closed.
    bool FirstPersonDefeated() const;

    // Authored values (defaults as the asset's initialisers), from "ComboData".
    std::shared_ptr<const PersonSO> _firstPerson;
    int _startExtraLikes = 0;
    int _limitExtraLikes = 10;
    int _startPriceExtraLikes = 2500;
    float _multiplierPriceExtraLikes = 2.0f;
    int _startTouchesApply = 10;
    int _limitTouchesApply = 3;
    int _startPriceTouchesApply = 2500;
    float _multiplierPriceTouchesApply = 1.5f;

    // For tests and the developer tools: levels as given, saved.
    void SetLevels(int extraLikes, int touchesApply);

    // {"firstPerson": "characters/...", "startExtraLikes": 0, "limitExtraLikes": 10, ...}: the
    // authored values above without their underscore; every key but firstPerson optional. The
    // levels bought (the file's) are not part of the asset.
    static void Read(ComboData& asset, const AssetReader& reader);

  private:
    int _extraLikes = 0;
    int _touchesApply = 0;
    std::filesystem::path _path;
};

// The process's one combo data, loaded on first use.
class ComboProxy {
  public:
    static ComboProxy& Instance();
    // Drops the holder, so the next use loads again (from the data folder then in force).
    static void ForgetForTests();
    ComboData& Data() { return _data; }
    ~ComboProxy();

  private:
    ComboProxy();
    ComboData _data;
    ListenerToken _resetToken = 0;
};

}  // namespace bw
