/*
 * Counts likes and dislikes on a character and builds characters from their assets. LoadAsset
 * looks into the file to choose the class, and the load then fills the object through that class's
 * Read; the tutorial kind reads the common part first and adds its rule name.
 */
#include "characters/PersonSO.h"

#include <filesystem>

#include "platform/core/Resources.h"

namespace bw {

// The flags are raised here and not lowered, so two likes before the portrait looks leave a single
// true.
void PersonSO::AddScore(ESent sent) {
    switch (sent) {
        case ESent::Good:
            ++score;
            playLike = true;
            break;
        case ESent::Bad:
            --score;
            playDislike = true;
            break;
    }
}

void PersonSO::OnValidate() {
    allReplicas.AllValidate();
    allReplicasForPerson.AllValidate();
}

void PersonSO::Read(PersonSO& a, const AssetReader& reader) {
    a.assetName = std::filesystem::path(reader.file()).stem().string();
    a.name = reader.String("name");
    // The roster is authored as beaten: its characters are the player's from the start.
    a.defeated = reader.Bool("defeated", false);

    AssetReader avatar = reader.Child("avatar");
    a.avatar.color = avatar.ColorValue("color");
    a.avatar.torso = avatar.String("torso");
    a.avatar.headIdle = avatar.String("headIdle");
    a.avatar.headJoy = avatar.String("headJoy");
    a.avatar.headAnger = avatar.String("headAnger");

    AssetReader power = reader.Child("power");
    // The target starts at 1, while the like amounts below may be 0.
    a.power.scoreTarget = power.Int("scoreTarget", 1, kMaxAmount);
    a.power.startLikesForRound = power.Int("startLikesForRound", 0, kMaxAmount);
    a.power.startLikes = power.Int("startLikes", 0, kMaxAmount);
    a.power.additionsStartLikes = power.Int("additionsStartLikes", 0, kMaxAmount, 0);
    a.power.additionsLikesInMinute = power.Int("additionsLikesInMinute", 0, kMaxAmount);
    a.power.additionsDislikesInMinute = power.Int("additionsDislikesInMinute", 0, kMaxAmount);

    AssetReader price = reader.Child("price");
    a.price.buyPersonCoins = price.Int("buyPersonCoins", 0, kMaxAmount, 50);
    // At least one advert is needed for an unlock. The fallbacks 50 and 3 repeat the defaults in
    // Price, so change both together. CurViewedAdvertising isn't authored; loading the save sets
    // it.
    a.price.buyPersonAdvertising = price.Int("buyPersonAdvertising", 1, kMaxAmount, 3);
    a.price.acquired = price.Bool("acquired", false);

    a.reward.win = reader.Child("reward").Int("win", 0, kMaxAmount);

    a.allReplicas = AllReplicas::Read(reader.Child("allReplicas"));
    a.allReplicasForPerson = AllReplicas::Read(reader.Child("allReplicasForPerson"));
}

void PersonSOTutorial::Read(PersonSOTutorial& a, const AssetReader& reader) {
    PersonSO::Read(a, reader);
    // Stores just the name; _tutorialRule stays unset until the tutorial resolves it.
    a.tutorialRuleName = reader.String("tutorialRule");
}

std::shared_ptr<PersonSO> PersonSO::LoadAsset(std::string_view name) {
    const nlohmann::json& json = Resources::LoadJson(name);
    // The key's presence decides, whatever its value.
    if (json.is_object() && json.contains("tutorialRule"))
        return Resources::Load<PersonSOTutorial>(name);
    return Resources::Load<PersonSO>(name);
}

}  // namespace bw
