// The game's frame loop, run the way the platform allows. The desktop calls the frame
// function until it says stop, then the finish function, and returns. A browser page must
// hand control back to the browser between frames: there the frames run from the browser's
// animation callback, Run never returns to its caller (the caller's stack is kept, so the
// functions may hold references to its locals), and finish runs once the last frame is done.
#pragma once

#include <functional>

namespace bw {

class MainLoop {
  public:
    // Returns false once the loop is to end; that frame is the last.
    using FrameFn = std::function<bool()>;
    using FinishFn = std::function<void()>;

    static void Run(FrameFn frame, FinishFn finish);
};

}  // namespace bw
