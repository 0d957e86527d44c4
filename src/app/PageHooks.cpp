#include "app/PageHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

namespace bw::page {

#ifdef __EMSCRIPTEN__
namespace {

// Calls Module[hook](text) when the page defined it. A hook that throws must not take the game
// down with it: the page only lost its copy.
void Call(const char* hook, const std::string& text) {
    EM_ASM(
        {
            var name = UTF8ToString($0);
            if (typeof Module[name] == 'function') try {
                    Module[name](UTF8ToString($1));
                } catch (e) {
                    err(name + ': ' + e);
                }
        },
        hook, text.c_str());
}

}  // namespace

void Report(const std::string& json) {
    Call("bwReport", json);
}
void Screenshot(const std::string& path) {
    Call("bwScreenshot", path);
}
void Warn(const std::string& text) {
    Call("bwWarn", text);
}
#else
void Report(const std::string&) {}
void Screenshot(const std::string&) {}
void Warn(const std::string&) {}
#endif

}  // namespace bw::page
