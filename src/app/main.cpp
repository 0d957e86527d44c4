#include <cstdio>
#include <string>
#include <vector>

#include "BuildRevision.h"
#include "app/Application.h"
#include "app/Options.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>

#include "app/WebQuery.h"
#endif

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

// The end of the program with this exit code. A page's runtime outlives main, so there the
// code is handed to the page (Module.onExit) by a forced exit, which does not return.
int Exit(int code) {
    code = Flushed(code);
    std::fflush(stderr);
#ifdef __EMSCRIPTEN__
    emscripten_force_exit(code);
#endif
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
#ifdef __EMSCRIPTEN__
    // The page's file system is in memory; a screenshot named without a folder goes to /tmp,
    // where the page reads it back.
    if (::chdir("/tmp") != 0) std::fprintf(stderr, "brindlewick: no /tmp in the page\n");
    // The address's query is the page's command line.
    const char* search =
        emscripten_run_script_string("typeof location == 'object' ? location.search : ''");
    const auto fromQuery = bw::QueryArguments(search ? search : "", &error);
    if (!fromQuery) {
        std::fprintf(stderr, "brindlewick: %s\n\n%s", error.c_str(), bw::UsageText().c_str());
        return Exit(64);
    }
    args.insert(args.end(), fromQuery->begin(), fromQuery->end());
#endif
    auto options = bw::ParseOptions(args, &error);
    if (options && options->scene && !bw::Application::HasScene(*options->scene, &error))
        options.reset();
    if (!options) {
        std::fprintf(stderr, "brindlewick: %s\n\n%s", error.c_str(), bw::UsageText().c_str());
        return Exit(64);
    }
    if (options->help) {
        std::printf("%s", bw::UsageText().c_str());
        return Exit(0);
    }
    if (options->version) {
        // The git revision too when built from a checkout: two builds of one version differ.
        if (*BW_REVISION)
            std::printf("brindlewick %s (%s)\n", BW_VERSION, BW_REVISION);
        else
            std::printf("brindlewick %s\n", BW_VERSION);
        return Exit(0);
    }
#ifdef __EMSCRIPTEN__
    // The frames run after main has gone: the application lives as long as the page.
    static bw::Application* app = new bw::Application(*options);
    app->Run([](int code) { Exit(code); });
    return 0;
#else
    return Flushed(bw::Application(*options).Run());
#endif
}
