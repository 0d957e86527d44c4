// Whole-file reads and crash-safe whole-file writes for the player's data folder. A write goes
// to a temporary file beside the target, is flushed to disk and renamed over it, so a crash
// leaves either the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

class AtomicFile {
  public:
    // What a read found. Unreadable is a file that is there but could not be read (no
    // permission, a folder in its place, an I/O error): it is not the player's data gone bad,
    // so callers leave it where it is.
    struct ReadResult {
        enum class Status { Ok, Missing, Unreadable };
        Status status = Status::Missing;
        std::string bytes;   // the content when Ok
        std::string reason;  // why, when Unreadable
    };

    // Replaces `path` with `bytes`. False (and the old file untouched) when any step fails.
    // A symbolic link is followed and its target replaced in the target's own folder; an
    // existing file keeps its permission bits (and, for root, its owner).
    static bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

    static ReadResult ReadWhole(const std::filesystem::path& path);
    // The whole content of `path`, or none when it is missing or cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    // Renames an unusable file out of the way as "<name>.<tag>-<YYYYMMDD-HHMMSS>" (with a
    // counter when that name is taken) and returns the new path; empty when it could not move.
    // Through a symbolic link it is the target that moves, so the link stays for the next write.
    static std::filesystem::path SetAside(const std::filesystem::path& path,
                                          std::string_view tag = "bad");

    // The temporary name a write of `path` uses in this process: "<name>.tmp-<pid>".
    static std::filesystem::path TemporaryFor(const std::filesystem::path& path);
    // Deletes the temporaries of earlier writes ("<name>.tmp-<digits>", plain files only)
    // directly inside `folder`. Only safe while no other process writes there (the data
    // folder's lock). Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // `path` with its symbolic links followed (relative ones against the link's folder); the
    // path itself when it is no link, the last name reached for a dangling one.
    static std::filesystem::path FollowLinks(const std::filesystem::path& path);
};

}  // namespace bw
