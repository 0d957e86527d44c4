/*
 * Holds the list of screen names and hands a pending request to the screen that it names.
 */
#include "shell/ScreenRequest.h"

#include <algorithm>
#include <array>

namespace bw {

namespace {
constexpr std::array<std::string_view, 8> kScreens = {"start", "settings", "achievements", "wheel",
                                                      "combo", "select",   "tower",        "share"};
}  // namespace

std::span<const std::string_view> ScreenRequest::Known() {
    return kScreens;
}

bool ScreenRequest::IsKnown(std::string_view name) {
    return std::find(kScreens.begin(), kScreens.end(), name) != kScreens.end();
}

bool ScreenRequest::Take(std::string_view name) {
    // A name that does not match leaves the request in place, so its real owner can still take it
    // later.
    if (requested_ != name) return false;
    requested_.clear();
    return true;
}

}  // namespace bw
