// Named sorting layers. Drawables and canvases keep the layer as a number; lessons and authored
// data name it. The lesson backdrop sits on "TutorialBackdrop", just below "Tutorial", so what a
// lesson raises onto "Tutorial" draws (and, for canvases, takes pointer hits) above it.
#pragma once

#include <optional>
#include <string_view>

namespace bw {

class SortingLayer {
  public:
    static constexpr int kBackground = -10;
    static constexpr int kDefault = 0;
    static constexpr int kPlayer = 2;  // the avatar's sprite
    static constexpr int kTutorialBackdrop = 40;
    static constexpr int kTutorial = 50;

    // The layer's value, or nothing for a name no layer has.
    static std::optional<int> NameToValue(std::string_view name);
    // The name of a layer value; empty for a value between named layers.
    static std::string_view ValueToName(int value);
};

}  // namespace bw
