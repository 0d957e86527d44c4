// Enter and the keyboard focus on a small menu: a screen with its main button, two buttons at
// the top, and a panel that opens over all of it with a backdrop, its own main button and a
// second one. Enter presses only what a press could reach, so a panel shields the screen below;
// the arrows move a focus ring between the reachable buttons, and Enter presses the focused one.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Drawable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"
#include "support/Pixels.h"

namespace bw::test {
namespace {

using shell_ui::AddButton;

struct Menu {
    Harness h;
    Button* play = nullptr;
    Button* settings = nullptr;
    Button* shop = nullptr;
    GameObject* panel = nullptr;
    Button* ok = nullptr;
    Button* cancel = nullptr;
    std::string pressed;  // names of the buttons pressed, in order

    // `panelPrimary`: the panel has its own main button; `ownCanvas`: the panel sits in a
    // canvas of its own drawn above the screen's, as the settings do.
    explicit Menu(bool panelPrimary = true, bool ownCanvas = false) {
        Canvas* canvas = shell_ui::BuildScreen(h.scene(), "Canvas");
        Transform* root = canvas->transform();
        play = Add(root, "Play", {0.5f, 0.0f}, {0.0f, 330.0f}, {760.0f, 230.0f}, true);
        settings = Add(root, "Settings", {0.5f, 1.0f}, {-200.0f, -200.0f}, {360.0f, 150.0f}, false);
        shop = Add(root, "Shop", {0.5f, 1.0f}, {250.0f, -200.0f}, {360.0f, 150.0f}, false);

        Transform* parent = root;
        if (ownCanvas) {
            GameObject* top = h.scene().CreateObject("PanelCanvas");
            top->AddComponent<RectTransform>();
            top->AddComponent<Canvas>()->sortingOrder = 10;
            parent = top->transform();
        }
        RectTransform* p = CreateUiObject("Panel", parent);
        p->Stretch();
        RectTransform* backdrop = CreateUiObject("Backdrop", p->transform());
        backdrop->Stretch();
        shell_ui::AddImage(backdrop, "", false, Color{0.05f, 0.04f, 0.12f, 0.7f});
        ok =
            Add(p->transform(), "Ok", {0.5f, 0.5f}, {0.0f, 100.0f}, {500.0f, 150.0f}, panelPrimary);
        cancel =
            Add(p->transform(), "Cancel", {0.5f, 0.5f}, {0.0f, -150.0f}, {500.0f, 150.0f}, false);
        panel = p->gameObject();
        panel->SetActive(false);
        h.Frames(1);
    }
    Button* Add(Transform* parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size,
                bool primary) {
        Button* b = AddButton(parent, std::string(name) + "Btn", anchor, at, size, "shell_button",
                              name, 50.0f, primary);
        b->onClick.Subscribe(
            [this, name] { pressed += std::string(pressed.empty() ? "" : " ") + name; });
        return b;
    }
    void Tap(Key key) {
        Input::FeedKey(key, true);
        h.Frames(1);
        Input::FeedKey(key, false);
        h.Frames(1);
    }
    std::string Take() {
        std::string was = pressed;
        pressed.clear();
        return was;
    }
};

TEST(EnterKey, PressesOnlyTheTopmostOpenPanelsMainButton) {
    const struct Case {
        const char* label;
        bool panelPrimary;
        bool ownCanvas;
        bool open;
        const char* pressed;
    } cases[] = {
        {"no panel: the screen's main button", true, false, false, "Play"},
        {"a panel over it: only the panel's", true, false, true, "Ok"},
        {"a panel in a canvas above: only the panel's", true, true, true, "Ok"},
        {"a panel with no main button: nothing", false, false, true, ""},
        {"the same panel closed: the screen's again", false, false, false, "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Menu m(c.panelPrimary, c.ownCanvas);
        m.panel->SetActive(c.open);
        m.h.Frames(1);
        m.Tap(Key::Enter);
        EXPECT_EQ(m.Take(), c.pressed);
    }
}

TEST(EnterKey, AButtonThatCannotBePressedDoesNotAnswer) {
    Menu m;
    m.play->SetInteractable(false);
    m.Tap(Key::Enter);
    EXPECT_EQ(m.Take(), "");
    m.play->SetInteractable(true);
    m.Tap(Key::Enter);
    EXPECT_EQ(m.Take(), "Play");
}

TEST(KeyboardFocus, ArrowsMoveTheFocusAndEnterPressesTheFocusedButton) {
    Menu m;
    EXPECT_FALSE(Navigation::RingShown()) << "no ring until the keys are used";
    m.Tap(Key::Up);
    EXPECT_EQ(Navigation::focused(), m.play) << "the focus starts on the main button";
    EXPECT_TRUE(Navigation::RingShown());
    const struct Step {
        Key key;
        Button* Menu::*expected;
    } steps[] = {
        {Key::Up, &Menu::settings},    // straight above before off to the side
        {Key::Right, &Menu::shop},     //
        {Key::Right, &Menu::shop},     // nothing further right: it stays
        {Key::Down, &Menu::play},      //
        {Key::Left, &Menu::settings},  // the only button that way, a row up
        {Key::Left, &Menu::settings},  // nothing further left: it stays
        {Key::Down, &Menu::play},      //
        {Key::Up, &Menu::settings},    //
    };
    int step = 0;
    for (const Step& s : steps) {
        m.Tap(s.key);
        EXPECT_EQ(Navigation::focused(), m.*s.expected)
            << "step " << step << ": " << Navigation::focused()->gameObject()->name();
        ++step;
    }
    EXPECT_EQ(m.settings->currentState(), SelectionState::Highlighted)
        << "the focused button shows its hover tint";
    EXPECT_EQ(m.play->currentState(), SelectionState::Normal);
    m.Tap(Key::Enter);
    EXPECT_EQ(m.Take(), "Settings") << "the focus takes Enter from the main button";

    // The pointer used again hides the ring; Enter is the main button's once more.
    Input::FeedPointerMove({270.0f, 520.0f});  // over no button
    m.h.Frames(1);
    EXPECT_FALSE(Navigation::RingShown());
    EXPECT_EQ(m.settings->currentState(), SelectionState::Normal);
    m.Tap(Key::Enter);
    EXPECT_EQ(m.Take(), "Play");
}

TEST(KeyboardFocus, SkipsButtonsThatCannotBePressed) {
    Menu m;
    m.shop->SetInteractable(false);
    m.Tap(Key::Up);
    m.Tap(Key::Up);
    ASSERT_EQ(Navigation::focused(), m.settings);
    m.Tap(Key::Right);
    EXPECT_EQ(Navigation::focused(), m.play) << "past the shop, to what lies that way further down";
    m.shop->SetInteractable(true);
    m.Tap(Key::Up);
    m.Tap(Key::Right);
    EXPECT_EQ(Navigation::focused(), m.shop);
}

TEST(KeyboardFocus, APanelOpeningTakesTheFocusAndClosingGivesItBack) {
    Menu m;
    m.Tap(Key::Up);
    m.Tap(Key::Up);
    ASSERT_EQ(Navigation::focused(), m.settings);
    m.panel->SetActive(true);
    m.h.Frames(1);
    EXPECT_EQ(Navigation::focused(), m.ok) << "the panel's main button, not one shielded below";
    m.Tap(Key::Down);
    EXPECT_EQ(Navigation::focused(), m.cancel);
    m.Tap(Key::Down);
    EXPECT_EQ(Navigation::focused(), m.cancel) << "the screen below the panel is out of reach";
    m.Tap(Key::Enter);
    EXPECT_EQ(m.Take(), "Cancel");

    m.panel->SetActive(false);
    m.h.Frames(1);
    EXPECT_EQ(Navigation::focused(), m.play);
    EXPECT_TRUE(Navigation::RingShown());
}

// A screen steering a carousel with the arrows keeps them while it is active.
class Carousel : public Component {};

TEST(KeyboardFocus, AScreenThatTakesTheArrowsKeepsThemWhileItIsActive) {
    Menu m;
    GameObject* carousel = m.h.scene().CreateObject("Carousel");
    Navigation::LeaveArrowsTo(carousel->AddComponent<Carousel>());
    m.Tap(Key::Up);
    m.Tap(Key::Up);
    EXPECT_FALSE(Navigation::RingShown());
    m.Tap(Key::Enter);
    EXPECT_EQ(m.Take(), "Play") << "Enter stays the main button's";

    carousel->SetActive(false);
    m.h.Frames(1);
    m.Tap(Key::Up);
    m.Tap(Key::Up);
    EXPECT_EQ(Navigation::focused(), m.settings);
    EXPECT_TRUE(Navigation::RingShown());
}

TEST(KeyboardFocus, TheRingIsDrawnAroundTheFocusedButtonOnly) {
    std::string error;
    auto sdl = OffscreenRenderer(&error);
    ASSERT_NE(sdl, nullptr) << error;
    Graphics::SetRenderer(sdl.get());
    Menu m;
    const auto shot = [&](const char* name) {
        m.h.Frames(1);
        Graphics::RenderFrame();
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(sdl->SaveScreenshot(file.string()));
        return IMG_Load(file.string().c_str());
    };
    SDL_Surface* plain = shot("bw_focus_plain.png");
    m.Tap(Key::Up);
    m.Tap(Key::Up);
    ASSERT_EQ(Navigation::focused(), m.settings);
    // The tint is left out of the comparison: only the ring should differ.
    m.settings->tintTransition = false;
    m.settings->targetGraphic()->SetTint(Color::White());
    SDL_Surface* ring = shot("bw_focus_ring.png");
    ASSERT_TRUE(plain && ring) << IMG_GetError();

    RectTransform* rect = RectTransform::Of(m.settings->gameObject());
    Vec2 corners[4];
    rect->GetLocalCorners(corners);
    const Affine2 toScreen = rect->LocalToScreen();
    const Vec2 a = toScreen.Apply(corners[0]), b = toScreen.Apply(corners[2]);
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const float margin = 2.0f * Navigation::kRingPadding;  // generous: the ring's outer edge
    int nearButton = 0, elsewhere = 0;
    for (int y = 0; y < plain->h; ++y) {
        for (int x = 0; x < plain->w; ++x) {
            if (Near(At(plain, x, y), At(ring, x, y), 8)) continue;
            const bool near = x >= left - margin && x <= right + margin && y >= top - margin &&
                              y <= bottom + margin;
            ++(near ? nearButton : elsewhere);
        }
    }
    EXPECT_GT(nearButton, 200) << "a visible ring";
    EXPECT_EQ(elsewhere, 0);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(ring);
    Graphics::SetRenderer(nullptr);
}

}  // namespace
}  // namespace bw::test
