// Keyboard and controller focus over the UI, so every screen plays without a pointer. The
// arrows (a controller's d-pad or stick) move the focus to the nearest control in that
// direction; Enter (A) presses the focused control while its ring shows.
//
// Only controls a press could reach now take the focus: a control is reachable when a press at
// its centre would land on it, so an open panel, whose backdrop takes the hits, shields every
// control below it, and the focus and Enter stay on the topmost panel. When the focused control
// stops being reachable (a panel opened or closed, a screen changed) the focus moves to the
// topmost panel's default control. The ring shows from the first arrow press and hides once the
// pointer is used again; the focused control shows its highlighted tint meanwhile.
#pragma once

namespace bw {

class Component;
class Renderer;
class Selectable;

enum class NavigationMove { Up, Down, Left, Right };

class Navigation {
  public:
    // The ring draws above every screen canvas, below the advert banner and the transition.
    static constexpr int kRingOverlayOrder = 499;
    // How far the ring sits outside the control's rectangle, in UI units.
    static constexpr float kRingPadding = 14.0f;

    // Live, interactable, and the first control a press at its centre would reach.
    static bool Reachable(const Selectable& control);
    // The control holding the focus, or null.
    static Selectable* focused();
    // Whether the ring shows: the focus is on a reachable control and the keys have it.
    static bool RingShown();
    static bool RingShownOn(const Selectable* control);
    // Puts the focus on `control` (null clears it) and shows the ring.
    static void Focus(Selectable* control);
    // Moves the focus one step; false when no reachable control lies that way.
    static bool Move(NavigationMove move);
    // Whether this frame's Enter press belongs to the focus (the ring shows): the screens'
    // main-button keys leave it alone then. The same answer all frame, whoever asks first.
    static bool EnterTakenByFocus();

    // A screen that steers its own content with the arrows (a carousel) takes them: while
    // `owner` is active and enabled the focus neither moves nor shows. With `leftRightOnly` the
    // screen keeps Left and Right, and Up and Down still move the focus (and Enter presses it)
    // among its buttons. The last caller wins.
    static void LeaveArrowsTo(const Component* owner, bool leftRightOnly = false);

    // One frame of keys and pointer: called by the current EventSystem's Update.
    static void Update();
    // The ring's draw pass (registered once the first frame runs).
    static void DrawRing(Renderer& renderer);
};

}  // namespace bw
