// The advert screens' words follow a language chosen mid-run, as every label does: the desktop
// network was built with the start-up language's words and takes the new ones at the change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/locale/Localization.h"
#include "platform/services/DesktopAdNetwork.h"
#include "shell/LocalizationManager.h"
#include "shell/ShellText.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/AdSettings.h"
#include "support/Harness.h"

namespace bw {
namespace {

std::string Phrase(std::string_view code, const std::string& key) {
    const PhraseTable* t = Localization::FindLanguage(code);
    const bw::Phrase* p = t ? t->Find("UIText/" + key) : nullptr;
    return p ? p->Joined() : "<missing " + key + ">";
}

TEST(AdsLanguage, TheAdvertWordsFollowALanguageChangeMidRun) {
    test::Harness h;
    LocalizationManager::CreateService("en");
    AdMobManager::ForgetForTests();
    DesktopAdSettings s;
    AdSettings::FillScreenTexts(s);
    auto network = std::make_shared<DesktopAdNetwork>(s);
    AdNetwork::Install(network);
    AdMobManager::CreateService(false);
    h.Frames(2);
    ASSERT_EQ(network->settings().skip, Phrase("en", "ad_skip"));

    for (const char* code : {"ru", "es", "en"}) {
        ASSERT_TRUE(Localization::SetCurrent(code, false)) << code;
        const DesktopAdSettings& now = network->settings();
        const struct {
            const std::string& shown;
            const char* key;
        } words[] = {{now.rewardedTitle, "ad_rewarded_title"},
                     {now.interstitialTitle, "ad_interstitial_title"},
                     {now.testTitle, "ad_test_title"},
                     {now.tag, "ad_tag"},
                     {now.countdown, "ad_countdown"},
                     {now.rewardReady, "ad_reward_ready"},
                     {now.skip, "ad_skip"},
                     {now.interstitialHint, "ad_interstitial_hint"},
                     {now.bannerText, "ad_banner_text"}};
        // The screen words as every label reads them now (with their desktop variants).
        for (const auto& w : words)
            EXPECT_EQ(w.shown, ShellText::Get(w.key)) << code << " " << w.key;
        EXPECT_EQ(now.skip, Phrase(code, "ad_skip")) << code;
    }
    EXPECT_NE(Phrase("ru", "ad_skip"), Phrase("en", "ad_skip")) << "the tables differ";
    EXPECT_EQ(network->settings().fillRate, s.fillRate) << "the behaviour stays";

    AdNetwork::Install(nullptr);
    AdMobManager::ForgetForTests();
}

}  // namespace
}  // namespace bw
