/*
 * Replaces files whole: the bytes go to a temporary beside the target, are flushed, and are then
 * renamed over it, so a reader finds the old content or the new, not a mixture. Links are followed
 * first, so the file behind a link is replaced and the link stays. Reading tells an absent file
 * from an unreadable one, and a bad file can be renamed aside under a time stamp. Temporaries left
 * by an interrupted run are recognised by name and removed.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/storage/PageStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace bw {

namespace {

// Larger than anything the game writes by orders of magnitude; reading more would only be a
// way to run out of memory on a stray file.
constexpr off_t kMaxFileBytes = 64 * 1024 * 1024;

// One write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at the
// fifth byte with 6 left. A call interrupted by a signal has taken none and is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The rename itself is only durable once the folder's entry list reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    // A page's folder is in memory until copied out to the browser's store.
    PageStore::Changed();
    // An empty folder comes from a bare file name and means the current directory. Failures here
    // are ignored, as the rename or removal has already happened.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Accepts the names TemporaryFor makes: "save.json.tmp-412" passes, while ".tmp-412", "save.tmp-"
// and "save.tmp-4a" do not.
bool IsTemporaryName(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return false;
    const size_t digits = at + 5;
    if (digits == name.size()) return false;
    for (size_t i = digits; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    // A loop of links ends here rather than spinning; the write then fails on the link.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(at, ec)) return at;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        // A relative target counts from the link's own folder: /a/save pointing to ../b/save
        // becomes /a/../b/save.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at;
}

// Stays in the file's own folder because rename cannot cross file systems. The process id keeps
// two running games from writing into one temporary.
std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    return temp;
}

bool AtomicFile::WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = FollowLinks(path);
    std::error_code ec;
    const std::filesystem::path folder = target.parent_path();
    // An error here is not checked, since opening the temporary fails anyway if the folder is
    // absent.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    const std::filesystem::path temp = TemporaryFor(target);
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = true;
    if (replacing) {
        // The player may have made the file private, or shared it; a rewrite keeps that.
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        // A file created by root belongs to root, so without this a run as root could lock the
        // player out of their own file.
        if (ok && ::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0))
            ok = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    }
    // The flush must come before the rename, or a power cut could leave the new name on a file
    // whose bytes never reached the disk.
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Close stands first in the test so that the descriptor is released even when an earlier step
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

AtomicFile::ReadResult AtomicFile::ReadWhole(const std::filesystem::path& path) {
    ReadResult result;
    auto unreadable = [&](std::string reason) {
        result.status = ReadResult::Status::Unreadable;
        result.reason = std::move(reason);
        return result;
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A dangling link is a file not written yet; anything else stands in the way.
        if (errno == ENOENT) return result;
        return unreadable(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) return unreadable("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return unreadable("it is not a plain file");
    if (info.st_size > kMaxFileBytes) return unreadable("it is too large to be ours");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(std::strerror(errno));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[16384];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return unreadable(std::strerror(error));
        }
        bytes.append(chunk, static_cast<size_t>(n));
        // Checked again while reading, as the file may have grown since stat gave its size.
        if (static_cast<off_t>(bytes.size()) > kMaxFileBytes) {
            ::close(fd);
            return unreadable("it is too large to be ours");
        }
    }
    ::close(fd);
    result.status = ReadResult::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<std::string> AtomicFile::ReadFile(const std::filesystem::path& path) {
    ReadResult read = ReadWhole(path);
    if (read.status != ReadResult::Status::Ok) return std::nullopt;
    return std::move(read.bytes);
}

std::filesystem::path AtomicFile::SetAside(const std::filesystem::path& path,
                                           std::string_view tag) {
    const std::filesystem::path source = FollowLinks(path);
    std::filesystem::path base = source;
    base += "." + std::string(tag) + "-" + Timestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    // Two bad files within one second must not overwrite each other's evidence.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(source, target, ec);
    // An empty path tells the caller that nothing was moved.
    if (ec) return {};
    SyncFolder(source.parent_path());
    return target;
}

// Matches temporaries of any process id, running or not, so call it only while no write is under
// way in the folder. A folder that cannot be opened counts as 0 removed.
int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::filesystem::path& entry = it->path();
        if (!IsTemporaryName(entry.filename().string())) continue;
        std::error_code kind;
        // The status is that of the entry itself, so a link with a temporary's name is left alone.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(entry, kind)))
            continue;
        if (std::filesystem::remove(entry, kind)) ++removed;
    }
    if (removed > 0) SyncFolder(folder);
    return removed;
}

}  // namespace bw
