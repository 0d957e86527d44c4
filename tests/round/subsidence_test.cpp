/*
 * Checks the press effect of a touched item: its picture dips, flashes in the colour of the item's
 * sentiment and comes back, even at time scale 0. The item is built by hand, with the item and the
 * press on the root and the sprite on a child named "Content", which is the part that moves.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "round/AContent.h"
#include "round/Subsidence.h"
#include "support/Harness.h"

namespace bw {
namespace {

// A bare item: the press only needs the item's sentiment and its touch event.
class PlainItem : public AContent {
  public:
    // Sets the sentiment directly, since this test never calls Generate.
    void SetSent(ESent s) { _curSent = s; }

  protected:
    EStyleContent RandomStyleContent() override { return EStyleContent::Normal; }
    void Content() override {}
    void SizeBeforeAssignContent() override {}
    void SizeAfterAssignContent() override {}
};

struct PressCase {
    ESent sent;
    Color flash;
};

TEST(SubsidenceTest, ATouchDipsFlashesAndReturnsEvenWhileTimeIsStopped) {
    for (const PressCase c : {PressCase{ESent::Good, Color::Hex(0x00ff00)},
                              PressCase{ESent::Bad, Color::Hex(0xff0000)}}) {
        test::Harness h;
        PlainItem* item = nullptr;
        Subsidence* press = nullptr;
        SpriteRenderer* image = nullptr;
        GameObject* content = nullptr;
        {
            AwakeBatch batch;
            GameObject* root = h.scene().CreateObject("item");
            content = h.scene().CreateObject("Content", root->transform());
            // A resting height other than zero shows that the picture returns to where it started
            // and not to the origin.
            content->transform()->SetLocalPosition({0.0f, 0.4f, 0.0f});
            image = content->AddComponent<SpriteRenderer>();
            item = root->AddComponent<PlainItem>();
            press = root->AddComponent<Subsidence>();
            press->_goodFon = Color::Hex(0x00ff00);
            press->_badFon = Color::Hex(0xff0000);
            batch.End();
        }
        item->SetSent(c.sent);
        h.Frames(1);
        Time::SetTimeScale(0.0f);  // the press runs on unscaled time
        // Fine frames to catch the bottom of the 0.03 s dip.
        auto deepest = [&] {
            // Starts above the resting 0.4, so the first sample replaces it.
            float lowest = 1.0f;
            Color atLowest;
            // 12 frames of 0.0025 s cover exactly the 0.03 s dip, so the last samples land near
            // the bottom at 0.4 - 0.1 = 0.3.
            for (int i = 0; i < 12; ++i) {
                h.Frames(1, 0.0025f);
                const float y = content->transform()->localPosition().y;
                // The colour is kept together with the lowest point because the sprite turns white
                // again afterwards.
                if (y < lowest) lowest = y, atLowest = image->color;
            }
            return std::make_pair(lowest, atLowest);
        };
        item->Touch();
        auto [lowest, flash] = deepest();
        EXPECT_NEAR(lowest, 0.3f, 0.005f);
        EXPECT_NEAR(flash.r, c.flash.r, 0.05f);
        EXPECT_NEAR(flash.g, c.flash.g, 0.05f);
        h.Seconds(0.2);
        EXPECT_NEAR(content->transform()->localPosition().y, 0.4f, 1e-4f) << "back where it was";
        EXPECT_EQ(image->color, Color::White());
        // Replays from the start on the next touch.
        item->Touch();
        EXPECT_NEAR(deepest().first, 0.3f, 0.005f);
        // The scale is set through a static call, so it is put back before the next case builds
        // its own harness.
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace bw
