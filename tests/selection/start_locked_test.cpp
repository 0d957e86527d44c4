// The start screen's side buttons on the left: greyed on a fresh profile, a press on one (the
// pointer, or Enter on the focus) says why and what opens it, in the player's language; the
// chat bubbles rising on that side stay below them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "economy/ComboData.h"
#include "economy/Money.h"
#include "economy/RouletData.h"
#include "economy/RouletProxy.h"
#include "effects/AnimationBackground.h"
#include "effects/MotionPreference.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWalk.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/ShellText.h"
#include "shell/online/RateWindow.h"
#include "support/Harness.h"

namespace bw {
namespace {

// A rectangle in the canvas's world units.
Rect WorldRect(const RectTransform* r) {
    Vec2 c[4];
    r->GetWorldCorners(c);
    return UiWalk::BoxAround(c);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class StartLocked : public ::testing::Test {
  protected:
    void SetUp() override { Money::ForgetForTests(); }
    void TearDown() override {
        harness_.reset();
        Money::ForgetForTests();
        DecorationSwitch::Set(true);
    }
    void Open(const char* lang) {
        harness_.emplace();
        test::Harness::MarkStartLessonsDone();
        LocalizationManager::CreateService(lang);
        ASSERT_EQ(Localization::CurrentCode(), lang);
        h().Load(kSceneStart);
        h().Seconds(2.0);  // the transition screen lifts
    }
    test::Harness& h() { return *harness_; }
    RectTransform* RectOf(const char* name) {
        GameObject* o = h().engine().Find(name);
        return o ? RectTransform::Of(o) : nullptr;
    }
    // The note's words while it shows, else "".
    std::string Note() {
        GameObject* note = h().engine().Find("LockedNote");
        if (!note || !note->activeInHierarchy()) return "";
        const Text* t = note->GetComponentInChildren<Text>();
        return t ? std::string(t->text()) : "";
    }
    // A click on a rectangle's centre, as the pointer gives it.
    void ClickCentre(RectTransform* r) {
        const Vec2 at = r->LocalToScreen().Apply({0.0f, 0.0f});
        Input::FeedPointerMove(at);
        h().Frames(1);
        Input::FeedPointerDown(at);
        h().Frames(1);
        Input::FeedPointerUp(at);
        h().Frames(1);
    }
    void Tap(Key key) {
        Input::FeedKey(key, true);
        h().Frames(1);
        Input::FeedKey(key, false);
        h().Frames(1);
    }
    std::optional<test::Harness> harness_;
};

TEST_F(StartLocked, AGreyedButtonSaysWhyWhenPressedInEveryLanguage) {
    const struct Case {
        const char* button;
        const char* key;
    } buttons[] = {{"WheelBtn", "start_wheel_locked"}, {"ComboBtn", "start_combo_locked"}};
    for (const char* lang : {"en", "ru", "es"}) {
        for (const Case& c : buttons) {
            for (const bool byKeys : {false, true}) {
                SCOPED_TRACE(std::string(lang) + " " + c.button + (byKeys ? " Enter" : " click"));
                Open(lang);
                RectTransform* entry = RectOf(c.button);
                ASSERT_NE(entry, nullptr);
                const Button* button = entry->gameObject()->GetComponent<Button>();
                ASSERT_FALSE(button->IsInteractable()) << "greyed on a fresh profile";
                EXPECT_EQ(Note(), "") << "no note before a press";
                if (byKeys) {
                    Button* press = nullptr;
                    for (Transform* child : entry->transform()->children())
                        if (child->gameObject()->name() == "LockedCover")
                            press = child->gameObject()->GetComponent<Button>();
                    ASSERT_NE(press, nullptr);
                    ASSERT_TRUE(Navigation::Reachable(*press)) << "the keys can reach it";
                    Navigation::Focus(press);
                    Tap(Key::Enter);
                } else {
                    ClickCentre(entry);
                }
                const std::string expected = ShellText::Get(c.key);
                EXPECT_FALSE(expected.empty());
                EXPECT_EQ(Note(), expected);
                // Beside the button, inside the screen, and gone after a while.
                const Rect note = WorldRect(RectOf("LockedNote"));
                EXPECT_FALSE(Overlap(note, WorldRect(entry)));
                const Rect screen = WorldRect(RectOf("Canvas"));
                EXPECT_GE(note.x, screen.x);
                EXPECT_LE(note.x + note.w, screen.x + screen.w);
                h().Seconds(5.0);
                EXPECT_EQ(Note(), "") << "the note fades away";
            }
        }
    }
}

TEST_F(StartLocked, AnOpenButtonHasNoCoverAndOpensItsScreen) {
    Open("en");
    // Beating the first character opens the combo shop's button on the next visit.
    const auto first = ComboProxy::Instance().Data()._firstPerson;
    ASSERT_NE(first, nullptr);
    const_cast<PersonSO*>(first.get())->defeated = true;
    ASSERT_TRUE(SaveGame::SaveData());
    h().Load(kSceneStart);
    h().Seconds(2.0);
    CloseRateWindow();  // it may ask for a rating after the first win
    h().Frames(2);
    RectTransform* entry = RectOf("ComboBtn");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->gameObject()->GetComponent<Button>()->IsInteractable());
    for (Transform* child : entry->transform()->children()) {
        if (child->gameObject()->name() == "LockedCover") {
            EXPECT_FALSE(child->gameObject()->activeSelf());
        }
    }
    ClickCentre(entry);
    EXPECT_EQ(Note(), "");
    GameObject* panel = h().engine().Find("ComboPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy()) << "the press reached the shop's button";
}

// After the first win the wheel can still be greyed: its spins used up for the period, or no
// advert ready to pay for a spin; its note names the reason.
TEST_F(StartLocked, TheWheelsNoteNamesWhyItIsGreyed) {
    const struct Case {
        const char* label;
        bool spinsLeft;
        const char* key;
    } cases[] = {
        {"spins used up", false, "start_wheel_no_spins"},
        {"no advert ready", true, "start_wheel_no_advert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open("en");
        RouletProxy::ForgetForTests();
        const auto first = RouletProxy::Instance().Data()._firstPerson;
        ASSERT_NE(first, nullptr);
        first->defeated = true;
        ASSERT_TRUE(SaveGame::SaveData());
        RouletProxy::Instance().SetLastStart(RouletProxy::Now());
        RouletProxy::Instance().SetCurTurnCount(c.spinsLeft ? 1 : 0);
        h().Load(kSceneStart);
        h().Seconds(2.0);
        CloseRateWindow();
        h().Frames(2);
        RectTransform* entry = RectOf("WheelBtn");
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(entry->gameObject()->GetComponent<Button>()->IsInteractable());
        ClickCentre(entry);
        EXPECT_EQ(Note(), ShellText::Get(c.key));
        RouletProxy::ForgetForTests();
    }
}

// Over a minute of bubbles, none on show ever lies over the wheel or the combo button.
TEST_F(StartLocked, TheBubblesStayClearOfTheSideButtons) {
    DecorationSwitch::Set(true);
    Open("en");
    const Rect wheel = WorldRect(RectOf("WheelBtn"));
    const Rect combo = WorldRect(RectOf("ComboBtn"));
    std::vector<StartAnimationBackgroundElement*> bubbles;
    int leftSeen = 0;
    float nearest = 1e9f;  // the smallest gap between a left bubble and the combo button
    for (int frame = 0; frame < 60 * 70; ++frame) {
        h().Frames(1);
        bubbles.clear();
        h().engine().FindObjectsOfType<StartAnimationBackgroundElement>(bubbles);
        for (StartAnimationBackgroundElement* b : bubbles) {
            const Image* image = b->gameObject()->GetComponent<Image>();
            if (!image || image->color.a <= 0.0f) continue;
            const Rect r = WorldRect(RectTransform::Of(b->gameObject()));
            if (b->direction == EDirection::Left) {
                ++leftSeen;
                const float gap = std::max(r.y - (combo.y + combo.h), combo.y - (r.y + r.h));
                nearest = std::min(nearest, gap);
            }
            ASSERT_FALSE(Overlap(r, wheel)) << "frame " << frame;
            ASSERT_FALSE(Overlap(r, combo)) << "frame " << frame;
        }
    }
    EXPECT_GT(leftSeen, 0) << "bubbles rose on the left";
    // They still climb most of the way: up to just under the buttons.
    EXPECT_LT(nearest, 200.0f);
}

}  // namespace
}  // namespace bw
