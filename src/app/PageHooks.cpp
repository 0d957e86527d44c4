#include "app/PageHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

namespace bw::page {

#ifdef __EMSCRIPTEN__
// A hook that throws must not take the game down with it: the page only lost its copy.
void Report(const std::string& json) {
    EM_ASM(
        {
            if (typeof Module.bwReport == 'function') try {
                    Module.bwReport(UTF8ToString($0));
                } catch (e) {
                    err('bwReport: ' + e);
                }
        },
        json.c_str());
}

void Screenshot(const std::string& path) {
    EM_ASM(
        {
            if (typeof Module.bwScreenshot == 'function') try {
                    Module.bwScreenshot(UTF8ToString($0));
                } catch (e) {
                    err('bwScreenshot: ' + e);
                }
        },
        path.c_str());
}

void Warn(const std::string& text) {
    EM_ASM(
        {
            if (typeof Module.bwWarn == 'function') try {
                    Module.bwWarn(UTF8ToString($0));
                } catch (e) {
                    err('bwWarn: ' + e);
                }
        },
        text.c_str());
}
#else
void Report(const std::string&) {}
void Screenshot(const std::string&) {}
void Warn(const std::string&) {}
#endif

}  // namespace bw::page
