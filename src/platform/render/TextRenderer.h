// Text for the UI: FontLibrary finds and opens the Noto Sans faces, TextRenderer turns strings
// into cached SDL textures so a label that does not change is rasterised only once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

// SDL stays private to the platform library: its types are only named here.
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // as SDL_ttf.h declares it

namespace bw {

enum class FontFace { Regular = 0, Bold = 1 };

class FontLibrary {
  public:
    static constexpr int kMaxOpenFonts = 16;  // one TTF_Font per (face, size); oldest closed

    FontLibrary();  // initialises SDL_ttf and points at the system's Noto Sans files
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The installed Noto Sans file for `face`, searched under /usr/share/fonts; the usual
    // Debian path when it is nowhere to be found (so the error names a real expectation).
    static std::filesystem::path FindDefault(FontFace face);

    // Replaces the file used for `face`; fonts already open for it are closed.
    void SetFontFile(FontFace face, std::filesystem::path file);
    const std::filesystem::path& FontFile(FontFace face) const;

    // The font at `pointSize` (pixels per em: SDL_ttf works at 72 dpi), or nullptr when the
    // file cannot be opened; that is logged once per face as an error naming the path.
    TTF_Font* Get(FontFace face, int pointSize);
    int OpenCount() const { return static_cast<int>(open_.size()); }

  private:
    struct OpenFont {
        FontFace face;
        int pointSize;
        TTF_Font* font;
        uint64_t lastUsed;
    };
    void CloseFace(FontFace face);

    std::vector<OpenFont> open_;  // small: a linear scan beats hashing
    std::filesystem::path files_[2];
    bool reported_[2] = {false, false};
    uint64_t clock_ = 0;
    bool ttfReady_ = false;
};

class TextRenderer {
  public:
    static constexpr int kDefaultCacheSize = 256;

    explicit TextRenderer(SDL_Renderer* renderer, int maxCached = kDefaultCacheSize);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    FontLibrary& Fonts() { return fonts_; }

    // Draws onto the current render target, in its pixels. '\n' starts a new line.
    void Draw(std::string_view utf8, Vec2 topLeftPixels, int pointSize, Color color, bool bold);
    // Width of the widest line and height of all lines, in pixels; {0,0} without a font.
    Vec2 Measure(std::string_view utf8, int pointSize, bool bold);

    int CachedCount() const { return static_cast<int>(cache_.size()); }
    int64_t RenderCount() const { return renders_; }  // lines rasterised by SDL_ttf so far
    void Clear();

  private:
    // Alpha is applied as texture alpha so fading a label does not rasterise it again.
    struct Key {
        uint64_t hash;
        int pointSize;
        uint32_t rgb;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    struct Entry {
        std::string text;  // guards against hash collisions
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        uint64_t lastUsed = 0;
    };

    const Entry* Acquire(std::string_view line, TTF_Font* font, int pointSize, uint32_t rgb,
                         bool bold);
    void EvictOldest();

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    std::unordered_map<Key, Entry, KeyHash> cache_;
    int maxCached_;
    uint64_t clock_ = 0;
    int64_t renders_ = 0;
    std::string scratch_;  // NUL-terminated copy for SDL_ttf, reused to avoid allocation
};

}  // namespace bw
