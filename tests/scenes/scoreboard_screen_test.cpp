// The scoreboard as the software renderer draws it: whole gauges, and both names kept the same
// margin from the card's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/Screen.h"
#include "support/Harness.h"

namespace bw {
namespace {

using test::At;
using test::Pixel;

int Grey(Pixel p) {
    return static_cast<int>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
}

class ScoreboardScreenTest : public test::ScreenTest {
  protected:
    // A round against the character of that name, one second in.
    void Open(const std::string& opponentName) {
        const auto& data = StateGame::data();
        for (const auto& league : data->leagues)
            for (const auto& person : league->persons)
                if (person->name == opponentName) StateGame::SetOpponent(person, league);
        ASSERT_EQ(StateGame::opponent()->personData->name, opponentName);
        h.Load(kSceneRound);
        h.Seconds(1.0);
    }
    RectTransform* Rect(const char* name) {
        GameObject* o = h.engine().Find(name);
        return o ? RectTransform::Of(o) : nullptr;
    }
    test::Harness h;
};

TEST_F(ScoreboardScreenTest, TheGaugesHaveNoLightSeamThroughTheirMiddle) {
    Open("Marjorie Thistlewood");
    Surface shot = Shot("scoreboard.png");
    ASSERT_TRUE(shot);
    RectTransform* canvas = Rect("Scoreboard");
    ASSERT_NE(canvas, nullptr);
    for (const char* name : {"PlayerGauge", "OpponentGauge"}) {
        SCOPED_TRACE(name);
        RectTransform* gauge = Rect(name);
        ASSERT_NE(gauge, nullptr);
        const PixelBox box = PixelsOf(canvas, gauge, shot.get());
        const int middle = static_cast<int>((box.top + box.bottom) * 0.5f);
        const float w = box.right - box.left;
        // The bands between the rounded ends and the value in the middle: dark fill or track.
        int light = 0, seen = 0;
        for (int y = middle - 3; y <= middle + 3; ++y)
            for (float f : {0.15f, 0.2f, 0.25f, 0.3f, 0.7f, 0.75f, 0.8f, 0.85f}) {
                ++seen;
                if (Grey(At(shot.get(), static_cast<int>(box.left + f * w), y)) > 200) ++light;
            }
        EXPECT_EQ(light, 0) << "of " << seen << " pixels across the middle";
    }
}

TEST_F(ScoreboardScreenTest, BothNamesKeepTheSameMarginFromTheCardsEdge) {
    // A long name on the opponent's side, a short one on the player's.
    Open("Marjorie Thistlewood");
    Surface shot = Shot("scoreboard_names.png");
    ASSERT_TRUE(shot);
    RectTransform* canvas = Rect("Scoreboard");
    const float perRef = static_cast<float>(shot->w) / 1080.0f;
    for (const char* name : {"PlayerName", "OpponentName"}) {
        SCOPED_TRACE(name);
        GameObject* o = h.engine().Find(name);
        ASSERT_NE(o, nullptr);
        Text* label = o->GetComponent<Text>();
        const PixelBox box = PixelsOf(canvas, RectTransform::Of(o), shot.get());
        const float centre = (box.left + box.right) * 0.5f;
        const float half = label->preferredWidth() * 0.5f * perRef;
        const bool opponent = name[0] == 'O';
        // The card's edge lies 18 of 1080 in from the screen's edge.
        const float margin = opponent ? shot->w - 18.0f * perRef - (centre + half)
                                      : (centre - half) - 18.0f * perRef;
        EXPECT_GE(margin, 38.0f * perRef) << label->text();
        EXPECT_EQ(label->text(),
                  opponent ? "Marjorie Thistlewood" : StateGame::player()->personData->name);
    }
}

}  // namespace
}  // namespace bw
