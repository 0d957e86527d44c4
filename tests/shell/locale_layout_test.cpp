// Every screen in every language, measured by the real renderer's text metrics: no label on
// show is wider than its rectangle, and no wrapped label needs a line more than it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/ScreenRequest.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"

namespace bw {
namespace {

// Rounding of the glyph metrics, in canvas units.
constexpr float kSlack = 2.0f;

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const Transform* t = o->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// One line per label on show that does not fit.
std::string Overflows(test::Harness& h) {
    std::vector<Text*> texts;
    h.engine().FindObjectsOfType<Text>(texts);
    std::string out;
    for (Text* t : texts) {
        if (!t->gameObject()->activeInHierarchy() || !t->enabled() || t->plainText().empty())
            continue;
        auto* rect = t->gameObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->rect();
        // One line is too wide, or a wrapped word is; or wrapping takes more than half a line
        // beyond the rectangle (labels are not clipped, and a line's leading may stick out).
        const float width = t->wrap() ? t->textBounds().w : t->preferredWidth();
        const float height = t->preferredHeight();
        const bool tooWide = width > r.w + kSlack;
        const bool tooTall = t->wrap() && height > r.h + t->lineHeight() * 0.5f;
        if (tooWide || tooTall)
            out += "\n  " + PathOf(t->gameObject()) + " \"" + std::string(t->plainText()) +
                   "\": " + std::to_string(static_cast<int>(width)) + "x" +
                   std::to_string(static_cast<int>(height)) + " in " +
                   std::to_string(static_cast<int>(r.w)) + "x" +
                   std::to_string(static_cast<int>(r.h));
    }
    return out;
}

struct Screen {
    const char* name;
    int scene;
    const char* request;  // a screen of the start scene, or nothing
};

class LocaleLayout : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        std::string error;
        sdl_ = test::OffscreenRenderer(&error);
        ASSERT_NE(sdl_, nullptr) << error;
        Graphics::SetRenderer(sdl_.get());
    }
    void TearDown() override {
        ScreenRequest::Clear();
        Graphics::SetRenderer(nullptr);
    }
    std::unique_ptr<SdlRenderer> sdl_;
};

TEST_P(LocaleLayout, NoLabelOverflowsItsRectangle) {
    const Screen screens[] = {
        {"preload", kScenePreload, nullptr},   {"start", kSceneStart, "start"},
        {"settings", kSceneStart, "settings"}, {"achievements", kSceneStart, "achievements"},
        {"wheel", kSceneStart, "wheel"},       {"combo", kSceneStart, "combo"},
        {"select", kSceneStart, "select"},     {"tower", kSceneStart, "tower"},
        {"share", kSceneStart, "share"},       {"round", kSceneRound, nullptr},
        {"result", kSceneResult, nullptr},
    };
    for (const Screen& screen : screens) {
        test::Harness h;
        RegisterScenes();
        LocalizationManager::CreateService(GetParam());
        ASSERT_EQ(Localization::CurrentCode(), GetParam());
        if (screen.request) ScreenRequest::Request(screen.request);
        h.Load(screen.scene);
        h.Seconds(1.5);  // screens open and their labels settle
        Graphics::RenderFrame();
        EXPECT_EQ(Overflows(h), "") << GetParam() << ", screen " << screen.name;
    }
}

// The settings buttons' words keep clear of the buttons' rounded ends, with every setting
// in either state.
TEST_P(LocaleLayout, SettingsButtonsLeaveRoomAtTheirEnds) {
    constexpr float kMargin = 40.0f;
    test::Harness h;
    RegisterScenes();
    LocalizationManager::CreateService(GetParam());
    ScreenRequest::Request("settings");
    h.Load(kSceneStart);
    h.Seconds(1.5);
    GameObject* canvas = h.engine().Find("SettingsCanvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<Button*> buttons;
    canvas->GetComponentsInChildren<Button>(buttons, false);
    ASSERT_GE(buttons.size(), 8u);
    auto check = [&](const char* state) {
        Graphics::RenderFrame();
        for (Button* b : buttons) {
            const Text* label = b->gameObject()->GetComponentInChildren<Text>();
            if (!label || label->plainText().empty()) continue;
            const float room =
                RectTransform::Of(b->gameObject())->rect().w - label->preferredWidth();
            EXPECT_GE(room, 2.0f * kMargin)
                << GetParam() << ", " << state << ": " << PathOf(b->gameObject()) << " \""
                << label->plainText() << "\"";
        }
    };
    check("as stored");
    // Each toggle flipped shows its other word.
    for (const char* name : {"MusicBtn", "SoundBtn", "VibrationBtn", "MotionBtn"})
        if (GameObject* toggle = h.engine().Find(name)) toggle->GetComponent<Button>()->Press();
    h.Frames(2);
    check("flipped");
    for (const char* name : {"MusicBtn", "SoundBtn", "VibrationBtn", "MotionBtn"})
        if (GameObject* toggle = h.engine().Find(name)) toggle->GetComponent<Button>()->Press();
    h.Frames(2);
    ScreenRequest::Clear();
}

INSTANTIATE_TEST_SUITE_P(Languages, LocaleLayout, ::testing::Values("en", "ru", "es"));

}  // namespace
}  // namespace bw
