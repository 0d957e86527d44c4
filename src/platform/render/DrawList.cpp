/*
 * Records a frame's draw calls as a flat list of commands and compares two such lists. Begin has
 * to come first in each frame, as it empties what the last one left; the Add calls then append in
 * call order. Text bytes go into one shared string, and a command holds only its offset and length
 * there, so a command can be read only through the list that recorded it.
 */
#include "platform/render/DrawList.h"

namespace bw {

namespace {
bool Same(const Affine2& a, const Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const SpriteDraw& a, const SpriteDraw& b) {
    // Has to cover every field of SpriteDraw: one left out would let a changed frame pass as equal
    // and not be drawn.
    return a.sprite == b.sprite && Same(a.toScreen, b.toScreen) && a.size == b.size &&
           a.color == b.color && a.mode == b.mode && a.unitsPerSvg == b.unitsPerSvg &&
           a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin &&
           a.grayscale == b.grayscale;
}
}  // namespace

void DrawList::Begin(Color clear) {
    clear_ = clear;
    commands_.clear();
    text_.clear();
}

void DrawList::AddSprite(const SpriteDraw& draw) {
    Command& c = commands_.emplace_back();
    c.kind = Kind::Sprite;
    c.sprite = draw;
}

void DrawList::AddText(std::string_view utf8, Vec2 topLeft, float pixelSize, Color color,
                       bool bold) {
    Command& c = commands_.emplace_back();
    c.kind = Kind::Text;
    // An offset stays valid when text_ grows and moves, where a pointer would not. "Score" then
    // "12" are stored as begin 0, length 5 and begin 5, length 2.
    c.textBegin = static_cast<uint32_t>(text_.size());
    c.textLength = static_cast<uint32_t>(utf8.size());
    text_.append(utf8);
    c.topLeft = topLeft;
    c.pixelSize = pixelSize;
    c.color = color;
    c.bold = bold;
}

void DrawList::AddClip(const Rect& rect) {
    Command& c = commands_.emplace_back();
    c.kind = Kind::Clip;
    c.clip = rect;
}

void DrawList::AddNoClip() {
    commands_.emplace_back().kind = Kind::NoClip;
}

bool DrawList::SamePicture(const DrawList& other) const {
    if (!(clear_ == other.clear_) || commands_.size() != other.commands_.size()) return false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& a = commands_[i];
        const Command& b = other.commands_[i];
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case Kind::Sprite:
                if (!Same(a.sprite, b.sprite)) return false;
                break;
            case Kind::Text:
                // Compares the characters, each read from its own list's store, and not the
                // offsets.
                if (Text(a) != other.Text(b) || !(a.topLeft == b.topLeft) ||
                    a.pixelSize != b.pixelSize || !(a.color == b.color) || a.bold != b.bold)
                    return false;
                break;
            case Kind::Clip:
                if (!Same(a.clip, b.clip)) return false;
                break;
            case Kind::NoClip:
                break;
        }
    }
    return true;
}

}  // namespace bw
