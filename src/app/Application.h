// Runs the game: window (or offscreen surface), scenes, the frame loop at 60 frames per
// second, and at exit the screenshot and the run report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/Options.h"

namespace bw {

class Application {
  public:
    explicit Application(Options options) : options_(std::move(options)) {}
    // Plays the run and calls `done` once with the process exit code when it ends. The
    // desktop returns after that; in a page Run hands the frames to the browser and does not
    // return, so the application must outlive it.
    void Run(std::function<void(int code)> done);
#ifndef __EMSCRIPTEN__
    // The desktop's form: returns the exit code.
    int Run();
#endif
    // The report line for the run so far.
    std::string ReportJson(int64_t frames) const;
    // Whether a scene has this build index; if not, *error lists those that do.
    static bool HasScene(int buildIndex, std::string* error);

    // Runs before each frame reads the window's events: a test plays the player here, pushing
    // the events the player's keys and clicks would make.
    std::function<void(int64_t frame)> beforeEvents;

  private:
    struct RunState;
    // One frame of the loop; false once the run is to end.
    bool Frame(RunState& run);
    // After the last frame: the screenshot, the report, and the run's things let go.
    void Finish(RunState& run);

    Options options_;
    int walletStart_ = 0;  // the balance at launch
};

}  // namespace bw
