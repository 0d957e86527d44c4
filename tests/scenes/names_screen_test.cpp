// The duel card's names as the real fonts measure them: one line each, inside the card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Screen.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

class NamesScreenTest : public test::ScreenTest {
  protected:
    test::Harness h;
};

TEST_F(NamesScreenTest, TheDuelCardShowsALongAndAShortNameOnOneLineEach) {
    // The start screen walks the campaign: with everyone before her beaten, the long-named
    // boss of the first league is the one it finds.
    const auto first = StateGame::data()->GetLeague(0);
    for (const auto& person : first->persons)
        if (person->name != "Marjorie Thistlewood") person->defeated = true;
    h.Load(kSceneStart);
    h.Frames(1);
    ASSERT_EQ(StateGame::opponent()->personData->name, "Marjorie Thistlewood");
    h.Seconds(0.5);
    Surface shot = Shot("start_names.png");
    ASSERT_TRUE(shot);

    Text* player = h.engine().Find("PlayerName")->GetComponent<Text>();
    Text* opponent = h.engine().Find("OpponentName")->GetComponent<Text>();
    ASSERT_TRUE(player && opponent);
    EXPECT_EQ(player->text(), StateGame::player()->personData->name);
    EXPECT_EQ(opponent->text(), "Marjorie Thistlewood");
    RectTransform* card = RectTransform::Of(h.engine().Find("DuelCard"));
    const float cardHalf = card->rect().w * 0.5f;
    for (Text* name : {player, opponent}) {
        SCOPED_TRACE(name->text());
        EXPECT_LT(name->preferredHeight(), 1.6f * name->fontSize()) << "one line";
        // Inside the card's half, clear of its rounded edge.
        const float centre = RectTransform::Of(name->gameObject())->anchoredPosition().x;
        EXPECT_LE(std::abs(centre) + name->preferredWidth() * 0.5f, cardHalf - 20.0f);
    }
    EXPECT_LT(opponent->fontSize(), player->fontSize()) << "the long name is set smaller";
    EXPECT_EQ(RectTransform::Of(player->gameObject())->anchoredPosition().y,
              RectTransform::Of(opponent->gameObject())->anchoredPosition().y);
}

}  // namespace
}  // namespace bw
