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
    // Returns the process exit code.
    int Run();
    // The report line for the run so far.
    std::string ReportJson(int64_t frames) const;
    // Whether a scene has this build index; if not, *error lists those that do.
    static bool HasScene(int buildIndex, std::string* error);

    // Runs before each frame reads the window's events: a test plays the player here, pushing
    // the events the player's keys and clicks would make.
    std::function<void(int64_t frame)> beforeEvents;

  private:
    Options options_;
    int walletStart_ = 0;  // the balance at launch
};

}  // namespace bw
