// The combo shop's panel in every language, with the second upgrade not offered yet and
// offered: its parts stand top down at one even spacing inside the panel, with no empty band
// where a hidden part would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/ComboData.h"
#include "economy/Money.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/ScreenRequest.h"
#include "support/Harness.h"

namespace bw {
namespace {

struct Box {
    float left, right, bottom, top;
};

// Starts from the first corner and widens over all four, so the result doesn't depend on the order
// in which the corners come. Y grows upwards: top is the largest y.
Box WorldBox(const RectTransform* r) {
    Vec2 c[4];
    r->GetWorldCorners(c);
    Box b{c[0].x, c[0].x, c[0].y, c[0].y};
    for (const Vec2& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

TEST(ComboLayout, ThePanelsPartsStandEvenlyWithNoEmptyBand) {
    for (const char* lang : {"en", "ru", "es"}) {
        for (const bool secondOffered : {false, true}) {
            SCOPED_TRACE(std::string(lang) + (secondOffered ? ", both upgrades" : ", one upgrade"));
            // The shared wallet and combo data outlive a Harness, so both are forgotten before
            // each pass. Otherwise the upgrade from a "both upgrades" pass could reach the next
            // language's "one upgrade" pass.
            Money::ForgetForTests();
            test::Harness h;
            LocalizationManager::CreateService(lang);
            ASSERT_EQ(Localization::CurrentCode(), lang);
            ComboProxy::ForgetForTests();
            // One extra like is enough for the shop to offer the second upgrade. It is bought
            // before the scene loads, so the panel is laid out with the part already there.
            if (secondOffered) ComboProxy::Instance().Data().UpgradeExtraLikes();
            // The request has to be waiting before the start scene loads, as nothing later in the
            // test opens the panel.
            ScreenRequest::Request("combo");
            h.Load(kSceneStart);
            h.Seconds(1.5);
            GameObject* panelObject = h.engine().Find("ComboPanel");
            ASSERT_NE(panelObject, nullptr);
            ASSERT_TRUE(panelObject->activeInHierarchy());
            const Box panel = WorldBox(RectTransform::Of(panelObject));

            std::vector<std::string> names;
            std::vector<Box> parts;
            for (Transform* child : panelObject->transform()->children()) {
                // Hidden children are left out, so a gap is measured between visible neighbours.
                // If a hidden part still took up room, that gap would come out wider than the
                // others.
                if (!child->gameObject()->activeSelf()) continue;
                names.push_back(child->gameObject()->name());
                parts.push_back(WorldBox(RectTransform::Of(child->gameObject())));
            }
            // Compared in child order, which the gap loop below relies on as the order from top to
            // bottom.
            const std::vector<std::string> expected =
                secondOffered ? std::vector<std::string>{"Title", "ExtraLikes", "TouchesApply",
                                                         "Info", "CloseBtn"}
                              : std::vector<std::string>{"Title", "ExtraLikes", "Info", "CloseBtn"};
            ASSERT_EQ(names, expected);
            // Negative means no gap has been measured yet. The first one found becomes the measure
            // for the rest.
            float firstGap = -1.0f;
            for (size_t i = 0; i < parts.size(); ++i) {
                SCOPED_TRACE(names[i]);
                EXPECT_GE(parts[i].left, panel.left);
                EXPECT_LE(parts[i].right, panel.right);
                EXPECT_GT(parts[i].bottom, panel.bottom) << "inside the panel, above its edge";
                EXPECT_LT(parts[i].top, panel.top);
                if (i == 0) continue;
                // Top down: each part starts below the one before, one spacing apart.
                const float gap = parts[i - 1].bottom - parts[i].top;
                // If one part ends at y 300 and the next starts at 280, the gap is 20. Later gaps
                // then pass from 19 to 21, while an overlap gives a negative gap and fails here.
                EXPECT_GT(gap, 0.0f) << "no overlap with " << names[i - 1];
                if (firstGap < 0.0f) firstGap = gap;
                EXPECT_NEAR(gap, firstGap, 1.0f) << "below " << names[i - 1];
            }
            // The panel holds its parts with a margin no wider than a few spacings.
            EXPECT_LT(panel.top - parts.front().top, 3.0f * firstGap);
            // With a spacing of 20, the margins at the top and bottom must each stay under 60.
            EXPECT_LT(parts.back().bottom - panel.bottom, 3.0f * firstGap);
            ScreenRequest::Clear();
            ComboProxy::ForgetForTests();
        }
    }
    // The last pass's wallet is forgotten only here, once the Harness and its scene are gone.
    Money::ForgetForTests();
}

}  // namespace
}  // namespace bw
