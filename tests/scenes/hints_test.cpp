// The hints name the controls the player has and show the marks the chat items wear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "round/SentimentMark.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/ShellData.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Each test loads a scene in a fresh harness, runs one frame, and reads a hint's text together
// with its sprite sheet, because a tag such as <sprite=0> is only an index into the sheet's names.
// This lookup hands them the label: the first Text under the named root whose own object has the
// wanted name, inactive ones included. It gives null when the root or the label is missing, so
// callers assert before use.
Text* Label(test::Harness& h, const char* parent, const char* name) {
    GameObject* root = h.engine().Find(parent);
    if (!root) return nullptr;
    std::vector<Text*> labels;
    root->GetComponentsInChildren<Text>(labels, true);
    for (Text* t : labels)
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}

TEST(HintsTest, TheSlowMotionHintNamesTheFingerOnlyOnATouchScreen) {
    struct Case {
        bool touch;
        const char* says;
        const char* never;
        const char* picture;
    };
    for (const Case& c : {Case{false, "mouse button or a key", "finger", "hud_mouse"},
                          Case{true, "finger", "mouse", "hud_finger"}}) {
        SCOPED_TRACE(c.touch ? "touch screen" : "desktop");
        // Set before the harness and the scene exist, so a hint worded during loading already sees
        // the chosen device.
        Device::SetTouchScreenForTests(c.touch);
        test::Harness h;
        h.Load(kSceneRound);
        h.Frames(1);
        Text* hint = Label(h, "PauseOverlay", "Hint");
        ASSERT_NE(hint, nullptr);
        EXPECT_NE(hint->text().find(c.says), std::string::npos) << hint->text();
        EXPECT_EQ(hint->text().find(c.never), std::string::npos) << hint->text();
        ASSERT_NE(hint->text().find("<sprite=0>"), std::string::npos);
        ASSERT_TRUE(hint->spriteSheet());
        // The text holds tag 0, so entry 0 is the picture the player sees. at() throws on an empty
        // sheet, which also fails the test.
        EXPECT_EQ(hint->spriteSheet()->names.at(0), c.picture);
    }
    Device::ClearTouchScreenForTests();
}

TEST(HintsTest, TheStartHintShowsEachMarkAfterItsWord) {
    test::Harness h;
    h.Load(kSceneStart);
    h.Frames(1);
    Text* hint = Label(h, "Canvas", "Hint");
    ASSERT_NE(hint, nullptr);
    const std::string& text = hint->text();
    ASSERT_TRUE(hint->spriteSheet());
    // A default-constructed mark supplies the expected sprite names. The cases below hold
    // references into it, so it must outlive the loop.
    const SentimentMark mark;
    const auto& names = hint->spriteSheet()->names;
    // Each tag shows the badge its word stands for, so the hint teaches the marks.
    struct Word {
        const char* word;
        const std::string& sprite;
    };
    for (const Word& w : {Word{"Good", mark._goodSprite}, Word{"Bad", mark._badSprite}}) {
        SCOPED_TRACE(w.word);
        const size_t word = text.find(w.word);
        ASSERT_NE(word, std::string::npos) << text;
        // The search starts at the word, so a tag standing before it does not count.
        const size_t tag = text.find("<sprite=", word);
        ASSERT_NE(tag, std::string::npos) << text;
        // "<sprite=" is 8 characters long, and stoi stops at the first non-digit: "<sprite=1>"
        // yields 1.
        const size_t index = static_cast<size_t>(std::stoi(text.substr(tag + 8)));
        ASSERT_LT(index, names.size());
        EXPECT_EQ(names[index], w.sprite);
    }
    // Landing on the opponent's Good posts helps the opponent: the hint does not promise likes.
    EXPECT_EQ(text.find("win the likes"), std::string::npos);
    EXPECT_NE(text.find("left"), std::string::npos);
    EXPECT_NE(text.find("right"), std::string::npos);
}

}  // namespace
}  // namespace bw
