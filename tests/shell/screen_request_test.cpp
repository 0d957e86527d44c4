// A screen asked for on the command line opens with the start scene, once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shell/LoadScene.h"
#include "shell/ScreenRequest.h"
#include "support/Harness.h"

namespace bw {
namespace {

class ScreenRequestTest : public ::testing::Test {
  protected:
    void TearDown() override { ScreenRequest::Clear(); }

    // The settings panel, found among hidden objects too.
    GameObject* Settings() {
        std::vector<RectTransform*> rects;
        if (GameObject* root = h.engine().Find("SettingsCanvas"))
            root->GetComponentsInChildren<RectTransform>(rects, true);
        for (RectTransform* r : rects)
            if (r->gameObject()->name() == "Settings") return r->gameObject();
        return nullptr;
    }

    test::Harness h;
};

TEST_F(ScreenRequestTest, TheRequestedScreenOpensOnceAndOthersStayClosed) {
    struct Case {
        const char* requested;
        bool settingsOpen;
    };
    for (const Case& c : {Case{"settings", true}, Case{"start", false}, Case{"", false}}) {
        ScreenRequest::Request(c.requested);
        h.Load(kSceneStart);
        h.Frames(2);
        GameObject* panel = Settings();
        ASSERT_NE(panel, nullptr) << c.requested;
        EXPECT_EQ(panel->activeSelf(), c.settingsOpen) << c.requested;
        // The next visit to the start scene opens as usual.
        h.Load(kSceneStart);
        h.Frames(2);
        ASSERT_NE(Settings(), nullptr);
        EXPECT_FALSE(Settings()->activeSelf()) << c.requested;
        ScreenRequest::Clear();
    }
}

}  // namespace
}  // namespace bw
