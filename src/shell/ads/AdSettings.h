// assets/data/AdSettings.json: the ad units of the game's own account, the network's published
// test units, the test-device id, the manager's switches and the desktop network's behaviour.
// Units and ids live here so a build changes them without touching code.
#pragma once

#include <string>

namespace bw {

class AssetReader;
struct DesktopAdSettings;

struct AdUnits {
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
};

class AdSettings {
  public:
    AdUnits android;  // the game's own units
    AdUnits test;     // the network's published test units
    std::string testDeviceId;
    bool noAds = false;
    bool testMode = false;
    bool testDevice = false;
    // The desktop network.
    float fillRate = 1.0f;
    float loadDelaySeconds = 1.0f;
    float videoSeconds = 5.0f;
    bool skippable = true;

    static void Read(AdSettings& asset, const AssetReader& reader);
    static const AdSettings& Get();

    // The desktop network's on-screen words, from the shell's texts.
    static void FillScreenTexts(DesktopAdSettings& settings);
    // Gives the installed network its words again in the current language; a network that
    // draws no screens of its own (a phone's SDK, a test's) is left alone.
    static void RefreshScreenTexts();
};

}  // namespace bw
