/*
 * Loads the start scene and checks it from the outside: the texts it shows against StateGame, and
 * what the play button, Enter and Escape lead to. Input is fed in by hand and time advances only
 * through the harness, so each check falls at a chosen moment of the transition.
 */
#include <gtest/gtest.h>

#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Reads the Text on the named object itself, not on its children; a missing object or component
// gives "<missing>".
std::string TextOf(test::Harness& h, const char* name) {
    GameObject* object = h.engine().Find(name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<missing>";
}

TEST(StartSceneTest, ShowsTheDuelFromTheMatchState) {
    test::Harness h;
    h.Load(kSceneStart);
    h.Frames(1);
    const auto player = StateGame::player();
    const auto opponent = StateGame::opponent();
    ASSERT_TRUE(player && player->personData && player->league);
    ASSERT_TRUE(opponent && opponent->personData && opponent->league);
    EXPECT_EQ(TextOf(h, "PlayerName"), player->personData->name);
    EXPECT_EQ(TextOf(h, "OpponentName"), opponent->personData->name);
    GameObject* league = h.engine().Find("OpponentLeague");
    ASSERT_NE(league, nullptr);
    // The league's name is on the first child of OpponentLeague, so TextOf cannot read it.
    EXPECT_EQ(league->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text(),
              opponent->league->name);
}

TEST(StartSceneTest, PlayOpensTheRoundThroughTheTransition) {
    test::Harness h;
    h.Load(kSceneStart);
    h.Seconds(0.5);
    GameObject* play = h.engine().Find("PlayBtn");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->GetComponent<Button>()->Press());
    h.Frames(1);
    EXPECT_EQ(h.scene().buildIndex(), kSceneStart);  // the screen is closing
    h.Seconds(1.0);
    EXPECT_EQ(h.scene().buildIndex(), kSceneRound);
}

TEST(StartSceneTest, EnterPlaysAndEscapeQuits) {
    {
        // The first harness lives only in this block, so the Enter half starts with a new one.
        // Input's state is static and outlives the block; the reset at its end keeps this quit
        // request out of the last check.
        test::Harness h;
        h.Load(kSceneStart);
        h.Seconds(0.5);
        Input::FeedKey(Key::Escape, true);
        h.Frames(1);
        Input::FeedKey(Key::Escape, false);
        EXPECT_TRUE(Input::QuitRequested());
        Input::Reset();
    }
    test::Harness h;
    h.Load(kSceneStart);
    h.Seconds(0.5);
    Input::FeedKey(Key::Enter, true);
    h.Frames(1);
    Input::FeedKey(Key::Enter, false);
    h.Seconds(1.0);
    EXPECT_EQ(h.scene().buildIndex(), kSceneRound);
    EXPECT_FALSE(Input::QuitRequested());
}

}  // namespace
}  // namespace bw
