// Runs the real game program as a player's shell would, for tests of what it prints and the
// exit code it leaves.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TestFiles.h"

namespace bw::test {

struct GameRun {
    int code = -1;  // the exit code, or 128 + the signal that ended it
    std::string out;
    std::string err;
    std::string both() const { return out + err; }
};

// `env` goes before the program ("NAME=value", "-u NAME", "-C DIR"), `redirect` after its
// arguments ("> /dev/full"; empty keeps stdout for the result).
inline GameRun RunProgram(const std::string& program, const std::string& env,
                          const std::string& args, const std::string& redirect = "") {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("bw-game-stderr-" + std::to_string(::getpid()));
    const std::string command = "env " + env + " '" + program + "' " + args + " " + redirect +
                                " 2>'" + errFile.string() + "'";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.code = 128 + WTERMSIG(status);
    run.err = ReadText(errFile);
    std::filesystem::remove(errFile);
    return run;
}

// The game program of this build.
inline GameRun RunGame(const std::string& env, const std::string& args,
                       const std::string& redirect = "") {
    return RunProgram(BW_GAME_BINARY, env, args, redirect);
}

}  // namespace bw::test
