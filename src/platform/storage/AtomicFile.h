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
    // Replaces `path` with `bytes`. False (and the old file untouched) when any step fails.
    static bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

    // The whole content of `path`, or none when it is missing or cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    // Renames an unusable file out of the way as "<name>.<tag>-<YYYYMMDD-HHMMSS>" (with a
    // counter when that name is taken) and returns the new path; empty when it could not move.
    static std::filesystem::path SetAside(const std::filesystem::path& path,
                                          std::string_view tag = "bad");
};

}  // namespace bw
