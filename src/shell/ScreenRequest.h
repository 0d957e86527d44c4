// The screen of the start scene that the command line asked to open first (`--screen NAME`).
// A screen's owner takes the request when it starts; the request is then gone, so a later
// visit to the start scene opens as usual.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace bw {

class ScreenRequest {
  public:
    // The screens that can be asked for by name.
    static std::span<const std::string_view> Known();
    static bool IsKnown(std::string_view name);

    static void Request(std::string_view name) { requested_ = std::string(name); }
    // True once, for the owner of the requested screen.
    static bool Take(std::string_view name);
    static void Clear() { requested_.clear(); }

  private:
    static inline std::string requested_;
};

}  // namespace bw
