#include <cstdio>
#include <string>
#include <vector>

#include "BuildRevision.h"
#include "app/Application.h"
#include "app/Options.h"

namespace {
// What went to stdout must have arrived: a full disk or a closed pipe is an error, not a
// success with the output lost.
int Flushed(int code) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "brindlewick: cannot write to the standard output\n");
        return code == 0 ? 1 : code;
    }
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = bw::ParseOptions(args, &error);
    if (options && options->scene && !bw::Application::HasScene(*options->scene, &error))
        options.reset();
    if (!options) {
        std::fprintf(stderr, "brindlewick: %s\n\n%s", error.c_str(), bw::UsageText().c_str());
        return 64;
    }
    if (options->help) {
        std::printf("%s", bw::UsageText().c_str());
        return Flushed(0);
    }
    if (options->version) {
        // The git revision too when built from a checkout: two builds of one version differ.
        if (*BW_REVISION)
            std::printf("brindlewick %s (%s)\n", BW_VERSION, BW_REVISION);
        else
            std::printf("brindlewick %s\n", BW_VERSION);
        return Flushed(0);
    }
    return Flushed(bw::Application(*options).Run());
}
