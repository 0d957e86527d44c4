/*
 * Gathers input as it arrives and shows game code one steady picture per frame. The Feed calls
 * write live_ and the latches; BeginFrame moves both to the frame side, which the pointer, key,
 * wheel and stick queries read, so their answers hold until the next BeginFrame. Thanks to the
 * latches, a key tapped between two frames still reads as pressed and released, though not as
 * held. A capture is called straight from the feed and keeps new presses away from the game.
 */
#include "platform/core/Input.h"

#include <cmath>

namespace bw {

namespace {
// The stick's sideways tilt past the dead zone, rescaled so steering starts from 0 there.
float StickSteer(float x) {
    // The result climbs from 0 at the dead zone's edge to 1 at full tilt, with no jump. Were the
    // dead zone 0.2, a tilt of 0.6 would give 0.4 / 0.8 = 0.5.
    const float tilt = std::fabs(x);
    if (tilt <= Input::kStickDeadZone) return 0.0f;
    const float k =
        std::fmin(1.0f, (tilt - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    return x < 0.0f ? -k : k;
}
}  // namespace

Input::State Input::live_;
Input::State Input::frame_;
Input::State Input::previous_;
bool Input::pressedLatch_ = false;
bool Input::releasedLatch_ = false;
bool Input::framePressed_ = false;
bool Input::frameReleased_ = false;
bool Input::keyPressedLatch_[static_cast<int>(Key::Count)] = {};
bool Input::frameKeyPressed_[static_cast<int>(Key::Count)] = {};
bool Input::keyReleasedLatch_[static_cast<int>(Key::Count)] = {};
bool Input::frameKeyReleased_[static_cast<int>(Key::Count)] = {};
int Input::keyDowns_[static_cast<int>(Key::Count)] = {};
bool Input::focusLostLatch_ = false;
bool Input::frameFocusLost_ = false;
Vec2 Input::wheelLatch_;
Vec2 Input::frameWheel_;
bool Input::quit_ = false;
Input::PointerCapture Input::capture_;
Input::KeyCapture Input::keyCapture_;
Input::PointerCounts Input::counts_;

void Input::FeedPointerDown(Vec2 screen) {
    if (capture_) {
        capture_(PointerPhase::Down, screen);
        return;
    }
    live_.held = true;
    live_.position = screen;
    pressedLatch_ = true;
}
void Input::FeedPointerMove(Vec2 screen) {
    if (capture_) {
        capture_(PointerPhase::Move, screen);
        // Still held means the press came before the capture, so the game keeps following that
        // pointer and gets its release; otherwise it would stay held.
        if (!live_.held) return;
    }
    live_.position = screen;
}
void Input::FeedPointerUp(Vec2 screen) {
    if (capture_) {
        capture_(PointerPhase::Up, screen);
        if (!live_.held) return;
    }
    live_.held = false;
    live_.position = screen;
    releasedLatch_ = true;
}
void Input::FeedKey(Key key, bool down) {
    const int k = static_cast<int>(key);
    // Only downs are captured. Ups go on to the count below, so a key held since before the
    // capture can still be let go, and the up of a captured press finds a count of 0 and does
    // nothing.
    if (down && keyCapture_) {
        if (!live_.keys[k]) keyCapture_(key);
        return;
    }
    // Two keys may mean one game key (Left and A): it is held while either is.
    if (down) {
        // With two physical keys on Left the count runs 1, 2, 1, 0: the first down latches the
        // press and the last up the release. A feeder must therefore send one up per down, without
        // repeats.
        if (keyDowns_[k]++ == 0) keyPressedLatch_[k] = true;
    } else if (keyDowns_[k] > 0 && --keyDowns_[k] == 0) {
        keyReleasedLatch_[k] = true;
    }
    live_.keys[k] = keyDowns_[k] > 0;
}
void Input::FeedFocusLost() {
    focusLostLatch_ = true;
}
void Input::FeedStick(Vec2 stick) {
    live_.stick = stick;
}
// Forgets presses waiting for the next frame. Held keys, their counts and the current frame's
// presses stay.
void Input::DropKeyPresses() {
    for (bool& latch : keyPressedLatch_)
        latch = false;
}
void Input::FeedQuit() {
    quit_ = true;
}

void Input::SetPointerCapture(PointerCapture capture) {
    capture_ = std::move(capture);
}
void Input::ClearPointerCapture() {
    capture_ = nullptr;
}
bool Input::PointerCaptured() {
    return static_cast<bool>(capture_);
}
void Input::SetKeyCapture(KeyCapture capture) {
    keyCapture_ = std::move(capture);
}
void Input::ClearKeyCapture() {
    keyCapture_ = nullptr;
}

void Input::BeginFrame() {
    // Taken before frame_ is overwritten; SteeringReleased and the drag count compare the two.
    previous_ = frame_;
    frame_ = live_;
    framePressed_ = pressedLatch_;
    frameReleased_ = releasedLatch_;
    pressedLatch_ = releasedLatch_ = false;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        frameKeyPressed_[k] = keyPressedLatch_[k];
        frameKeyReleased_[k] = keyReleasedLatch_[k];
        keyPressedLatch_[k] = keyReleasedLatch_[k] = false;
    }
    frameFocusLost_ = focusLostLatch_;
    focusLostLatch_ = false;
    frameWheel_ = wheelLatch_;
    wheelLatch_ = {};
    if (framePressed_) ++counts_.presses;
    if (frameReleased_) ++counts_.releases;
    // Counts frames with movement, not gestures: a pointer held and moving through five frames
    // adds four, as the first has no held frame before it.
    if (frame_.held && previous_.held &&
        (frame_.position.x != previous_.position.x || frame_.position.y != previous_.position.y))
        ++counts_.drags;
}

const Input::PointerCounts& Input::Counts() {
    return counts_;
}

void Input::Reset() {
    live_ = frame_ = previous_ = State{};
    pressedLatch_ = releasedLatch_ = framePressed_ = frameReleased_ = false;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        keyPressedLatch_[k] = frameKeyPressed_[k] = keyReleasedLatch_[k] = frameKeyReleased_[k] =
            false;
        // A key physically down across a reset reads as up, and its later up is ignored at a count
        // of 0.
        keyDowns_[k] = 0;
    }
    focusLostLatch_ = frameFocusLost_ = false;
    wheelLatch_ = frameWheel_ = {};
    quit_ = false;
    capture_ = nullptr;
    keyCapture_ = nullptr;
    counts_ = {};
}

void Input::FeedWheel(Vec2 notches) {
    // Wheel movement is dropped during a capture, not handed to it. Otherwise notches add up until
    // the next frame.
    if (capture_) return;
    wheelLatch_ = wheelLatch_ + notches;
}

Vec2 Input::WheelDelta() {
    return frameWheel_;
}

bool Input::PointerHeld() {
    return frame_.held;
}
bool Input::PointerPressed() {
    return framePressed_;
}
bool Input::PointerReleased() {
    return frameReleased_;
}
Vec2 Input::PointerPosition() {
    return frame_.position;
}
bool Input::KeyHeld(Key key) {
    return frame_.keys[static_cast<int>(key)];
}
float Input::HorizontalAxis() {
    // The stick wins over the keys once past its dead zone. Left and Right held together cancel to
    // 0.
    if (const float steer = StickSteer(frame_.stick.x); steer != 0.0f) return steer;
    return (KeyHeld(Key::Right) ? 1.0f : 0.0f) - (KeyHeld(Key::Left) ? 1.0f : 0.0f);
}
Vec2 Input::Stick() {
    return frame_.stick;
}
bool Input::KeyPressed(Key key) {
    return frameKeyPressed_[static_cast<int>(key)];
}
bool Input::KeyReleased(Key key) {
    return frameKeyReleased_[static_cast<int>(key)];
}
bool Input::SteeringHeld() {
    return frame_.held || KeyHeld(Key::Left) || KeyHeld(Key::Right) ||
           StickSteer(frame_.stick.x) != 0.0f;
}
bool Input::SteeringReleased() {
    // The stick has no latch, so its return to the dead zone is found by comparing two frames. One
    // source letting go is enough for true, even while SteeringHeld still reports another.
    const bool stickBack =
        StickSteer(previous_.stick.x) != 0.0f && StickSteer(frame_.stick.x) == 0.0f;
    return frameReleased_ || KeyReleased(Key::Left) || KeyReleased(Key::Right) || stickBack;
}
bool Input::FocusLost() {
    return frameFocusLost_;
}
bool Input::QuitRequested() {
    // Read without waiting for BeginFrame, and it stays true until Reset.
    return quit_;
}

}  // namespace bw
