// A character of the cast: portrait parts, power, price, reward and chat lines as authored,
// plus the player's progress with it and its live round score. One shared instance per asset.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "round/Replicas.h"
#include "round/RoundTypes.h"

namespace bw {

class AssetReader;
class TutorialRule;

// The layers of the character's portrait, as sprite names.
struct Avatar {
    Color color;  // the portrait's circle
    std::string torso;
    std::string headIdle;
    std::string headJoy;
    std::string headAnger;
};

struct Power {
    int scoreTarget = 0;                // as opponent: base of the round's target
    int startLikesForRound = 0;         // as opponent: score at round start
    int startLikes = 0;                 // as the player's character: base of the start score
    int additionsStartLikes = 0;        // bought with the start-likes upgrade; progress
    int additionsLikesInMinute = 0;     // as opponent: guest's like stream, 0 = off
    int additionsDislikesInMinute = 0;  // as opponent: guest's dislike stream, 0 = off

    int EffectiveStartLikes() const { return startLikes + additionsStartLikes; }
};

struct Price {
    int buyPersonCoins = 50;
    int buyPersonAdvertising = 3;  // rewarded adverts that unlock the character
    bool acquired = false;         // progress: the player owns it
    int CurViewedAdvertising = 0;  // progress: adverts watched towards the unlock
};

struct Reward {
    int win = 0;  // coins for beating this character
};

class PersonSO {
  public:
    virtual ~PersonSO() = default;

    // The display name, and at run time the character's identity: lookups, the "Player"
    // preference and the save file match on it. Localisation rewrites it.
    std::string name;
    Avatar avatar;
    Power power;
    Price price;
    Reward reward;
    AllReplicas allReplicas;           // lines the character posts
    AllReplicas allReplicasForPerson;  // lines the other side posts about the character

    // One-shot flags for the portrait: a like or a dislike has just landed.
    bool playLike = false;
    bool playDislike = false;
    int index = 0;          // position in its campaign league; 0 outside the campaign
    bool defeated = false;  // progress: the player has beaten this character
    Score score;            // live round score

    // The asset's file name: a key that stays stable when `name` is localised.
    std::string assetName;

    // Good counts a like, Bad a dislike (only while the net score is above 0); either way
    // the matching one-shot flag is raised.
    void AddScore(ESent sent);

    // After an edit of the authored values: both line sets are split again.
    void OnValidate();

    static void Read(PersonSO& asset, const AssetReader& reader);

    // Loads a character asset by name as its own kind (a tutorial opponent when its file has
    // a "tutorialRule"); every holder of that name shares the instance.
    static std::shared_ptr<PersonSO> LoadAsset(std::string_view name);
};

// A tutorial opponent: the lesson rule run when it comes up.
class PersonSOTutorial : public PersonSO {
  public:
    // The rule's asset name as authored; the tutorial resolves it into _tutorialRule.
    std::string tutorialRuleName;
    std::shared_ptr<TutorialRule> _tutorialRule;

    const std::shared_ptr<TutorialRule>& GetTutorialRule() const { return _tutorialRule; }

    static void Read(PersonSOTutorial& asset, const AssetReader& reader);
};

}  // namespace bw
