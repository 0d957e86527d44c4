// assets/data/OnlineSettings.json: how the local stand-ins of the games service and the cloud
// account answer, the identifiers they hand out, the store page and the opponents after which
// the rating window may appear. No key or token lives here: nothing secret is needed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AssetReader;

// How a stand-in answers an attempt: after its delay with success or failure, or never (the
// caller's time limit then ends the attempt as a failure).
enum class EServiceAnswer { Success, Fail, Timeout };

class OnlineSettings {
  public:
    EServiceAnswer signIn = EServiceAnswer::Success;
    float signInSeconds = 0.6f;
    float signInTimeoutSeconds = 8.0f;
    bool cloudAvailable = true;
    EServiceAnswer cloudLink = EServiceAnswer::Success;
    float cloudLinkSeconds = 0.4f;
    std::string cloudUserId;
    std::string storeUrl;
    std::vector<std::string> rateAfter;  // character asset names, in order

    static void Read(OnlineSettings& asset, const AssetReader& reader);
    static const OnlineSettings& Get();
    // Tests: the values in use until the next call (nullptr: the asset again).
    static void OverrideForTests(const OnlineSettings* settings);
};

}  // namespace bw
