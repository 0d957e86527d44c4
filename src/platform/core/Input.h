// The player's finger, the keys the game listens to and a game controller's left stick.
// Backends feed raw events in; the frame loop latches them once per frame so every reader in a
// frame sees the same state. A controller's buttons arrive as keys (see Gamepads): A is Enter,
// B is Escape, Start is Pause and the d-pad the arrows.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"

namespace bw {

enum class Key { Escape, Left, Right, Up, Down, Space, Enter, Pause, Count };
enum class PointerPhase { Down, Move, Up };

class Input {
  public:
    // Fed by the platform backend (or by tests and the autoplay bot), in screen pixels.
    static void FeedPointerDown(Vec2 screen);
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerUp(Vec2 screen);
    // One physical key going down or up; two of them may feed one game key (Left and A).
    static void FeedKey(Key key, bool down);
    // The mouse wheel turned; notches add up until the next frame (y positive away from you).
    static void FeedWheel(Vec2 notches);
    static void FeedQuit();
    // The window lost the focus, was minimised or the app went to the background.
    static void FeedFocusLost();
    // The left stick of the controller moved last: each axis -1..1, x to the right, y down.
    static void FeedStick(Vec2 stick);
    // How far the stick may rest off its centre and still count as let go.
    static constexpr float kStickDeadZone = 0.25f;

    // While a capture is set the finger goes to it and the game sees no new press: a screen
    // drawn over the game (a full-screen advert) takes the touches. A press the game already
    // holds still moves and ends in the game, so nothing stays held below.
    using PointerCapture = std::function<void(PointerPhase, Vec2)>;
    static void SetPointerCapture(PointerCapture capture);
    static void ClearPointerCapture();
    static bool PointerCaptured();

    // The same for keys: while set, a key press goes to it and the game sees none. A key the
    // game already holds is still released in the game.
    using KeyCapture = std::function<void(Key)>;
    static void SetKeyCapture(KeyCapture capture);
    static void ClearKeyCapture();

    // Forgets key presses not yet latched: those made while the game ran no frames (a
    // full-screen advert had the screen) are not the game's.
    static void DropKeyPresses();

    // Called by the frame loop at the start of every frame.
    static void BeginFrame();
    static void Reset();

    // The finger: held now, pressed or released during this frame, position in screen pixels.
    static bool PointerHeld();
    static bool PointerPressed();
    static bool PointerReleased();
    static Vec2 PointerPosition();

    static bool KeyHeld(Key key);
    // Desktop steering: -1 while Left (or A) is held, +1 for Right (or D), 0 for both or none;
    // a stick pushed past its dead zone steers in proportion instead (0 at the dead zone's edge,
    // 1 at full tilt). The avatar reads it only while no finger is down, so a drag always wins.
    static float HorizontalAxis();
    // The latched stick, as fed.
    static Vec2 Stick();
    static bool KeyPressed(Key key);
    static bool KeyReleased(Key key);
    // Steering in any form: the finger down, Left or Right (A, D, the d-pad) held, or the
    // stick pushed sideways past its dead zone. The slow motion counts it as a finger down.
    static bool SteeringHeld();
    // The finger lifted, a steering key let go or the stick back to the centre this frame.
    static bool SteeringReleased();
    // The window went out of sight or out of focus during this frame (or while no frame ran).
    static bool FocusLost();
    // Wheel notches turned during this frame (none while a pointer capture is set).
    static Vec2 WheelDelta();
    static bool QuitRequested();

    // What the game has seen of the finger since launch, counted as frames latch it: presses,
    // releases, and frames in which a held finger stood elsewhere than the frame before.
    struct PointerCounts {
        int64_t presses = 0;
        int64_t releases = 0;
        int64_t drags = 0;
    };
    static const PointerCounts& Counts();

  private:
    struct State {
        bool held = false;
        Vec2 position;
        Vec2 stick;
        bool keys[static_cast<int>(Key::Count)] = {};
    };
    static State live_;                         // written by feeds
    static State frame_;                        // latched at BeginFrame
    static State previous_;                     // the frame before
    static bool pressedLatch_, releasedLatch_;  // a tap shorter than a frame still counts
    static bool framePressed_, frameReleased_;
    static bool keyPressedLatch_[static_cast<int>(Key::Count)];
    static bool frameKeyPressed_[static_cast<int>(Key::Count)];
    static int keyDowns_[static_cast<int>(Key::Count)];  // physical keys down per game key
    static bool keyReleasedLatch_[static_cast<int>(Key::Count)];
    static bool frameKeyReleased_[static_cast<int>(Key::Count)];
    static bool focusLostLatch_, frameFocusLost_;
    static Vec2 wheelLatch_, frameWheel_;
    static bool quit_;
    static PointerCapture capture_;
    static KeyCapture keyCapture_;
    static PointerCounts counts_;
};

}  // namespace bw
