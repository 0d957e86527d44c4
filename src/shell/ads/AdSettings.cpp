/*
 * Turns the settings asset into typed values and supplies the desktop network's wording. Read
 * fills the fields and range-checks the numbers, and Get hands out the loaded asset. The texts
 * travel separately, from ShellText through FillScreenTexts into the installed network.
 */
#include "shell/ads/AdSettings.h"

#include "platform/core/Resources.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/DesktopAdNetwork.h"
#include "shell/ShellData.h"

namespace bw {

namespace {
AdUnits ReadUnits(const AssetReader& reader) {
    AdUnits units;
    units.bannerId = reader.String("bannerId");
    units.interstitialId = reader.String("interstitialId");
    units.rewardedId = reader.String("rewardedId");
    return units;
}

float Fraction(const AssetReader& reader, std::string_view key, float fallback) {
    const float value = reader.Float(key, fallback);
    // Written as a negated test so that NaN, which fails both comparisons, is reported too; 0 and
    // 1 themselves pass.
    if (!(value >= 0.0f && value <= 1.0f)) reader.Fail(key, "must be from 0 to 1");
    return value;
}

float Seconds(const AssetReader& reader, std::string_view key, float fallback) {
    const float value = reader.Float(key, fallback);
    // The same negated form catches NaN; zero is allowed, and there is no upper limit.
    if (!(value >= 0.0f)) reader.Fail(key, "must be 0 or more seconds");
    return value;
}
}  // namespace

void AdSettings::Read(AdSettings& asset, const AssetReader& reader) {
    asset.android = ReadUnits(reader.Child("android"));
    asset.test = ReadUnits(reader.Child("test"));
    asset.testDeviceId = reader.String("testDeviceId");
    asset.noAds = reader.Bool("noAds", false);
    asset.testMode = reader.Bool("testMode", false);
    asset.testDevice = reader.Bool("testDevice", false);
    asset.fillRate = Fraction(reader, "fillRate", 1.0f);
    asset.loadDelaySeconds = Seconds(reader, "loadDelaySeconds", 1.0f);
    asset.videoSeconds = Seconds(reader, "videoSeconds", 5.0f);
    asset.skippable = reader.Bool("skippable", true);
}

const AdSettings& AdSettings::Get() {
    return *Resources::Load<AdSettings>("AdSettings");
}

void AdSettings::FillScreenTexts(DesktopAdSettings& s) {
    // The words are looked up at the time of the call, which is why a language change needs
    // another one.
    s.rewardedTitle = ShellText::Get("ad_rewarded_title");
    s.interstitialTitle = ShellText::Get("ad_interstitial_title");
    s.testTitle = ShellText::Get("ad_test_title");
    s.tag = ShellText::Get("ad_tag");
    s.countdown = ShellText::Get("ad_countdown");
    s.rewardReady = ShellText::Get("ad_reward_ready");
    s.skip = ShellText::Get("ad_skip");
    s.interstitialHint = ShellText::Get("ad_interstitial_hint");
    s.bannerText = ShellText::Get("ad_banner_text");
}

void AdSettings::RefreshScreenTexts() {
    auto* network = dynamic_cast<DesktopAdNetwork*>(&AdNetwork::Current());
    if (!network) return;
    // Only the words are filled in; the other fields keep their defaults, and the object goes to
    // SetScreenTexts alone.
    DesktopAdSettings texts;
    FillScreenTexts(texts);
    network->SetScreenTexts(texts);
}

}  // namespace bw
