// The game's frame loop, run the way the platform allows. The desktop calls the frame
// function until it says stop, then the finish function, and returns. A browser page must
// hand control back to the browser between frames: there the frames run from the browser's
// animation callback, Run never returns to its caller, and finish runs once the last frame is
// done. The stack that called Run is unwound by then, so the functions hold what they need by
// value (or on the heap), never by reference to the caller's locals.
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
