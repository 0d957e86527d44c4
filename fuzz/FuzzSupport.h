// Shared by the fuzz targets: a scratch folder on a memory file system where one exists (the
// loaders read real files, and their writes and renames must stay cheap), a silent log, and
// the crash a target raises when a loader ends in neither a clean accept nor a clean error.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace bw::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Created once per process, emptied by Clear between inputs.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("bw-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(made, ec);
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return made;
    }();
    return dir;
}

inline void Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

inline void Plant(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Warnings are the loaders' normal answer to bad input; printing them would only slow the run.
inline void Quiet() {
    Log::SetSink([](LogLevel, std::string_view) {});
}

enum class Folder { kOwn, kScratchIsDataDir };

// Once per process, on the first input: a silent log and, for loaders that read the data
// folder, the scratch folder standing in for it.
inline void Start(Folder folder = Folder::kOwn) {
    static const bool ready = [folder] {
        Quiet();
        if (folder == Folder::kScratchIsDataDir) Paths::SetDataDir(Scratch());
        return true;
    }();
    (void)ready;
}

// A broken promise of the loader (not merely bad input): report and stop like any crash.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace bw::fuzz
