// A UTF-8 label laid out in its rectangle: font size in canvas units, colour, bold, alignment,
// word wrapping to the rectangle's width, line spacing, and rich text:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   colours a span (alpha multiplies the
//                                                       label's own alpha); spans nest
//   <b> ... </b>                                        bold span
//   <sprite=N>                                          inline picture N of the sprite sheet,
//                                                       one line height wide and high
// Anything else between < and > is drawn as written.
//
// Layout runs when the text, a layout setting or (while wrapping) the rectangle's width changes,
// and is cached: drawing a label that did not change measures nothing and allocates nothing.
// Fonts are hinted, so small text is not exactly a scaled copy of large text: the runs of a
// line (colour spans, sprites) are measured once more at the size they are drawn at, when
// that size changes, so they butt together exactly on screen.
// The measured values (preferredWidth, preferredHeight, textBounds) are current as soon as the
// text is set. Widths come from the renderer's MeasureText (taken at kMeasureSize and scaled),
// or, without a renderer, from the null renderer's fixed metrics: 0.5 em per character and
// 1.2 em per line. The block of n lines is lineHeight × (1 + (n − 1) × lineSpacing) high.
//
// Text always reads left to right: on a mirrored object the lines keep their place but are not
// mirrored (a mirrored speech bubble keeps readable text).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"

namespace bw {

// The pictures <sprite=N> may name: N indexes `names` (sprite catalogue names).
struct TextSpriteSheet {
    std::vector<std::string> names;
};

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

class Text : public Graphic {
  public:
    static constexpr float kMeasureSize = 64.0f;

    Text();  // labels do not take pointer hits unless raycastTarget is set
    explicit Text(std::string_view text, float fontSize = 40.0f);

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    HorizontalAlignment horizontalAlignment() const { return hAlign_; }
    VerticalAlignment verticalAlignment() const { return vAlign_; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    // The sheet for <sprite=N>; without one, the default sheet.
    const std::shared_ptr<const TextSpriteSheet>& spriteSheet() const { return sheet_; }
    void SetSpriteSheet(std::shared_ptr<const TextSpriteSheet> sheet);
    static void SetDefaultSpriteSheet(std::shared_ptr<const TextSpriteSheet> sheet);
    static const std::shared_ptr<const TextSpriteSheet>& DefaultSpriteSheet();

    // Width of the widest line without wrapping, in canvas units.
    float preferredWidth() const;
    // Height of the text wrapped to the current rectangle width.
    float preferredHeight() const;
    // The laid-out text in local coordinates (y up), placed by the alignment.
    Rect textBounds() const;
    int lineCount() const;
    float lineHeight() const;
    // The text without tags (sprites left out), as laid out.
    std::string_view plainText() const;

    // Lays out now (setting the text already does; this also picks up a new width).
    void ForceLayout();
    // How many times the layout ran: it must not grow while nothing changes.
    int64_t layoutCount() const { return layouts_; }

    void DrawUi(Renderer& renderer, const UiNodeState& state) override;

  private:
    enum class TokenKind : uint8_t { Text, Sprite, Space, Newline };
    struct Token {
        TokenKind kind = TokenKind::Text;
        uint32_t begin = 0;  // bytes in plain_
        uint32_t length = 0;
        int sprite = -1;
        Color color;
        bool colored = false;
        bool bold = false;
    };
    struct Run {
        uint32_t begin = 0;  // bytes in drawn_
        uint32_t length = 0;
        float x = 0.0f;  // from the line's start
        float width = 0.0f;
        Color color;
        bool colored = false;
        bool bold = false;
        int sprite = -1;  // sheet index, or -1 for text
        int catalogIndex = -1;
        float drawX = 0.0f;  // x and width as measured at the size drawn
        float drawWidth = 0.0f;
    };
    struct Line {
        float width = 0.0f;
        uint32_t firstRun = 0;
        uint32_t runCount = 0;
        float drawWidth = 0.0f;
    };

    void Invalidate();
    void Parse() const;
    void EnsureLayout() const;
    void EnsureLayoutForWidth(float width) const;
    void Layout(float maxWidth) const;
    float MeasureWidth(std::string_view s, bool bold) const;
    float BlockHeight() const;
    float LineX(const Rect& r, float width) const;
    float BlockTop(const Rect& r) const;
    void ResolveSprites(Renderer& renderer) const;
    void FitRuns(Renderer& renderer, float pixelSize, float unitsToPixels) const;

    std::string text_;
    float fontSize_ = 40.0f;
    bool bold_ = false;
    HorizontalAlignment hAlign_ = HorizontalAlignment::Left;
    VerticalAlignment vAlign_ = VerticalAlignment::Top;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    std::shared_ptr<const TextSpriteSheet> sheet_;

    // The cache; rebuilt by EnsureLayout only when something it depends on changed.
    mutable bool parsed_ = false;
    mutable bool laidOut_ = false;
    mutable float laidOutWidth_ = -1.0f;
    mutable const Renderer* measuredWith_ = nullptr;
    mutable bool measureWithRenderer_ = false;
    mutable std::string plain_;
    mutable std::string drawn_;
    mutable std::vector<Token> tokens_;
    mutable std::vector<float> widths_;
    mutable std::vector<Run> runs_;
    mutable std::vector<Line> lines_;
    mutable float lineHeight_ = 0.0f;
    mutable float preferredWidth_ = 0.0f;
    mutable float maxLineWidth_ = 0.0f;
    mutable int64_t layouts_ = 0;
    mutable const Renderer* spritesResolvedWith_ = nullptr;
    mutable uint32_t spritesGeneration_ = 0;
    mutable const TextSpriteSheet* spritesSheet_ = nullptr;
    mutable float fittedPixelSize_ = -1.0f;
    mutable int64_t fittedLayout_ = -1;
};

}  // namespace bw
