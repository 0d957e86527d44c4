/*
 * Starts the preload scene in the headless harness and checks when it hands over to the start
 * scene. Without stored consent it waits behind the privacy panel; with it, the switch comes by
 * itself at two seconds. Consent lives in Prefs, so the tests write, reload or damage that store
 * before loading the scene, then run frames and read the scene index, panel, bar and status line.
 * Storing the consent and changing the scene are separate steps, which is why a frame runs between
 * accepting and checking the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/ResetProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/services/Browser.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/Preload.h"
#include "shell/PrivacyPolicy.h"
#include "shell/ShellData.h"
#include "support/Harness.h"

namespace bw {
namespace {

int SceneIndex(test::Harness& h) {
    return h.scene().buildIndex();
}

// Whether every child of the privacy panel is shown (1), every one hidden (0), or mixed (-1).
int PanelChildrenShown(test::Harness& h) {
    // A missing panel or one without children also gives -1, so neither can pass for a hidden
    // panel.
    GameObject* panel = h.engine().Find("PrivacyPolicy");
    if (!panel || panel->transform()->childCount() == 0) return -1;
    int shown = 0;
    for (Transform* child : panel->transform()->children())
        shown += child->gameObject()->activeSelf() ? 1 : 0;
    if (shown == panel->transform()->childCount()) return 1;
    return shown == 0 ? 0 : -1;
}

float BarValue() {
    // Passing true includes inactive objects: the bar is hidden while the panel asks, yet its
    // value is still checked. The -1 for a missing slider lies outside the bar's range.
    Slider* slider = FindObjectOfType<Slider>(true);
    return slider ? slider->value() : -1.0f;
}

bool BarShown() {
    Slider* slider = FindObjectOfType<Slider>(true);
    return slider && slider->gameObject()->activeInHierarchy();
}

// The line over the bar.
std::string StatusText(test::Harness& h) {
    GameObject* object = h.engine().Find("Loading");
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    // A missing object or component gives a text that matches no real status, so the check fails
    // with a readable message instead of crashing.
    return text ? text->text() : "<missing>";
}

// Gives null when either the object or its Button is missing, so callers assert before pressing.
Button* ButtonNamed(test::Harness& h, const char* name) {
    GameObject* object = h.engine().Find(name);
    return object ? object->GetComponent<Button>() : nullptr;
}

TEST(PreloadTest, FirstLaunchWaitsForTheAnswerWithoutALoadingBarUntilAccepted) {
    test::Harness h;
    h.Load(kScenePreload);
    h.Frames(1);
    EXPECT_EQ(PanelChildrenShown(h), 1);
    // While the panel asks, the screen under it says it waits rather than loads.
    EXPECT_EQ(StatusText(h), ShellText::Get("preload_waiting"));
    EXPECT_FALSE(BarShown());
    // Four seconds is twice the time after which a launch with consent switches, so only the
    // missing answer can be holding the scene.
    h.Seconds(4.0);
    EXPECT_EQ(SceneIndex(h), kScenePreload);
    EXPECT_EQ(StatusText(h), ShellText::Get("preload_waiting"));
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(BarValue(), 1.0f) << "the start screen is ready behind the panel";

    Button* accept = ButtonNamed(h, "AcceptBtn");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->Press());
    EXPECT_EQ(Prefs::GetInt(PrivacyPolicy::kPrefKey), 1);
    h.Frames(1);
    EXPECT_EQ(SceneIndex(h), kSceneStart);
}

TEST(PreloadTest, TappingAcceptWorksThroughThePointer) {
    test::Harness h;
    h.Load(kScenePreload);
    // Past the two-second mark, so the switch depends on nothing but the consent.
    h.Seconds(2.5);
    GameObject* accept = h.engine().Find("AcceptBtn");
    ASSERT_NE(accept, nullptr);
    // Maps the button's local origin to screen coordinates, so the tap follows the layout rather
    // than fixed numbers.
    const Vec2 centre = RectTransform::Of(accept)->LocalToScreen().Apply({0.0f, 0.0f});
    Input::FeedPointerDown(centre);
    h.Frames(1);
    EXPECT_EQ(Prefs::GetInt(PrivacyPolicy::kPrefKey), 0);  // a click is a press and a release
    Input::FeedPointerUp(centre);
    h.Frames(1);
    EXPECT_EQ(Prefs::GetInt(PrivacyPolicy::kPrefKey), 1);
    // The frame that handled the release stored the consent; the scene changes in the one after.
    h.Frames(1);
    EXPECT_EQ(SceneIndex(h), kSceneStart);
}

TEST(PreloadTest, TheDimmedPanelShieldsTheScreenBelow) {
    test::Harness h;
    h.Load(kScenePreload);
    h.Frames(1);
    // The hidden start button sits under the panel's backdrop: a tap there hits the backdrop.
    const Vec2 point = RectTransform::Of(h.engine().Find("Loading"))->LocalToScreen().Apply({});
    RaycastResult hit = EventSystem::Raycast(point);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject.Get()->name(), "Dim");
}

TEST(PreloadTest, EnterAcceptsTheTerms) {
    test::Harness h;
    h.Load(kScenePreload);
    h.Seconds(2.5);
    Input::FeedKey(Key::Enter, true);
    h.Frames(1);
    Input::FeedKey(Key::Enter, false);
    // No frame has run since the release was fed, so the consent must come from the key going
    // down.
    EXPECT_EQ(Prefs::GetInt(PrivacyPolicy::kPrefKey), 1);
    h.Frames(1);
    EXPECT_EQ(SceneIndex(h), kSceneStart);
}

TEST(PreloadTest, LaterLaunchSwitchesByItselfAtTwoSeconds) {
    test::Harness h;
    Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
    Prefs::Reload();  // a relaunch reads the stored consent back from the file
    h.Load(kScenePreload);
    h.Frames(1);
    EXPECT_EQ(PanelChildrenShown(h), 0);
    // One frame plus 1.9 seconds stays just short of two; the 0.2 added later brings it to about
    // 2.1 and over the mark.
    h.Seconds(1.9);
    EXPECT_EQ(SceneIndex(h), kScenePreload);
    EXPECT_EQ(StatusText(h), ShellText::Get("loading"));
    EXPECT_TRUE(BarShown());
    EXPECT_GT(BarValue(), 0.0f);
    EXPECT_LT(BarValue(), 1.0f);
    h.Seconds(0.2);
    EXPECT_EQ(SceneIndex(h), kSceneStart);
}

TEST(PreloadTest, VersionIsShown) {
    test::Harness h;
    h.Load(kScenePreload);
    h.Frames(1);
    GameObject* version = h.engine().Find("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetComponent<Text>()->text(), std::string("v. ") + BW_VERSION);
}

TEST(PreloadTest, GarbagePreferencesStartWithThePanel) {
    test::Harness h;
    {
        // The inner block closes the file, so the text is on disk before Reload reads it. It holds
        // a consent of 1 before it breaks off, so a reader that kept the good part would wrongly
        // skip the panel.
        std::ofstream out(Prefs::FilePath());
        out << "{\"PrivacyPolicy\": 1, garbage";
    }
    Prefs::Reload();
    h.Load(kScenePreload);
    h.Seconds(3.0);
    EXPECT_EQ(PanelChildrenShown(h), 1);
    EXPECT_EQ(SceneIndex(h), kScenePreload);
}

TEST(PreloadTest, OnlyAFullResetWithdrawsConsent) {
    test::Harness h;
    Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
    h.Load(kScenePreload);
    h.Frames(1);

    ResetProgress::Reset();  // reloads the preload scene; consent stays
    h.Frames(2);
    EXPECT_EQ(SceneIndex(h), kScenePreload);
    EXPECT_EQ(PanelChildrenShown(h), 0);

    ResetProgress::OnFullResetAction.Invoke();
    // With -1 as the default, a zero here proves that the value was stored and not merely absent.
    EXPECT_EQ(Prefs::GetInt(PrivacyPolicy::kPrefKey, -1), 0);
    ResetProgress::FullReset();
    h.Frames(2);
    EXPECT_EQ(PanelChildrenShown(h), 1);
}

TEST(PreloadTest, TermsLinkOpensThePolicyAddress) {
    test::Harness h;
    std::vector<std::string> opened;
    // The callback refers to the local vector, so it is removed below ahead of the assertions, any
    // of which could end the test early.
    Browser::SetBackend([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    h.Load(kScenePreload);
    h.Frames(1);
    Button* terms = ButtonNamed(h, "TermsLink");
    ASSERT_NE(terms, nullptr);
    ASSERT_TRUE(terms->Press());
    Browser::SetBackend({});
    ASSERT_EQ(opened.size(), 1u);
    // No address is configured: the page shipped with the game, as a file:// address.
    ASSERT_EQ(ShellSettings::Get().privacyPolicyUrl, "");
    ASSERT_TRUE(std::filesystem::is_regular_file(PrivacyPolicy::PageFile()));
    EXPECT_EQ(opened[0], Browser::FileUrl(std::filesystem::canonical(PrivacyPolicy::PageFile())));
    EXPECT_EQ(PanelChildrenShown(h), 1);  // the panel stays
}

TEST(PreloadTest, LocalizationManagerSurvivesAndStaysSingle) {
    test::Harness h;
    h.Load(kScenePreload);
    h.Frames(1);
    LocalizationManager* first = LocalizationManager::Instance();
    ASSERT_NE(first, nullptr);
    ResetProgress::Reset();  // a second preload scene brings a second copy
    h.Frames(3);
    std::vector<LocalizationManager*> live;
    h.engine().FindObjectsOfType<LocalizationManager>(live);
    // The second copy has to remove itself and leave the first, because pointers to the first may
    // already be held.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], first);
    EXPECT_TRUE(LocalizationManager::IsInitialized());
}

struct BarCase {
    float progress;
    double seconds;
    float expected;
};

// The bar shows progress times the share of two seconds passed, capped at 1, with progress near
// 0.9 counted as complete. So 0.3 at 1 s gives 0.3 * 0.5 = 0.15, and 0.9 at 1.99 s gives 0.995.
// 0.8995 still counts as 0.9, but 0.98 stays 0.98.
TEST(PreloadTest, BarValueTable) {
    const BarCase cases[] = {
        {0.9f, 0.0, 0.0f},    {0.9f, 1.0, 0.5f}, {0.9f, 2.0, 1.0f},  {0.9f, 5.0, 1.0f},
        {0.8995f, 3.0, 1.0f}, {0.6f, 2.0, 0.6f}, {0.3f, 1.0, 0.15f}, {0.98f, 4.0, 0.98f},
        {0.9f, 1.99, 0.995f}, {1.0f, 3.0, 1.0f},
    };
    for (const BarCase& c : cases)
        EXPECT_NEAR(Preload::BarValue(c.progress, c.seconds), c.expected, 1e-5f)
            << c.progress << " at " << c.seconds << " s";
}

}  // namespace
}  // namespace bw
