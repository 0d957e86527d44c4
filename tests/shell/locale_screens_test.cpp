// Screens in the current language: labels built from screen phrases follow a change of
// language at once, the settings panel's rows included; words about the controls follow the
// device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/ChangeLanguageBtn.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Takes the expected text straight from the named language's table, not through ShellText, so the
// screens are checked against a separate reading. A gap shows up in the failure as "<missing ...>"
// with its path.
std::string Phrase(std::string_view code, const std::string& path) {
    const PhraseTable* t = Localization::FindLanguage(code);
    const bw::Phrase* p = t ? t->Find(path) : nullptr;
    return p ? p->Joined() : "<missing " + path + ">";
}

// Searches below the root, inactive objects included, so a row can be found while its panel is
// closed. Only objects with a RectTransform are seen, and the first match wins, so names should be
// unique under a root. A missing root gives null, like a missing name.
GameObject* FindNamed(test::Harness& h, const char* root, const char* name) {
    std::vector<RectTransform*> rects;
    if (GameObject* r = h.engine().Find(root))
        r->GetComponentsInChildren<RectTransform>(rects, true);
    for (RectTransform* r : rects)
        if (r->gameObject()->name() == name) return r->gameObject();
    return nullptr;
}

std::string Label(test::Harness& h, const char* root, const char* name) {
    GameObject* o = FindNamed(h, root, name);
    Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text() : "<none>";
}

// The gear of the start screen opens the settings panel; its rows start on the next frame.
void OpenSettings(test::Harness& h) {
    GameObject* gear = nullptr;
    // Takes the gear from the first root that has one; the second is searched only if the first
    // gave nothing.
    for (const char* root : {"SettingsCanvas", "Canvas"})
        if (!gear) gear = FindNamed(h, root, "SettingsBtn");
    // ASSERT returns from this helper alone, and the calling test carries on, which is why the
    // first test checks the language row again before using it.
    ASSERT_NE(gear, nullptr);
    gear->GetComponent<Button>()->onClick.Invoke();
    h.Frames(1);
}

// Opens the panel once and keeps it open through a whole cycle of languages, so its rows have to
// update in place and not by being built again.
TEST(LocaleScreens, TheSettingsPanelFollowsTheLanguageButton) {
    test::Harness h;
    RegisterScenes();
    LocalizationManager::CreateService("en");
    h.Load(kSceneStart);
    h.Frames(1);
    OpenSettings(h);
    GameObject* language = FindNamed(h, "SettingsCanvas", "LanguageBtn");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(Label(h, "SettingsCanvas", "LanguageBtn"), "Language: English");
    EXPECT_EQ(Label(h, "SettingsCanvas", "MusicBtn"), "Music: ON");

    language->GetComponent<Button>()->onClick.Invoke();
    ASSERT_EQ(Localization::CurrentCode(), "ru");
    h.Frames(1);
    struct Row {
        const char* object;
        std::string expected;
    };
    // Expected texts are put together from the Russian table, so rewording a phrase there does not
    // break the test. The toggles show their word and state joined by ": ", all of them on at the
    // start; the language row ends with the language's own name.
    const Row rows[] = {
        {"LanguageBtn", Phrase("ru", "UIText/settings_language") + ": Русский"},
        {"MusicBtn", Phrase("ru", "UIText/Music") + ": " + Phrase("ru", "UIText/On")},
        {"SoundBtn", Phrase("ru", "UIText/Sound") + ": " + Phrase("ru", "UIText/On")},
        {"VibrationBtn", Phrase("ru", "UIText/Vibration") + ": " + Phrase("ru", "UIText/On")},
        {"SignInBtn", Phrase("ru", "UIText/settings_sign_in")},
        {"ResetBtn", Phrase("ru", "UIText/settings_reset")},
        {"CloseBtn", Phrase("ru", "UIText/settings_close")},
        {"Title", Phrase("ru", "UIText/settings_title")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Label(h, "SettingsCanvas", row.object), row.expected) << row.object;

    // And back through Spanish to English.
    language->GetComponent<Button>()->onClick.Invoke();
    // No frame is run after this press or the next, so the labels must have changed by the time
    // the press returns.
    EXPECT_EQ(Label(h, "SettingsCanvas", "Title"), Phrase("es", "UIText/settings_title"));
    language->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Label(h, "SettingsCanvas", "Title"), Phrase("en", "UIText/settings_title"));
    EXPECT_EQ(Label(h, "SettingsCanvas", "MusicBtn"), "Music: ON");
}

// Spanish is set before the scene is loaded, so there is no change for the labels to follow: the
// texts must be right when they are built.
TEST(LocaleScreens, AScreenBuiltAfterAChangeIsInTheNewLanguage) {
    test::Harness h;
    RegisterScenes();
    LocalizationManager::CreateService("es");
    h.Load(kSceneStart);
    h.Frames(1);
    OpenSettings(h);
    EXPECT_EQ(Label(h, "SettingsCanvas", "Title"), Phrase("es", "UIText/settings_title"));
    EXPECT_EQ(Label(h, "SettingsCanvas", "LanguageBtn"),
              Phrase("es", "UIText/settings_language") + ": Español");
}

// Sets three labels side by side: one still showing its phrase, one whose owner has replaced the
// text, and one that never came from a phrase. Only the first may change with the language.
TEST(LocaleScreens, ALabelItsOwnerRewroteIsLeftAlone) {
    test::Harness h;
    GameObject* root = CreateGameObject("Root");
    root->AddComponent<RectTransform>();
    Text* follows = shell_ui::AddLabel(root->transform(), "Follows", {0.5f, 0.5f}, {}, {400, 100},
                                       ShellText::Get("settings_close"), 40.0f, shell_ui::kInk);
    Text* rewritten =
        shell_ui::AddLabel(root->transform(), "Rewritten", {0.5f, 0.5f}, {}, {400, 100},
                           ShellText::Get("wheel_spins_left"), 40.0f, shell_ui::kInk);
    Text* plain = shell_ui::AddLabel(root->transform(), "Plain", {0.5f, 0.5f}, {}, {400, 100}, "12",
                                     40.0f, shell_ui::kInk);
    h.Frames(1);
    // A label built from a screen phrase gets a LocalizedLabel to follow the language; "12" is no
    // phrase, so that label gets none.
    EXPECT_NE(follows->gameObject()->GetComponent<LocalizedLabel>(), nullptr);
    EXPECT_EQ(plain->gameObject()->GetComponent<LocalizedLabel>(), nullptr);
    // The text no longer matches what the phrase gave, and from here on a change of language must
    // not overwrite it.
    rewritten->SetText("Spins left: 2");
    ASSERT_TRUE(Localization::SetCurrent("ru", false));
    EXPECT_EQ(follows->text(), Phrase("ru", "UIText/settings_close"));
    EXPECT_EQ(rewritten->text(), "Spins left: 2");
    EXPECT_EQ(plain->text(), "12");

    // A label switched off during a change catches up when it comes back.
    follows->gameObject()->SetActive(false);
    ASSERT_TRUE(Localization::SetCurrent("es", false));
    // Still Russian although Spanish is current: an inactive label is not updated. The check after
    // SetActive runs without a frame, so catching up is part of switching the label on.
    EXPECT_EQ(follows->text(), Phrase("ru", "UIText/settings_close"));
    follows->gameObject()->SetActive(true);
    EXPECT_EQ(follows->text(), Phrase("es", "UIText/settings_close"));
}

// With a touch screen the plain key is used, without one the key with "_desktop" added:
// "privacy_body" becomes "privacy_body_desktop". The callers of ShellText::Get pass the same key
// in both cases.
TEST(LocaleScreens, WordsAboutTheControlsFollowTheDevice) {
    test::Harness h;
    struct Case {
        const char* code;
        const char* key;
    };
    const Case cases[] = {{"en", "privacy_body"},         {"ru", "privacy_body"},
                          {"es", "privacy_body"},         {"en", "ad_interstitial_hint"},
                          {"ru", "ad_interstitial_hint"}, {"es", "ad_interstitial_hint"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Localization::SetCurrent(c.code, false));
        const std::string key = c.key;
        Device::SetTouchScreenForTests(true);
        EXPECT_EQ(ShellText::Get(key), Phrase(c.code, "UIText/" + key));
        Device::SetTouchScreenForTests(false);
        EXPECT_EQ(ShellText::Get(key), Phrase(c.code, "UIText/" + key + "_desktop"));
        // If both wordings were equal, the two checks above would pass even when the device was
        // ignored.
        EXPECT_NE(Phrase(c.code, "UIText/" + key), Phrase(c.code, "UIText/" + key + "_desktop"));
    }
    Device::SetTouchScreenForTests(false);
    ASSERT_TRUE(Localization::SetCurrent("en", false));
    // Fixed English words catch what the table comparisons cannot: the two wordings stored under
    // each other's key.
    EXPECT_NE(ShellText::Get("privacy_body").find("Click Accept"), std::string::npos);
    Device::SetTouchScreenForTests(true);
    EXPECT_NE(ShellText::Get("privacy_body").find("Tap Accept"), std::string::npos);
    // The forced answer is static, so it is withdrawn to keep it from later tests.
    Device::ClearTouchScreenForTests();
}

// Get takes a full path such as "UIText/On" as well as a bare key such as "settings_title", which
// it looks for under UIText/.
TEST(LocaleScreens, KeysAndPathsReadTheSameTable) {
    test::Harness h;
    ASSERT_TRUE(Localization::SetCurrent("ru", false));
    EXPECT_EQ(ShellText::Get("UIText/On"), Phrase("ru", "UIText/On"));
    EXPECT_EQ(ShellText::Get("settings_title"), Phrase("ru", "UIText/settings_title"));
    // The two tokens get different values, so a '3' in the text cannot have come from
    // TOUCHES_APPLY. They are set before Get is called, since the returned string is a finished
    // copy.
    Localization::SetToken("EXTRA_LIKES", "3");
    Localization::SetToken("TOUCHES_APPLY", "4");
    const std::string info = ShellText::Get("combo_info_default");
    EXPECT_EQ(info.find("{EXTRA_LIKES}"), std::string::npos) << info;
    EXPECT_NE(info.find('3'), std::string::npos) << info;
    // A key no table has shows itself.
    EXPECT_EQ(ShellText::Get("no_such_key"), "no_such_key");
}

}  // namespace
}  // namespace bw
