#include "platform/core/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace bw {

#ifdef __EMSCRIPTEN__
namespace {
// Lives as long as the page: the browser calls back into it after Run has unwound.
struct PageLoop {
    MainLoop::FrameFn frame;
    MainLoop::FinishFn finish;
};
PageLoop g_page;

void PageFrame(void*) {
    if (g_page.frame()) return;
    emscripten_cancel_main_loop();
    if (g_page.finish) g_page.finish();
}
}  // namespace

void MainLoop::Run(FrameFn frame, FinishFn finish) {
    g_page = {std::move(frame), std::move(finish)};
    // Zero frames per second follows the browser's animation frames; the last argument stops
    // the caller here, as an endless loop would (by unwinding it).
    emscripten_set_main_loop_arg(PageFrame, nullptr, 0, 1);
}
#else
void MainLoop::Run(FrameFn frame, FinishFn finish) {
    while (frame()) {
    }
    if (finish) finish();
}
#endif

}  // namespace bw
