#include "characters/PersonSO.h"

#include <filesystem>

#include "platform/core/Resources.h"

namespace bw {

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

    AssetReader avatar = reader.Child("avatar");
    a.avatar.color = avatar.ColorValue("color");
    a.avatar.torso = avatar.String("torso");
    a.avatar.headIdle = avatar.String("headIdle");
    a.avatar.headJoy = avatar.String("headJoy");
    a.avatar.headAnger = avatar.String("headAnger");

    AssetReader power = reader.Child("power");
    a.power.scoreTarget = power.Int("scoreTarget");
    a.power.startLikesForRound = power.Int("startLikesForRound");
    a.power.startLikes = power.Int("startLikes");
    a.power.additionsStartLikes = power.Int("additionsStartLikes", 0);
    a.power.additionsLikesInMinute = power.Int("additionsLikesInMinute");
    a.power.additionsDislikesInMinute = power.Int("additionsDislikesInMinute");

    AssetReader price = reader.Child("price");
    a.price.buyPersonCoins = price.Int("buyPersonCoins", 50);
    a.price.buyPersonAdvertising = price.Int("buyPersonAdvertising", 3);
    if (a.price.buyPersonCoins < 0) price.Fail("buyPersonCoins", "must not be negative");
    if (a.price.buyPersonAdvertising < 1) price.Fail("buyPersonAdvertising", "must be at least 1");
    a.price.acquired = price.Bool("acquired", false);

    a.reward.win = reader.Child("reward").Int("win");

    a.allReplicas = AllReplicas::Read(reader.Child("allReplicas"));
    a.allReplicasForPerson = AllReplicas::Read(reader.Child("allReplicasForPerson"));
}

void PersonSOTutorial::Read(PersonSOTutorial& a, const AssetReader& reader) {
    PersonSO::Read(a, reader);
    a.tutorialRuleName = reader.String("tutorialRule");
}

std::shared_ptr<PersonSO> PersonSO::LoadAsset(std::string_view name) {
    const nlohmann::json& json = Resources::LoadJson(name);
    if (json.is_object() && json.contains("tutorialRule"))
        return Resources::Load<PersonSOTutorial>(name);
    return Resources::Load<PersonSO>(name);
}

}  // namespace bw
