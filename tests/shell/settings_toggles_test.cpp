// The settings panel's music, sound and vibration rows on the start screen, drawn by the real
// renderer; the pictures stay in the temp folder (bw_settings_toggles/) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/Vibration.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"

namespace bw {
namespace {
namespace fs = std::filesystem;

// Each test draws into its own offscreen renderer, which is installed as the one Graphics uses,
// and starts with Audio reset. The helpers find the panel's objects by name and read the labels a
// player would see.
class SettingsToggles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        sdl = test::OffscreenRenderer(&error);
        ASSERT_NE(sdl, nullptr) << error;
        Graphics::SetRenderer(sdl.get());
        Audio::Reset();
        dir = fs::temp_directory_path() / "bw_settings_toggles";
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Graphics holds a plain pointer to the renderer that sdl owns, so it is cleared here,
        // before the fixture's members are destroyed.
        Graphics::SetRenderer(nullptr);
        Audio::Reset();
    }
    // Looks through everything below SettingsCanvas, hidden objects included, and returns the
    // first one with this name. The result is null when the canvas or the name is not found.
    GameObject* Object(test::Harness& h, const char* name) {
        std::vector<RectTransform*> rects;
        if (GameObject* r = h.engine().Find("SettingsCanvas"))
            r->GetComponentsInChildren<RectTransform>(rects, true);
        for (RectTransform* r : rects)
            if (r->gameObject()->name() == name) return r->gameObject();
        return nullptr;
    }
    std::string Label(test::Harness& h, const char* name) {
        GameObject* o = Object(h, name);
        Text* t = o ? o->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::unique_ptr<SdlRenderer> sdl;
    fs::path dir;
};

TEST_F(SettingsToggles, EachRowShowsAndFlipsItsSetting) {
    test::Harness h;
    RegisterScenes();
    AudioManager::CreateService();
    h.Load(kSceneStart);
    h.Seconds(2.0);  // the transition screen has faded out
    GameObject* gear = Object(h, "SettingsBtn");
    // The gear may sit under the scene's main Canvas instead of SettingsCanvas, so that tree is
    // searched as a fallback.
    if (!gear)
        if (GameObject* canvas = h.engine().Find("Canvas")) {
            std::vector<RectTransform*> rects;
            canvas->GetComponentsInChildren<RectTransform>(rects, true);
            for (RectTransform* r : rects)
                if (r->gameObject()->name() == "SettingsBtn") gear = r->gameObject();
        }
    ASSERT_NE(gear, nullptr);
    gear->GetComponent<Button>()->onClick.Invoke();
    h.Frames(1);
    EXPECT_EQ(Label(h, "MusicBtn"), "Music: ON");
    EXPECT_EQ(Label(h, "SoundBtn"), "Sound: ON");
    EXPECT_EQ(Label(h, "VibrationBtn"), "Vibration: ON");
    Graphics::RenderFrame();
    EXPECT_TRUE(sdl->SaveScreenshot((dir / "all_on.png").string()));

    struct Case {
        const char* button;
        const char* off;
    };
    // Rows are switched off one after another and stay off, so the pictures add up: the first
    // shows only music off, the last shows all three off. The checks after the loop depend on
    // that.
    for (const Case c : {Case{"MusicBtn", "Music: OFF"}, Case{"SoundBtn", "Sound: OFF"},
                         Case{"VibrationBtn", "Vibration: OFF"}}) {
        Object(h, c.button)->GetComponent<Button>()->onClick.Invoke();
        h.Frames(1);
        EXPECT_EQ(Label(h, c.button), c.off);
        Graphics::RenderFrame();
        EXPECT_TRUE(sdl->SaveScreenshot((dir / (std::string(c.button) + "_off.png")).string()));
    }
    EXPECT_FALSE(AudioManager::IsPlayMusic());
    EXPECT_FALSE(AudioManager::IsPlaySound());
    EXPECT_FALSE(Vibration::IsPlayVibration());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(AudioManager::IS_MUSIC, -1), 0);

    // No frame runs between this click and the checks, so the label and the setting must both
    // change within the click itself.
    Object(h, "SoundBtn")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Label(h, "SoundBtn"), "Sound: ON");
    EXPECT_TRUE(AudioManager::IsPlaySound());
}

}  // namespace
}  // namespace bw
