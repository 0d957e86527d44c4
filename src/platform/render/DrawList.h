// One frame's drawing as the renderer received it: the clear colour and every sprite, text and
// clip call in order, with the text copied. Everything that decides the frame's pixels, apart
// from the art files and the canvas size, is in here, so two equal lists draw the same picture
// and the second need not be drawn. Storage is reused from frame to frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

namespace bw {

class DrawList {
  public:
    enum class Kind : uint8_t { Sprite, Text, Clip, NoClip };
    struct Command {
        Kind kind = Kind::Sprite;
        SpriteDraw sprite;  // Sprite
        Rect clip;          // Clip
        // Text: its bytes in the list's text store, and how it is drawn.
        uint32_t textBegin = 0;
        uint32_t textLength = 0;
        Vec2 topLeft;
        float pixelSize = 0.0f;
        Color color;
        bool bold = false;
    };

    void Begin(Color clear);
    void AddSprite(const SpriteDraw& draw);
    void AddText(std::string_view utf8, Vec2 topLeft, float pixelSize, Color color, bool bold);
    void AddClip(const Rect& rect);
    void AddNoClip();

    Color clear() const { return clear_; }
    const std::vector<Command>& commands() const { return commands_; }
    std::string_view Text(const Command& c) const {
        return std::string_view(text_).substr(c.textBegin, c.textLength);
    }

    // Same clear colour and the same calls with the same arguments, in the same order.
    bool SamePicture(const DrawList& other) const;

  private:
    Color clear_;
    std::vector<Command> commands_;
    std::string text_;
};

}  // namespace bw
