// A picture written to a PNG file from the game's sprites and one-line texts, drawn in order
// over a transparent canvas: what a share card is made of. It needs no window or frame, so it
// works the same in a window, headless and in tests.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace bw {

struct PictureLayer {
    std::string_view sprite;  // a catalogue sprite, drawn to fill `rect`; empty: a text layer
    std::string_view text;    // one line, centred in `rect`, at `fontSize` pixels
    Rect rect;                // pixels, top-left corner, y down
    Color tint = Color::White();
    float fontSize = 0.0f;
    bool bold = false;
};

class PictureFile {
  public:
    // Writes the picture through a temporary beside `file` renamed over it. Answers an empty
    // string when the file is there, else why it is not (nothing is left behind).
    static std::string Write(const std::filesystem::path& file, int width, int height,
                             std::span<const PictureLayer> layers);
};

}  // namespace bw
