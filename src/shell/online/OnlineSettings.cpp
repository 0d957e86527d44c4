/*
 * Reads and checks the online settings asset, then hands out one shared copy. Get prefers a test
 * override and otherwise loads the asset on first use.
 */
#include "shell/online/OnlineSettings.h"

#include "platform/core/Resources.h"

namespace bw {

namespace {

const OnlineSettings* g_override = nullptr;

EServiceAnswer ReadAnswer(const AssetReader& reader, std::string_view key) {
    const std::string text = reader.String(key);
    if (text == "success") return EServiceAnswer::Success;
    if (text == "fail") return EServiceAnswer::Fail;
    if (text == "timeout") return EServiceAnswer::Timeout;
    // No return follows, so this function relies on Fail not coming back.
    reader.Fail(key, "must be \"success\", \"fail\" or \"timeout\", not \"" + text + "\"");
}

float ReadSeconds(const AssetReader& reader, std::string_view key) {
    const float seconds = reader.Float(key);
    // Written as a negated range so that NaN is refused too, as its comparisons are false. 0 and
    // 600 pass; -1 and 601 do not.
    if (!(seconds >= 0.0f && seconds <= 600.0f)) reader.Fail(key, "must be 0 … 600 seconds");
    return seconds;
}

}  // namespace

void OnlineSettings::Read(OnlineSettings& asset, const AssetReader& reader) {
    asset.signIn = ReadAnswer(reader, "signIn");
    asset.signInSeconds = ReadSeconds(reader, "signInSeconds");
    asset.signInTimeoutSeconds = ReadSeconds(reader, "signInTimeoutSeconds");
    asset.cloudAvailable = reader.Bool("cloudAvailable");
    asset.cloudLink = ReadAnswer(reader, "cloudLink");
    asset.cloudLinkSeconds = ReadSeconds(reader, "cloudLinkSeconds");
    asset.cloudUserId = reader.String("cloudUserId");
    asset.storeUrl = reader.String("storeUrl");
    asset.rateAfter = reader.Strings("rateAfter");
    for (const std::string& name : asset.rateAfter)
        reader.RequireAsset("rateAfter", name);
}

const OnlineSettings& OnlineSettings::Get() {
    if (g_override) return *g_override;
    // Loaded once and held for the rest of the process, which keeps the returned reference valid.
    static const std::shared_ptr<OnlineSettings> settings =
        Resources::Load<OnlineSettings>("OnlineSettings");
    return *settings;
}

void OnlineSettings::OverrideForTests(const OnlineSettings* settings) {
    // The pointer is stored, not a copy, so the settings object must live until the override is
    // replaced.
    g_override = settings;
}

}  // namespace bw
