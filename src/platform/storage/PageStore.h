// A browser page keeps the data folder in memory and copies it out to the browser's own store
// (IndexedDB) after each write. A copy takes a while and two must not run at once, so writes
// made during one are gathered into a single copy after it: the last write always reaches the
// store, however many come in a burst.
#pragma once

#include <functional>

namespace bw {

class SyncQueue {
  public:
    // Begins one copy; whoever runs it calls Finished when it is over, at once or later.
    using StartFn = std::function<void()>;
    explicit SyncQueue(StartFn start) : start_(std::move(start)) {}

    // A file changed: a copy starts now, or after the running one if there is one.
    void Request();
    // The running copy is over (done or failed; a failure is the page's to show).
    void Finished();

    bool running() const { return running_; }
    bool waiting() const { return waiting_; }

  private:
    StartFn start_;
    bool running_ = false;
    bool waiting_ = false;
};

class PageStore {
  public:
    // Called after every completed write or move in the data folder. In a page it queues a
    // copy to the browser's store; elsewhere the file is already on disk and it does nothing.
    static void Changed();
};

}  // namespace bw
