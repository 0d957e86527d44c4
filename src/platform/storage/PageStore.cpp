#include "platform/storage/PageStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace bw {

void SyncQueue::Request() {
    if (running_) {
        waiting_ = true;
        return;
    }
    running_ = true;
    start_();
}

void SyncQueue::Finished() {
    running_ = false;
    if (!waiting_) return;
    // The writes made during the copy that just ended may have missed it.
    waiting_ = false;
    running_ = true;
    start_();
}

#ifdef __EMSCRIPTEN__
namespace {
SyncQueue& PageQueue() {
    // The page's script (its pre-run part) copies the folder out and calls back when done.
    static SyncQueue queue([] {
        EM_ASM({
            if (typeof Module.bwSyncOut == 'function')
                Module.bwSyncOut(function() { Module._bw_store_synced(); });
            else
                Module._bw_store_synced();
        });
    });
    return queue;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bw_store_synced() {
    PageQueue().Finished();
}

void PageStore::Changed() {
    PageQueue().Request();
}
#else
void PageStore::Changed() {}
#endif

}  // namespace bw
