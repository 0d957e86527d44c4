// The settings panel's games-service row: its words and style follow the sign-in, opening the
// panel reports the visit, and the row stays clear of the close button.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Screen.h"
#include "shell/LoadScene.h"
#include "shell/PrivacyPolicy.h"
#include "shell/online/PlayGameServicesManager.h"
#include "support/Harness.h"
#include "support/ScriptedAnalyticsSink.h"

namespace bw {
namespace {

// The test drives the settings panel through real button presses and checks three results: the
// row's label and sprite, the analytics events caught by the sink, and the layout in screen
// pixels. The games-service manager outlives a scene, so it is forgotten both before the test
// creates its own and in teardown, ahead of the base class detaching the renderer.
class SignInRowTest : public test::ScreenTest {
  protected:
    void TearDown() override {
        PlayGameServicesManager::ForgetForTests();
        test::ScreenTest::TearDown();
    }
    Button* Find(const char* name) { return h.engine().Find(name)->GetComponent<Button>(); }
    test::Harness h;
    test::ScriptedAnalyticsSink sink;
};

TEST_F(SignInRowTest, TheRowFollowsTheSignInAndStaysClearOfTheCloseButton) {
    // Stored before the service is created and the scene loads, so whatever they read at start-up
    // finds it.
    Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
    PlayGameServicesManager::ForgetForTests();
    PlayGameServicesManager::CreateService();
    h.Load(kSceneStart);
    h.Seconds(1.5);  // the start-up attempt signs in
    ASSERT_TRUE(PlayGameServicesManager::Instance()->Authenticated());
    EXPECT_EQ(sink.Count("settings_visited"), 0) << "the panel is closed";

    Find("SettingsBtn")->Press();
    h.Frames(2);
    EXPECT_EQ(sink.Count("settings_visited"), 1);
    Button* signIn = Find("SignInBtn");
    // This pointer is kept through the presses below, so the row has to change this same label in
    // place.
    Text* label = signIn->gameObject()->GetComponentInChildren<Text>();
    EXPECT_EQ(label->text(), "Games service: signed in");
    EXPECT_EQ(signIn->gameObject()->GetComponent<Image>()->sprite(), "shell_button");
    Surface shot = Shot("settings_sign_in.png");
    ASSERT_TRUE(shot);
    RectTransform* canvas = RectTransform::Of(h.engine().Find("SettingsCanvas"));
    const PixelBox close =
        PixelsOf(canvas, RectTransform::Of(Find("CloseBtn")->gameObject()), shot.get());
    for (const char* row : {"SignInRow", "ResetRow"}) {
        const PixelBox box = PixelsOf(canvas, RectTransform::Of(h.engine().Find(row)), shot.get());
        // Pixel y grows downwards, so a row is clear when its bottom is a smaller number than the
        // button's top.
        EXPECT_LT(box.bottom, close.top) << row;
    }

    // Signing out shows at once: the label, sprite and event are checked without running a frame.
    signIn->Press();
    EXPECT_EQ(label->text(), "Games service: sign in");
    EXPECT_EQ(signIn->gameObject()->GetComponent<Image>()->sprite(), "shell_button_alt");
    EXPECT_EQ(sink.Count("player_sign_out"), 1);
    signIn->Press();
    // Signing in again gets the same 1.5 seconds as the start-up attempt before the label is read.
    h.Seconds(1.5);
    EXPECT_EQ(label->text(), "Games service: signed in");
}

}  // namespace
}  // namespace bw
