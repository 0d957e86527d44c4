/*
 * Takes the player's data folder for this process and keeps it locked. Open picks the folder,
 * creates it, locks a file inside it, and only then publishes the path through Paths and clears
 * leftover temporaries; a failure on the way returns early with a status and a message. The locked
 * descriptor sits in LockFd, which Open fills and Release closes, and HolderOf reads the process
 * id that the lock's owner wrote into the file.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/AtomicFile.h"

namespace bw {

namespace {

int& LockFd() {
    static int fd = -1;
    return fd;
}

// The holder writes its process id into the lock file; a refused copy names it.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    // Nine digits at most keep std::stoi in range: 999999999 is still below the largest int,
    // 2147483647.
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        return {};
    // The file outlives its writer: name the holder only while that process exists.
    if (::kill(static_cast<pid_t>(std::stoi(pid)), 0) != 0 && errno != EPERM) return {};
    // EPERM from the probe means the process exists but belongs to another user, so it still
    // counts as the holder.
    return pid;
}

}  // namespace

int DataFolder::Opened::ExitCode() const {
    switch (status) {
        case Status::Ready:
            return 0;
        case Status::InUse:
            return 75;
        case Status::NoFolder:
        case Status::CannotCreate:
            break;
    }
    return 1;
}

DataFolder::Opened DataFolder::Open(const std::filesystem::path& explicitDir) {
    Opened out;
    if (explicitDir.empty()) {
        std::string why;
        out.folder = Paths::DefaultDataDir(&why);
        if (out.folder.empty()) {
            out.status = Status::NoFolder;
            out.message =
                "no data folder: set HOME or XDG_DATA_HOME to an absolute folder, or pass "
                "--data-dir DIR";
            return out;
        }
    } else {
        out.folder = explicitDir;
    }

    std::error_code ec;
    std::filesystem::create_directories(out.folder, ec);
    if (ec || !std::filesystem::is_directory(out.folder, ec)) {
        out.status = Status::CannotCreate;
        out.message = "cannot use the data folder " + out.folder.string() + ": " +
                      (ec ? ec.message() : std::string("it is not a folder"));
        return out;
    }

    // An flock lock belongs to the open file description, so a second Open of the same folder in
    // this process would be refused by its own earlier lock.
    Release();
    const std::filesystem::path lockPath = out.folder / std::string(kLockName);
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, and the lock
    // with it.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        out.status = Status::CannotCreate;
        out.message =
            "cannot use the data folder " + out.folder.string() + ": " + std::strerror(errno);
        return out;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls that follow can change errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            ::close(fd);
            out.status = Status::InUse;
            out.message = "the data folder " + out.folder.string() +
                          " is in use by another copy of the game" +
                          (holder.empty() ? std::string() : " (process " + holder + ")") +
                          "; close it, or pass another --data-dir";
            return out;
        }
        // A file system without locks: go on unguarded rather than refuse to start.
        Log::Warning("Data folder: cannot lock " + lockPath.string() + " (" + std::strerror(error) +
                     "); another copy of the game would not be noticed");
    } else {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Emptied first, so a shorter id leaves no old digits behind: "99" written over "12345"
        // would read as "99", a line break and "45", which HolderOf rejects.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    // The descriptor stays open because closing it drops the lock.
    LockFd() = fd;
    Paths::SetDataDir(out.folder);

    // With the lock held no other process writes here: every temporary is a leftover.
    const int removed = AtomicFile::RemoveStaleTemporaries(out.folder);
    if (removed > 0)
        Log::Info("Data folder: removed " + std::to_string(removed) +
                  " temporary file(s) left by an interrupted write");
    return out;
}

void DataFolder::Release() {
    int& fd = LockFd();
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
}

}  // namespace bw
