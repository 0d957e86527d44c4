// What the benchmarks share: a scratch data folder of their own (the player's data is never
// read or written), and the application's set-up of a headless game.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "characters/StateGame.h"
#include "platform/core/Paths.h"
#include "platform/storage/Prefs.h"

namespace bw::bench {

// A fresh folder under the temporary directory, made the data folder for the life of the
// object and removed afterwards.
class ScratchData {
  public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-bench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        dir_ = made ? made : pattern;
        Paths::SetDataDir(dir_);
        Prefs::Reload();
        StateGame::ForgetForTests();
    }
    ~ScratchData() {
        StateGame::ForgetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace bw::bench
