/*
 * Turns a string with simple tags into coloured, bold and sprite runs, breaks them into lines and
 * draws them. The work goes through cached stages: Parse splits text_ into tokens over plain_,
 * Layout measures and wraps these into runs_ and lines_ over drawn_, and DrawUi then resolves
 * sprite names and refits run widths to the size on screen. Setters mark stages as stale, and the
 * next size query or draw redoes them. The stages are const and write mutable caches, so merely
 * asking for a size can rebuild the layout.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {

constexpr int kMaxColorDepth = 16;  // deeper <color> nesting keeps the innermost 16
constexpr float kFixedEmWidth = 0.5f;
constexpr float kFixedEmHeight = 1.2f;

// A function-local static is built on the first call, so it is ready even for a caller running
// during static initialisation.
std::shared_ptr<const TextSpriteSheet>& DefaultSheet() {
    static std::shared_ptr<const TextSpriteSheet> sheet;
    return sheet;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view s, Color* out) {
    // The two accepted lengths leave whole pairs of digits after the '#', which keeps s[i + 1] in
    // range below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 128 / 255, about 0.5. With six digits the fourth channel keeps its 1, so the
        // colour is opaque.
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    *out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once.
int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Text::Text() {
    raycastTarget = false;
}

Text::Text(std::string_view text, float fontSize) : Text() {
    text_.assign(text);
    fontSize_ = fontSize;
}

// For changes that alter the tokens. Setters that affect only measuring or wrapping clear laidOut_
// alone and keep the parse.
void Text::Invalidate() {
    parsed_ = false;
    laidOut_ = false;
    RectTransform::LayoutChanged(this);  // the measured size a layout group reads may differ
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Invalidate();
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    laidOut_ = false;
    RectTransform::LayoutChanged(this);
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    // Parse writes bold_ into each token's style, so a new layout alone would not pick up the
    // change.
    Invalidate();
}

void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    hAlign_ = h;  // placement only: the cached layout stays
    vAlign_ = v;
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    laidOut_ = false;
    RectTransform::LayoutChanged(this);
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    // BlockHeight and DrawUi apply the spacing when they run, so the runs and lines stay valid.
    lineSpacing_ = spacing;
    RectTransform::LayoutChanged(this);  // the preferred height follows it
}

void Text::SetRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    Invalidate();
}

void Text::SetSpriteSheet(std::shared_ptr<const TextSpriteSheet> sheet) {
    sheet_ = std::move(sheet);
    // Forgetting the renderer makes ResolveSprites look the names up again at the next draw.
    spritesResolvedWith_ = nullptr;
}

void Text::SetDefaultSpriteSheet(std::shared_ptr<const TextSpriteSheet> sheet) {
    DefaultSheet() = std::move(sheet);
}

const std::shared_ptr<const TextSpriteSheet>& Text::DefaultSpriteSheet() {
    return DefaultSheet();
}

// Text tokens index into plain_, which holds the visible characters without tags, spaces or line
// breaks. "a <b>b</b>" leaves "ab" in plain_ and three tokens: text at 0, a space, and bold text
// at 1.
void Text::Parse() const {
    tokens_.clear();
    plain_.clear();
    Color colors[kMaxColorDepth];
    int colorDepth = 0;
    int boldDepth = 0;
    const std::string_view s = text_;

    auto style = [&](Token& t) {
        t.colored = colorDepth > 0;
        if (t.colored) t.color = colors[std::min(colorDepth, kMaxColorDepth) - 1];
        t.bold = bold_ || boldDepth > 0;
    };
    // Extends the last token while the style stays the same, otherwise starts a new one. It takes
    // single bytes, but those of one UTF-8 character share a style and so end up in one token.
    auto addChar = [&](char c) {
        Token probe;
        style(probe);
        const uint32_t at = static_cast<uint32_t>(plain_.size());
        plain_.push_back(c);
        if (!tokens_.empty()) {
            Token& last = tokens_.back();
            if (last.kind == TokenKind::Text && last.begin + last.length == at &&
                last.colored == probe.colored && last.bold == probe.bold &&
                (!probe.colored || last.color == probe.color)) {
                ++last.length;
                return;
            }
        }
        probe.kind = TokenKind::Text;
        probe.begin = at;
        probe.length = 1;
        tokens_.push_back(probe);
    };
    // Returns the length of a recognised tag at i (0 when the '<' is literal).
    auto tag = [&](size_t i) -> size_t {
        const std::string_view rest = s.substr(i);
        const size_t close = rest.find('>');
        // A '<' with no '>' after it is ordinary text.
        if (close == std::string_view::npos) return 0;
        const std::string_view body = rest.substr(1, close - 1);
        if (StartsWith(body, "color=")) {
            Color c;
            // Rejected before the depth changes, so a malformed colour tag is shown as typed and
            // affects nothing after it.
            if (!ParseHexColor(body.substr(6), &c)) return 0;
            // Past 16 levels the colour is not stored but the depth still counts, so closing tags
            // keep pairing with their openers. Text at those levels takes the 16th colour.
            if (colorDepth < kMaxColorDepth) colors[colorDepth] = c;
            ++colorDepth;
            return close + 1;
        }
        if (body == "/color") {
            // A stray closing tag is swallowed without taking the depth below zero.
            if (colorDepth > 0) --colorDepth;
            return close + 1;
        }
        if (body == "b") {
            ++boldDepth;
            return close + 1;
        }
        if (body == "/b") {
            if (boldDepth > 0) --boldDepth;
            return close + 1;
        }
        if (StartsWith(body, "sprite=") && body.size() > 7) {
            int n = 0;
            for (char c : body.substr(7)) {
                if (c < '0' || c > '9') return 0;
                n = n * 10 + (c - '0');
                // Checked after each digit, so n stays far below the int limit however long the
                // number is.
                if (n > 1'000'000) return 0;
            }
            Token t;
            // The sprite takes the colour and bold in force at this point, as text would.
            style(t);
            t.kind = TokenKind::Sprite;
            t.sprite = n;
            tokens_.push_back(t);
            return close + 1;
        }
        return 0;
    };

    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '<' && richText_) {
            // When tag returns 0 just the '<' is added and the scan moves on one byte, so a real
            // tag further along still works: "<b<b>x" shows "<b" and then a bold x.
            if (const size_t n = tag(i)) {
                i += n;
                continue;
            }
        }
        if (c == ' ' || c == '\n') {
            Token t;
            t.kind = c == ' ' ? TokenKind::Space : TokenKind::Newline;
            tokens_.push_back(t);
        } else if (c != '\r') {
            // Carriage returns are dropped, so "\r\n" makes a single line break.
            addChar(c);
        }
        ++i;
    }
    parsed_ = true;
}

float Text::MeasureWidth(std::string_view s, bool bold) const {
    // Measured at one reference size and scaled, so widths here grow in proportion to the font
    // size. FitRuns corrects them for the size really drawn.
    if (measureWithRenderer_)
        return Graphics::renderer()->MeasureText(s, kMeasureSize, bold).x *
               (fontSize_ / kMeasureSize);
    return kFixedEmWidth * fontSize_ * static_cast<float>(CodePoints(s));
}

void Text::EnsureLayout() const {
    const RectTransform* rt = rectTransform();
    EnsureLayoutForWidth(rt ? rt->size().x : 0.0f);
}

void Text::EnsureLayoutForWidth(float width) const {
    // -1 means unlimited. With wrapping off the width is always -1, so resizing the rect does not
    // cause a new layout.
    const float maxWidth = wrap_ && width > 0.0f ? width : -1.0f;
    if (!parsed_) {
        Parse();
        laidOut_ = false;
    }
    // Another renderer may measure differently, so the cached layout counts only for the one that
    // measured it.
    if (laidOut_ && measuredWith_ == Graphics::renderer() &&
        std::abs(maxWidth - laidOutWidth_) <= 1e-3f)
        return;
    Layout(maxWidth);
}

void Text::Layout(float maxWidth) const {
    // FitRuns remembers this count, which is how DrawUi notices that the fitted widths belong to
    // an older layout.
    ++layouts_;
    laidOut_ = true;
    laidOutWidth_ = maxWidth;
    Renderer* r = Graphics::renderer();
    measuredWith_ = r;
    measureWithRenderer_ = false;
    const float k = fontSize_ / kMeasureSize;
    lineHeight_ = kFixedEmHeight * fontSize_;
    if (r) {
        // Without a font the renderer measures nothing; fixed metrics keep the layout sensible.
        const float h = r->MeasureText("X", kMeasureSize, bold_).y * k;
        // Line height and widths switch to the fixed metrics together, so the two kinds are not
        // mixed in one layout.
        measureWithRenderer_ = h > 0.0f;
        if (measureWithRenderer_) lineHeight_ = h;
    }
    const float spaceWidth = MeasureWidth(" ", bold_);
    const float limit = maxWidth > 0.0f ? maxWidth : INFINITY;

    runs_.clear();
    lines_.clear();
    drawn_.clear();
    // Parallel to tokens_. Spaces and line breaks keep 0 here, and a sprite is as wide as the line
    // is high.
    widths_.assign(tokens_.size(), 0.0f);
    for (size_t i = 0; i < tokens_.size(); ++i) {
        const Token& t = tokens_[i];
        if (t.kind == TokenKind::Text)
            widths_[i] = MeasureWidth(std::string_view(plain_).substr(t.begin, t.length), t.bold);
        else if (t.kind == TokenKind::Sprite)
            widths_[i] = lineHeight_;
    }

    preferredWidth_ = 0.0f;
    maxLineWidth_ = 0.0f;
    // Empty text has no lines and so no height, while text of only spaces or tags goes on and gets
    // one empty line.
    if (text_.empty()) return;

    float cursor = 0.0f;
    int pendingSpaces = 0;
    bool lineHasContent = false;
    // Width of the current paragraph as if it were not wrapped, kept apart from cursor so that
    // preferredWidth_ does not depend on the limit.
    float paragraph = 0.0f;
    int paragraphSpaces = 0;
    lines_.push_back({});

    auto endLine = [&] {
        Line& line = lines_.back();
        // Spaces still pending are not in cursor, so trailing spaces do not shift centred or
        // right-aligned lines.
        line.width = cursor;
        line.runCount = static_cast<uint32_t>(runs_.size()) - line.firstRun;
        maxLineWidth_ = std::max(maxLineWidth_, cursor);
    };
    auto newLine = [&] {
        lines_.push_back({0.0f, static_cast<uint32_t>(runs_.size()), 0});
        cursor = 0.0f;
        pendingSpaces = 0;
        lineHasContent = false;
    };
    auto lastRunOnLine = [&]() -> Run* {
        // Keeps text on a new line from being joined to the last run of the line before.
        if (runs_.size() <= lines_.back().firstRun) return nullptr;
        return &runs_.back();
    };

    size_t i = 0;
    while (i < tokens_.size()) {
        const Token& t = tokens_[i];
        if (t.kind == TokenKind::Space) {
            // Held back until a word follows, since only then is it known whether they are drawn
            // or dropped at a wrap.
            ++pendingSpaces;
            ++paragraphSpaces;
            ++i;
            continue;
        }
        if (t.kind == TokenKind::Newline) {
            // The line is closed even when empty, so "a\n" has two lines.
            endLine();
            newLine();
            paragraph = 0.0f;
            paragraphSpaces = 0;
            ++i;
            continue;
        }
        // A word: text and sprites up to the next space or line break.
        size_t end = i;
        // Tags do not split a word: "ab<b>cd</b>" is two tokens, measured and wrapped as one.
        float wordWidth = 0.0f;
        while (end < tokens_.size() &&
               (tokens_[end].kind == TokenKind::Text || tokens_[end].kind == TokenKind::Sprite)) {
            wordWidth += widths_[end];
            ++end;
        }
        paragraph += static_cast<float>(paragraphSpaces) * spaceWidth + wordWidth;
        paragraphSpaces = 0;
        preferredWidth_ = std::max(preferredWidth_, paragraph);

        float gap = static_cast<float>(pendingSpaces) * spaceWidth;
        // With a limit of 100, a cursor at 60, a gap of 5 and a word of 40 reach 105 and wrap. The
        // first word on a line stays there even if it is too wide, and the small tolerance keeps a
        // rect of exactly the preferred width from wrapping through rounding.
        if (lineHasContent && cursor + gap + wordWidth > limit + 1e-3f) {
            endLine();
            newLine();
            gap = 0.0f;  // the spaces at a wrap are dropped
        }
        if (gap > 0.0f) {
            Run* last = lastRunOnLine();
            // Spaces join the text run before them, so the words around them can be drawn in one
            // call. After a sprite or at the start of a line no run can hold them, and the gap is
            // kept by the cursor alone.
            if (last && last->sprite < 0 && last->begin + last->length == drawn_.size()) {
                drawn_.append(static_cast<size_t>(pendingSpaces), ' ');
                last->length += static_cast<uint32_t>(pendingSpaces);
                last->width += gap;
            }
            cursor += gap;
        }
        pendingSpaces = 0;
        for (size_t w = i; w < end; ++w) {
            const Token& piece = tokens_[w];
            Run* last = lastRunOnLine();
            if (piece.kind == TokenKind::Text) {
                const std::string_view bytes =
                    std::string_view(plain_).substr(piece.begin, piece.length);
                // A piece joins the last run only if it has the same style, its bytes follow on in
                // drawn_ and it starts where that run ends. Otherwise one draw call would show it
                // in the wrong style or place.
                const bool joins = last && last->sprite < 0 &&
                                   last->begin + last->length == drawn_.size() &&
                                   last->bold == piece.bold && last->colored == piece.colored &&
                                   (!piece.colored || last->color == piece.color) &&
                                   std::abs(last->x + last->width - cursor) < 1e-4f;
                if (!joins) {
                    Run run;
                    run.begin = static_cast<uint32_t>(drawn_.size());
                    run.x = cursor;
                    run.color = piece.color;
                    run.colored = piece.colored;
                    run.bold = piece.bold;
                    runs_.push_back(run);
                }
                drawn_.append(bytes);
                runs_.back().length += piece.length;
                runs_.back().width += widths_[w];
            } else {
                Run run;
                // A sprite run holds no bytes of drawn_; a sprite number of 0 or more is what
                // tells it from text.
                run.x = cursor;
                run.width = widths_[w];
                run.sprite = piece.sprite;
                run.color = piece.color;
                run.colored = piece.colored;
                runs_.push_back(run);
            }
            cursor += widths_[w];
        }
        lineHasContent = true;
        i = end;
    }
    endLine();
    // The new runs have no catalogue indices yet, so the earlier lookup must not count as current.
    spritesResolvedWith_ = nullptr;
}

void Text::ForceLayout() {
    laidOut_ = false;
    EnsureLayout();
}

float Text::preferredWidth() const {
    EnsureLayout();
    return preferredWidth_;
}

float Text::BlockHeight() const {
    if (lines_.empty()) return 0.0f;
    // Spacing scales the steps between lines, not the line itself: three lines of 24 at a spacing
    // of 1.5 give 24 * (1 + 2 * 1.5) = 96.
    return lineHeight_ * (1.0f + static_cast<float>(lines_.size() - 1) * lineSpacing_);
}

float Text::preferredHeight() const {
    EnsureLayout();
    return BlockHeight();
}

int Text::lineCount() const {
    EnsureLayout();
    return static_cast<int>(lines_.size());
}

float Text::lineHeight() const {
    EnsureLayout();
    return lineHeight_;
}

std::string_view Text::plainText() const {
    EnsureLayout();
    return plain_;
}

float Text::LineX(const Rect& r, float width) const {
    switch (hAlign_) {
        case HorizontalAlignment::Left:
            return r.x;
        case HorizontalAlignment::Center:
            // A line of 80 in a rect of 200 starts 60 in. One wider than the rect sticks out
            // equally on both sides.
            return r.x + (r.w - width) * 0.5f;
        case HorizontalAlignment::Right:
            return r.x + r.w - width;
    }
    return r.x;
}

// Returns the y of the block's top edge, with y growing upwards. For Middle, a block of 40 in a
// rect from 0 to 100 has its top at 70, leaving 30 above and below.
float Text::BlockTop(const Rect& r) const {
    const float h = BlockHeight();
    switch (vAlign_) {
        case VerticalAlignment::Top:
            return r.y + r.h;
        case VerticalAlignment::Middle:
            return r.y + (r.h + h) * 0.5f;
        case VerticalAlignment::Bottom:
            return r.y + h;
    }
    return r.y + r.h;
}

Rect Text::textBounds() const {
    EnsureLayout();
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // Empty text still gives a position, a zero-sized rect where the alignment would put the text.
    if (lines_.empty()) return {LineX(r, 0.0f), BlockTop(r), 0.0f, 0.0f};
    float minX = INFINITY, maxX = -INFINITY;
    for (const Line& line : lines_) {
        const float x = LineX(r, line.width);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + line.width);
    }
    const float h = BlockHeight();
    // A Rect starts at its bottom edge, hence the height taken off the top.
    return {minX, BlockTop(r) - h, maxX - minX, h};
}

void Text::ResolveSprites(Renderer& renderer) const {
    const TextSpriteSheet* sheet = sheet_ ? sheet_.get() : DefaultSheet().get();
    const uint32_t generation = renderer.Sprites().Generation();
    // Indices hold for one renderer, one catalogue generation and one sheet; a change in any of
    // them repeats the lookup.
    if (spritesResolvedWith_ == &renderer && spritesGeneration_ == generation &&
        spritesSheet_ == sheet)
        return;
    spritesResolvedWith_ = &renderer;
    spritesGeneration_ = generation;
    spritesSheet_ = sheet;
    const SpriteCatalog& catalog = renderer.Sprites();
    for (Run& run : runs_) {
        if (run.sprite < 0) continue;
        // A number beyond the sheet, or no sheet at all, gives -1. DrawUi then skips the sprite
        // but its space in the line remains.
        run.catalogIndex = sheet && run.sprite < static_cast<int>(sheet->names.size())
                               ? catalog.Find(sheet->names[static_cast<size_t>(run.sprite)])
                               : -1;
    }
}

// Measures each text run again at the pixel size drawn, as glyph widths need not scale evenly, and
// shifts the runs after it to match. Line breaks stay as laid out. A run laid out 50 wide that
// measures 104 pixels at 2 pixels per unit becomes 52, moving the next run by 2.
void Text::FitRuns(Renderer& renderer, float pixelSize, float unitsToPixels) const {
    fittedPixelSize_ = pixelSize;
    fittedLayout_ = layouts_;
    for (Line& line : lines_) {
        float x = 0.0f;
        float laidOutEnd = 0.0f;
        for (uint32_t ri = line.firstRun; ri < line.firstRun + line.runCount; ++ri) {
            Run& run = runs_[ri];
            x += run.x - laidOutEnd;  // spaces not held in a run (after a sprite, say)
            laidOutEnd = run.x + run.width;
            run.drawX = x;
            run.drawWidth = run.width;
            if (run.sprite < 0 && measureWithRenderer_) {
                const float w =
                    renderer
                        .MeasureText(std::string_view(drawn_).substr(run.begin, run.length),
                                     pixelSize, run.bold)
                        .x;
                // If nothing is measured the laid-out width stays, so the runs after it do not
                // collapse onto this one.
                if (w > 0.0f) run.drawWidth = w / unitsToPixels;
            }
            x += run.drawWidth;
        }
        line.drawWidth = x;
    }
}

void Text::DrawUi(Renderer& renderer, const UiNodeState& state) {
    // Wraps to the width of the node being drawn, which replaces the cached layout if that was
    // made for another width.
    EnsureLayoutForWidth(state.rect.w);
    if (lines_.empty()) return;
    const Color base = DrawColor(state.alpha);
    if (base.a <= 0.0f) return;  // tagged spans share the label's alpha
    const Affine2& m = state.toScreen;
    // The lengths of the transformed axes, so turning the object leaves the scale alone: a = 0 and
    // b = 2 still give 2.
    const float sx = std::hypot(m.a, m.b);
    const float sy = std::hypot(m.c, m.d);
    if (sx <= 0.0f || sy <= 0.0f) return;
    ResolveSprites(renderer);
    const float pixelSize = fontSize_ * sy;
    if (std::abs(pixelSize - fittedPixelSize_) > 1e-3f || fittedLayout_ != layouts_)
        FitRuns(renderer, pixelSize, sx);

    const Rect& r = state.rect;
    const float advance = lineHeight_ * lineSpacing_;
    const float top = BlockTop(r);
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        if (line.runCount == 0) continue;
        // The fitted width, not the laid-out one, so centred and right-aligned lines match what is
        // drawn.
        const float lx = LineX(r, line.drawWidth);
        const float ly = top - static_cast<float>(li) * advance;
        // The line box's top-left on screen, whatever way the object is turned.
        const Vec2 corners[4] = {m.Apply({lx, ly}), m.Apply({lx + line.drawWidth, ly}),
                                 m.Apply({lx, ly - lineHeight_}),
                                 m.Apply({lx + line.drawWidth, ly - lineHeight_})};
        // The smallest x and y of the corners are the top-left, as screen y grows downwards. The
        // runs are placed rightwards from there, upright even if the object is turned.
        Vec2 origin = corners[0];
        for (const Vec2& c : corners)
            origin = {std::min(origin.x, c.x), std::min(origin.y, c.y)};
        for (uint32_t ri = line.firstRun; ri < line.firstRun + line.runCount; ++ri) {
            const Run& run = runs_[ri];
            const float x = origin.x + run.drawX * sx;
            if (run.sprite >= 0) {
                if (run.catalogIndex < 0) continue;
                SpriteDraw draw;
                draw.sprite = run.catalogIndex;
                draw.size = {run.width, lineHeight_};
                // Places the sprite's centre half its width to the right of the run's start and
                // half a line below its top. The negative y scale turns upward y into the screen's
                // downward y.
                draw.toScreen = {sx,
                                 0.0f,
                                 0.0f,
                                 -sy,
                                 x + run.width * sx * 0.5f,
                                 origin.y + lineHeight_ * sy * 0.5f};
                // Sprites keep their own colours: neither the label's colour nor a colour tag
                // applies, just the tint and the combined alpha.
                draw.color = Color::White() * tint();
                draw.color.a *= state.alpha * color.a;
                if (draw.color.a > 0.0f) renderer.DrawSprite(draw);
                continue;
            }
            Color c = base;
            if (run.colored) {
                // The tag's colour replaces the label's, but the alphas multiply: 0.5 in the tag
                // and 0.5 on the label give 0.25 when the tint and node are opaque.
                c = run.color * tint();
                c.a *= color.a * state.alpha;
            }
            if (c.a <= 0.0f) continue;
            // The position is rounded to whole pixels, so a run at 10.4 is drawn at 10.
            renderer.DrawText(std::string_view(drawn_).substr(run.begin, run.length),
                              {std::round(x), std::round(origin.y)}, pixelSize, c, run.bold);
        }
    }
}

}  // namespace bw
