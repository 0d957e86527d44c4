// The window's opening size: portrait, at the viewport's aspect, as large as the desktop's free
// area allows once the window manager's frame is counted; or the size the player left it at,
// held inside that area.
#pragma once

namespace bw {

struct WindowSize {
    int w = 0;
    int h = 0;
    bool operator==(const WindowSize&) const = default;
};

// Room kept for the title bar and borders the window manager adds around the client area.
constexpr int kWindowFrameWidth = 16;
constexpr int kWindowFrameHeight = 64;
// Below this the game's texts stop being legible.
constexpr WindowSize kMinWindow{180, 320};

// `usable` is the display's usable area in screen points (w or h 0: unknown); `remembered`
// the last run's window size (0: none); `viewport` the logical size whose aspect a new window
// takes. A remembered size is kept as is where it fits and clamped where it does not; without
// one the window is the largest of the viewport's aspect that fits.
WindowSize FitWindow(WindowSize usable, WindowSize remembered, WindowSize viewport);

}  // namespace bw
