#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = bw::ParseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "brindlewick: %s\n\n%s", error.c_str(), bw::UsageText().c_str());
        return 64;
    }
    if (options->help) {
        std::printf("%s", bw::UsageText().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("brindlewick %s\n", BW_VERSION);
        return 0;
    }
    return bw::Application(*options).Run();
}
