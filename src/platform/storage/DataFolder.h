// The player's data folder as the application takes it at start-up: chosen (the explicit
// folder, else the default), created, locked for the life of the process so that a second
// copy of the game cannot write the same files, and cleared of temporaries that a killed
// write left behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

class DataFolder {
  public:
    static constexpr std::string_view kLockName = "brindlewick.lock";

    enum class Status { Ready, NoFolder, CannotCreate, InUse };
    struct Opened {
        Status status = Status::Ready;
        std::filesystem::path folder;
        std::string message;  // for the player, when not Ready
        bool ok() const { return status == Status::Ready; }
        // The process's exit code for a failure: 75 (try again later) for a folder in use,
        // 1 for an environment that gives no usable folder.
        int ExitCode() const;
    };

    // `explicitDir` empty means the default folder. On success Paths::DataDir() answers the
    // folder and the lock is held until Release or exit.
    static Opened Open(const std::filesystem::path& explicitDir);
    // Drops the lock (tests; a process simply exits).
    static void Release();
};

}  // namespace bw
