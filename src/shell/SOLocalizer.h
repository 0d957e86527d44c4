// Rewrites the texts that live inside shared data assets (league and character names, chat
// lines, the common lines, achievement texts, the praise pictures) from the current language's
// phrases: on its first frame and on every change of language while it is enabled. Every scene
// sees the shared assets, so they all read the current language.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class AAchievementKit;
class GameDataSO;
class LeagueSO;
class PersonSO;
struct EncouragingData;

class SOLocalizer : public Component {
  public:
    static constexpr std::string_view LEAGUE_STRING_GROUP = "Leagues";
    static constexpr std::string_view SPRITES_STRING_GROUP = "Sprites";
    static constexpr std::string_view ACHIEVEMENT_STRING_GROUP = "Achievements";
    static constexpr std::string_view ACHIEVEMENT_STRING_NAME = "Name";
    static constexpr std::string_view ACHIEVEMENT_STRING_TEXT_BEFORE = "TextBefore";
    static constexpr std::string_view ACHIEVEMENT_STRING_TEXT_AFTER = "TextAfter";
    static constexpr std::string_view ACHIEVEMENT_STRING_DESCRIPTION = "Description";
    static constexpr std::string_view CHARACTER_STRING_GROUP = "Characters";
    static constexpr std::string_view STANDARD_STRING_GOOD_REPLICAS = "StandardGoodReplicas";
    static constexpr std::string_view STANDARD_STRING_BAD_REPLICAS = "StandardBadReplicas";
    static constexpr std::string_view KEY_PLAYER = "Player";

    std::vector<std::shared_ptr<LeagueSO>> _leagues;
    std::vector<AAchievementKit*> _achievements;  // owned by the achievements asset
    std::vector<std::shared_ptr<PersonSO>> _characters;
    std::shared_ptr<GameDataSO> _gameDataSo;
    EncouragingData* _encouragingData = nullptr;  // the process-wide praise data

    // Fills the references with every league, character and kit the game loads.
    void CollectGameAssets();

    virtual void UpdateLocalization();

    // The first blank-separated word of an asset's name.
    static std::string AssetWord(std::string_view name);
    // An achievement kit's word: the first word of its name as first seen (its English name),
    // kept by kit id so a translated name does not move it.
    static std::string KitWord(const AAchievementKit& kit);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void LocalizeLeagues();
    void LocalizeAchievements();
    void LocalizeCharacters();
    void LocalizeStandardReplicas();
    void LocalizeSprites();

    ListenerToken _token = 0;
};

}  // namespace bw
