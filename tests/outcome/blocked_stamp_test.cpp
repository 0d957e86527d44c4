// The "blocked" finishing move's stamp: wordless art with the word on it as a phrase, so it
// reads in the player's language, follows a change at once and shrinks to its band when the
// word is longer than the English one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"

namespace bw {
namespace {

std::string Phrase(std::string_view code) {
    const PhraseTable* t = Localization::FindLanguage(code);
    const bw::Phrase* p = t ? t->Find("UIText/result_blocked") : nullptr;
    return p ? p->Joined() : "<missing>";
}

// The band's room for the word, in canvas units.
constexpr float kBand = 360.0f;

TEST(BlockedStamp, TheWordIsAPhraseInEveryLanguageAndFitsItsBand) {
    std::string error;
    auto sdl = test::OffscreenRenderer(&error);
    ASSERT_NE(sdl, nullptr) << error;
    Graphics::SetRenderer(sdl.get());
    {
        test::Harness h;
        LocalizationManager::CreateService("en");
        h.Load(kSceneResult);
        h.Frames(1);
        GameObject* portrait = h.engine().Find("OpponentPortrait");
        ASSERT_NE(portrait, nullptr);
        // Built in Russian, the longest word, then switched through the others and back.
        ASSERT_TRUE(Localization::SetCurrent("ru", false));
        GameObject* stamp = Instantiate("Blocked", portrait->transform());
        ASSERT_NE(stamp, nullptr);
        stamp->SetActive(true);
        h.Frames(1);
        std::vector<Text*> texts;
        stamp->GetComponentsInChildren<Text>(texts, true);
        ASSERT_EQ(texts.size(), 1u);
        Text* word = texts.front();

        for (const char* code : {"ru", "es", "en", "ru"}) {
            ASSERT_TRUE(Localization::SetCurrent(code, false));
            h.Frames(1);
            EXPECT_EQ(word->text(), Phrase(code)) << code;
            EXPECT_LE(word->preferredWidth(), kBand + 0.5f) << code << ": " << word->text();
            EXPECT_GT(word->preferredWidth(), kBand * 0.5f) << code << ": measured";
            EXPECT_GT(word->fontSize(), 30.0f) << code << ": still a stamp's word";
        }
        EXPECT_NE(Phrase("ru"), Phrase("en"));
        EXPECT_NE(Phrase("es"), Phrase("en"));
    }
    Graphics::SetRenderer(nullptr);
}

}  // namespace
}  // namespace bw
