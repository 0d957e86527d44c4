// Game controllers through SDL's own events: their buttons are the game's keys, the left stick
// steers in proportion and gives the arrows for menus, and a controller plugged in or pulled
// out while the game runs is taken up or lets go of all it held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Gamepads.h"
#include "platform/core/Input.h"
#include "support/SdlEvents.h"

namespace bw::test {
namespace {

// Drives the input layer with controller events and checks what the game reads back as keys, a
// steering axis and steering edges. A test queues button, axis or removal events for one of two
// made-up pads, then runs a frame, which pumps SDL's queue and latches the result; Input is read
// only after that. Held state carries over from frame to frame, so the fixture clears it before
// and after each test. The last test uses a virtual joystick instead, so that SDL itself raises
// the plug and unplug events.
constexpr int kPad = 40;  // an instance id no real device has here
constexpr int kOtherPad = 41;

class Gamepad : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        // Runs even after a failed ASSERT has ended a test early, so a button left down there
        // can't leak into the next test. The frame has to come before Reset, so that the removals
        // are handled now rather than in the next test.
        SdlEvents::PadRemoved(kPad);
        SdlEvents::PadRemoved(kOtherPad);
        Frame();
        Input::Reset();
    }
    // The window's events, then the frame's latch, as the application runs them.
    static void Frame() {
        // Pumping comes first: an event handled after the latch would only show up a frame later.
        SdlEvents::Pump();
        Input::BeginFrame();
    }
    // Scales -1..1 to SDL's axis range, so -0.9 becomes -29490. Both axes are sent each time, so
    // leaving out y also centres the stick vertically.
    static void Stick(int pad, float x, float y = 0.0f) {
        SdlEvents::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX,
                           static_cast<int>(std::lround(x * 32767)));
        SdlEvents::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY,
                           static_cast<int>(std::lround(y * 32767)));
    }

    SdlEvents sdl;
};

TEST_F(Gamepad, ButtonsAreTheGameKeys) {
    const struct Case {
        const char* label;
        SDL_GameControllerButton button;
        Key key;
    } cases[] = {
        {"A is the main button", SDL_CONTROLLER_BUTTON_A, Key::Enter},
        {"B is back", SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {"Start pauses", SDL_CONTROLLER_BUTTON_START, Key::Pause},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SdlEvents::PadButton(kPad, c.button, true);
        Frame();
        EXPECT_TRUE(Input::KeyPressed(c.key));
        EXPECT_TRUE(Input::KeyHeld(c.key));
        // No new event arrives before this frame, so the press must be gone while the hold stays.
        Frame();
        EXPECT_FALSE(Input::KeyPressed(c.key)) << "one press per push";
        EXPECT_TRUE(Input::KeyHeld(c.key));
        SdlEvents::PadButton(kPad, c.button, false);
        Frame();
        EXPECT_TRUE(Input::KeyReleased(c.key));
        EXPECT_FALSE(Input::KeyHeld(c.key));
    }
}

TEST_F(Gamepad, OtherButtonsMeanNothing) {
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_X, true);
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Frame();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_FALSE(Input::KeyHeld(static_cast<Key>(k))) << k;
    EXPECT_FALSE(Input::SteeringHeld());
}

TEST_F(Gamepad, TheDpadSteersAsTheArrowKeysDo) {
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    EXPECT_FLOAT_EQ(Input::HorizontalAxis(), -1.0f);
    EXPECT_TRUE(Input::SteeringHeld());
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Frame();
    EXPECT_FLOAT_EQ(Input::HorizontalAxis(), 0.0f);
    EXPECT_TRUE(Input::SteeringReleased());
}

TEST_F(Gamepad, TheStickSteersInProportionPastItsDeadZone) {
    const float dz = Input::kStickDeadZone;
    const struct Case {
        // Past the dead zone the axis is (|tilt| - dz) / (1 - dz) with the sign put back, so dz +
        // (1 - dz) * 0.5 reads 0.5. The 0.2 row steers without an arrow: a slight tilt must not
        // move a menu.
        float tilt;
        float axis;  // what the avatar reads
        bool held;
        bool arrow;  // Left or Right pressed for menus
    } cases[] = {
        {0.0f, 0.0f, false, false},
        {dz * 0.8f, 0.0f, false, false},  // resting off centre is not steering
        {-(dz + (1.0f - dz) * 0.2f), -0.2f, true, false},
        {dz + (1.0f - dz) * 0.5f, 0.5f, true, true},
        {1.0f, 1.0f, true, true},
        {-1.0f, -1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        Stick(kPad, c.tilt);
        Frame();
        // The tilt is rounded to a whole axis step of about 0.00003, so the match can't be exact.
        EXPECT_NEAR(Input::HorizontalAxis(), c.axis, 0.001f);
        EXPECT_EQ(Input::SteeringHeld(), c.held);
        const Key arrow = c.tilt < 0.0f ? Key::Left : Key::Right;
        EXPECT_EQ(Input::KeyHeld(arrow), c.arrow);
        // Centring also gives the next case a clean start. A tilt that never steered must not
        // report a release either.
        Stick(kPad, 0.0f);
        Frame();
        EXPECT_EQ(Input::SteeringReleased(), c.held) << "back to the centre is a lift";
        EXPECT_FALSE(Input::SteeringHeld());
        EXPECT_FALSE(Input::KeyHeld(Key::Left) || Input::KeyHeld(Key::Right));
    }
}

TEST_F(Gamepad, TheStickPressesAnArrowOnceAndLetsGoOnlyNearTheCentre) {
    // SDL's vertical axis is negative upwards, so this pushes the stick up.
    Stick(kPad, 0.0f, -0.9f);
    Frame();
    EXPECT_TRUE(Input::KeyPressed(Key::Up));
    // Wobbling between the two thresholds presses nothing again.
    for (float y : {-0.4f, -0.6f, -0.3f, -0.8f}) {
        Stick(kPad, 0.0f, y);
        Frame();
        EXPECT_FALSE(Input::KeyPressed(Key::Up)) << y;
        EXPECT_TRUE(Input::KeyHeld(Key::Up)) << y;
    }
    // The arrow survived -0.3 above and goes at -0.1, so the release point lies between them.
    Stick(kPad, 0.0f, -0.1f);
    Frame();
    EXPECT_TRUE(Input::KeyReleased(Key::Up));
    // Straight over to the other side: one arrow let go, the other pressed.
    Stick(kPad, 0.0f, -0.9f);
    Frame();
    // No centred frame comes between, so a single latch has to carry both the release and the
    // press.
    Stick(kPad, 0.0f, 0.9f);
    Frame();
    EXPECT_FALSE(Input::KeyHeld(Key::Up));
    EXPECT_TRUE(Input::KeyPressed(Key::Down));
}

TEST_F(Gamepad, TwoControllersHoldAKeyUntilBothLetGo) {
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true);
    SdlEvents::PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    // The key is shared: the first pad letting go leaves it held, and the release edge waits for
    // the last one.
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(Input::KeyHeld(Key::Enter));
    EXPECT_FALSE(Input::KeyReleased(Key::Enter));
    SdlEvents::PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(Input::KeyReleased(Key::Enter));
}

TEST_F(Gamepad, PulledOutItLetsGoOfEverythingItHeld) {
    SdlEvents::PadButton(kPad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    SdlEvents::PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_B, true);
    // The stick pulls against the d-pad, so this pad holds both a button and a tilt, and removal
    // must clear the two without any release event.
    Stick(kPad, -1.0f);
    Frame();
    ASSERT_TRUE(Input::SteeringHeld());
    SdlEvents::PadRemoved(kPad);
    Frame();
    EXPECT_FALSE(Input::KeyHeld(Key::Right));
    EXPECT_FALSE(Input::KeyHeld(Key::Left));
    EXPECT_FLOAT_EQ(Input::HorizontalAxis(), 0.0f);
    EXPECT_FALSE(Input::SteeringHeld());
    EXPECT_TRUE(Input::SteeringReleased());
    EXPECT_TRUE(Input::KeyHeld(Key::Escape)) << "the other controller still holds its button";
}

// A controller SDL itself sees come and go: a virtual one, described as a game controller.
class VirtualPad {
  public:
    VirtualPad() {
        // The offscreen window never has the focus, and SDL drops a controller's input
        // without it unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One slot for each controller enum value, which lets Button and Axis pass the enum
        // straight through as the joystick's index.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&d);
        // Setting virtual state needs an open handle. If attaching or opening fails, joystick_
        // stays null and ok() reports it.
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    // The value must fit -32768..32767. SDL applies it at its next joystick update, so a test sees
    // it after Frame.
    void Axis(SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
    }
    // Closes the handle before detaching the device, and resets both members so that the
    // destructor can call it again after a test has unplugged the pad.
    void Unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(Gamepad, AControllerPluggedInWhileTheGameRunsPlaysAndUnpluggedLetsGo) {
    // The counts below assume no real controller is attached, so stop here if one is.
    ASSERT_EQ(Gamepads::Connected(), 0);
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    // The pad is taken up when this frame handles SDL's device event; input is sent only after
    // that.
    Frame();
    EXPECT_EQ(Gamepads::Connected(), 1);

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frame();
    EXPECT_TRUE(Input::KeyPressed(Key::Enter));
    EXPECT_FLOAT_EQ(Input::HorizontalAxis(), -1.0f);

    // Unplugged with A down and the stick hard left, so the releases below can come only from the
    // removal.
    pad.Unplug();
    Frame();
    EXPECT_EQ(Gamepads::Connected(), 0);
    EXPECT_TRUE(Input::KeyReleased(Key::Enter));
    EXPECT_FALSE(Input::KeyHeld(Key::Enter));
    EXPECT_FALSE(Input::SteeringHeld());
}

}  // namespace
}  // namespace bw::test
