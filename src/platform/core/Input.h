// The player's finger and the keys the game listens to. Backends feed raw events in; the
// frame loop latches them once per frame so every reader in a frame sees the same state.
#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace bw {

enum class Key { Escape, Left, Right, Up, Down, Space, Enter, Count };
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
    // Desktop steering: -1 while Left (or A) is held, +1 for Right (or D), 0 for both or none.
    // The avatar reads it only while no finger is down, so a drag always wins.
    static float HorizontalAxis();
    static bool KeyPressed(Key key);
    static bool KeyReleased(Key key);
    // Steering in any form: the finger down, or Left or Right (A, D) held. The slow motion
    // counts a held steering key as a finger down.
    static bool SteeringHeld();
    // The finger lifted or a steering key let go during this frame.
    static bool SteeringReleased();
    // The window went out of sight or out of focus during this frame (or while no frame ran).
    static bool FocusLost();
    // Wheel notches turned during this frame (none while a pointer capture is set).
    static Vec2 WheelDelta();
    static bool QuitRequested();

  private:
    struct State {
        bool held = false;
        Vec2 position;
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
};

}  // namespace bw
