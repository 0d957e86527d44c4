/*
 * Draws and measures multi-line UTF-8 text with SDL_ttf. Draw asks FontLibrary for a font, splits
 * the text at newlines, gets a texture for each non-empty line from Acquire and copies it to the
 * target; Measure follows the same split without making textures. Open fonts and line textures are
 * both bounded caches that drop the entry with the smallest use stamp, taken from a counter rather
 * than real time. The textures belong to the SDL renderer passed in, so a TextRenderer has to be
 * destroyed before that renderer.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

#include "platform/core/Log.h"

namespace bw {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts";
constexpr const char* kDebianNoto = "/usr/share/fonts/truetype/noto/";

const char* FileName(FontFace face) {
    return face == FontFace::Bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
}

int FaceIndex(FontFace face) {
    return face == FontFace::Bold ? 1 : 0;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Calls `fn(line, index)` for each '\n'-separated line of `text`.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    // Empty lines are passed on too: "a\n\nb" gives "a" 0, "" 1 and "b" 2, and a trailing newline
    // yields one last empty line.
    int index = 0;
    while (true) {
        const size_t end = text.find('\n');
        fn(text.substr(0, end), index++);
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

// ---- FontLibrary ----

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
    files_[0] = FindDefault(FontFace::Regular);
    files_[1] = FindDefault(FontFace::Bold);
    open_.reserve(kMaxOpenFonts);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit, which is called
    // only to match a successful TTF_Init.
    for (OpenFont& f : open_)
        TTF_CloseFont(f.font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

std::filesystem::path FontLibrary::FindDefault(FontFace face) {
    std::filesystem::path usual = std::filesystem::path(kDebianNoto) / FileName(face);
    std::error_code ec;
    if (std::filesystem::exists(usual, ec)) return usual;
    // Other distributions file Noto elsewhere under the same root.
    for (auto it = std::filesystem::recursive_directory_iterator(
             kFontFolder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == FileName(face)) return it->path();
    }
    // This path does not exist; Get fails on it later and names it in the log.
    return usual;
}

void FontLibrary::SetFontFile(FontFace face, std::filesystem::path file) {
    CloseFace(face);
    files_[FaceIndex(face)] = std::move(file);
    // Lets Get try the new file even if the previous one had failed, and log again should this one
    // fail too.
    reported_[FaceIndex(face)] = false;
}

const std::filesystem::path& FontLibrary::FontFile(FontFace face) const {
    return files_[FaceIndex(face)];
}

void FontLibrary::CloseFace(FontFace face) {
    // The predicate closes each font as it selects it for removal, since OpenFont holds a bare
    // pointer. Pointers that Get returned for this face are dead afterwards.
    std::erase_if(open_, [face](const OpenFont& f) {
        if (f.face != face) return false;
        TTF_CloseFont(f.font);
        return true;
    });
}

// The returned font stays owned by the library and is valid only until it is evicted or its face
// is closed, so fetch it anew for each use.
TTF_Font* FontLibrary::Get(FontFace face, int pointSize) {
    ++clock_;
    for (OpenFont& f : open_) {
        if (f.face == face && f.pointSize == pointSize) {
            f.lastUsed = clock_;
            return f.font;
        }
    }
    const int fi = FaceIndex(face);
    // After one failed open, sizes not yet open are refused without touching the disk again, while
    // sizes already open are still served by the loop above.
    if (reported_[fi] || !ttfReady_) return nullptr;

    TTF_Font* font = TTF_OpenFont(files_[fi].c_str(), pointSize);
    if (!font) {
        reported_[fi] = true;
        std::error_code ec;
        const std::string why =
            std::filesystem::exists(files_[fi], ec) ? std::string(TTF_GetError()) : "no such file";
        Log::Error("FontLibrary: cannot open font " + files_[fi].string() + " (" + why +
                   "); text in this face will not be drawn");
        return nullptr;
    }
    // Eviction waits until the new font has opened, so a failed open costs no cached font. A 17th
    // font closes the one unused for longest.
    if (static_cast<int>(open_.size()) >= kMaxOpenFonts) {
        auto oldest = std::min_element(
            open_.begin(), open_.end(),
            [](const OpenFont& a, const OpenFont& b) { return a.lastUsed < b.lastUsed; });
        TTF_CloseFont(oldest->font);
        open_.erase(oldest);
    }
    open_.push_back({face, pointSize, font, clock_});
    return font;
}

// ---- TextRenderer ----

size_t TextRenderer::KeyHash::operator()(const Key& k) const noexcept {
    uint64_t h = k.hash;
    // Size sits from bit 32 up, colour in bits 1 to 24 and bold in bit 0, so these three never
    // overlap one another.
    h ^= (static_cast<uint64_t>(k.pointSize) << 32) ^ (static_cast<uint64_t>(k.rgb) << 1) ^
         static_cast<uint64_t>(k.bold);
    h *= 0x9E3779B97F4A7C15ull;
    // Folds the high bits down, so that the low bits of the result depend on the size as well.
    return static_cast<size_t>(h ^ (h >> 29));
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, int maxCached)
    : renderer_(renderer), maxCached_(std::max(1, maxCached)) {
    // Reserving up front keeps rehashing (an allocation) off the drawing path.
    cache_.reserve(static_cast<size_t>(maxCached_) + 1);
}

TextRenderer::~TextRenderer() {
    Clear();
}

void TextRenderer::Clear() {
    // Entry does not free its texture, so each must be destroyed before the map forgets it.
    for (auto& [key, entry] : cache_)
        SDL_DestroyTexture(entry.texture);
    cache_.clear();
}

void TextRenderer::EvictOldest() {
    auto oldest = cache_.begin();
    // Scans the whole cache, but runs only when a new line meets a full one. On equal stamps the
    // first one met goes.
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest == cache_.end()) return;
    SDL_DestroyTexture(oldest->second.texture);
    cache_.erase(oldest);
}

// The key holds only a hash of the line, so the stored text is compared before a hit counts. The
// returned entry may be evicted or overwritten by the next Acquire; use it at once.
const TextRenderer::Entry* TextRenderer::Acquire(std::string_view line, TTF_Font* font,
                                                 int pointSize, uint32_t rgb, bool bold) {
    const Key key{std::hash<std::string_view>{}(line), pointSize, rgb, bold};
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.text == line) {
        it->second.lastUsed = clock_;
        return &it->second;
    }
    // Miss (or a hash collision, which simply replaces the older line).
    scratch_.assign(line);
    // Unpacks 0xRRGGBB: 0xFF8000 becomes 255, 128, 0. Alpha stays opaque here because Draw applies
    // the fade.
    const SDL_Color fg{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                       static_cast<uint8_t>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), fg);
    ++renders_;
    if (!surface) {
        Log::Warning(std::string("TextRenderer: cannot render \"") + scratch_ +
                     "\": " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Read now, as the surface is freed on the next line.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning(std::string("TextRenderer: cannot upload text texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    // `it` is still valid, since nothing has changed the cache since the find. The old texture is
    // destroyed before its only pointer is overwritten.
    if (it != cache_.end()) {
        SDL_DestroyTexture(it->second.texture);
        it->second = Entry{std::string(line), texture, w, h, clock_};
        return &it->second;
    }
    // Making room first keeps the count at or below maxCached_, which the constructor holds to at
    // least 1.
    if (static_cast<int>(cache_.size()) >= maxCached_) EvictOldest();
    return &cache_.emplace(key, Entry{std::string(line), texture, w, h, clock_}).first->second;
}

void TextRenderer::Draw(std::string_view utf8, Vec2 topLeft, int pointSize, Color color,
                        bool bold) {
    if (utf8.empty() || pointSize <= 0 || color.a <= 0.0f) return;
    TTF_Font* font = fonts_.Get(bold ? FontFace::Bold : FontFace::Regular, pointSize);
    if (!font) return;
    // One tick per call, so all lines of one text share a stamp.
    ++clock_;
    const uint32_t rgb = (static_cast<uint32_t>(ToByte(color.r)) << 16) |
                         (static_cast<uint32_t>(ToByte(color.g)) << 8) | ToByte(color.b);
    const uint8_t alpha = ToByte(color.a);
    const int lineSkip = TTF_FontLineSkip(font);
    // Whole pixels keep glyph edges crisp.
    const int x = static_cast<int>(std::lround(topLeft.x));
    const int y = static_cast<int>(std::lround(topLeft.y));
    ForEachLine(utf8, [&](std::string_view line, int index) {
        // Nothing to rasterise, but the index has still advanced, so a blank line keeps its
        // vertical space.
        if (line.empty()) return;
        const Entry* e = Acquire(line, font, pointSize, rgb, bold);
        if (!e) return;
        // Set on every draw, because the cached texture may carry the alpha of an earlier one.
        SDL_SetTextureAlphaMod(e->texture, alpha);
        // With y = 10 and a skip of 20, the third line (index 2) starts at 50.
        const SDL_Rect dst{x, y + index * lineSkip, e->w, e->h};
        SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
    });
}

Vec2 TextRenderer::Measure(std::string_view utf8, int pointSize, bool bold) {
    if (utf8.empty() || pointSize <= 0) return {};
    TTF_Font* font = fonts_.Get(bold ? FontFace::Bold : FontFace::Regular, pointSize);
    if (!font) return {};
    int widest = 0, lines = 0;
    ForEachLine(utf8, [&](std::string_view line, int) {
        ++lines;
        if (line.empty()) return;
        scratch_.assign(line);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    });
    // The last line adds the font's height instead of a full skip: three lines with skip 20 and
    // height 18 give 2 * 20 + 18 = 58. Blank lines count as well.
    const int height = (lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace bw
