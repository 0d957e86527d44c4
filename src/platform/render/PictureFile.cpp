/*
 * Composes a list of layers on an in-memory SDL surface and saves it as a PNG. Write gets the
 * shared sprite catalogue, draws each layer in order as a sprite or a line of text, then saves to
 * a temporary name and renames it. Both kinds of layer are first made as a surface of their own
 * and reach the canvas through Blend, which applies the tint.
 */
#include "platform/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/render/SpriteCatalog.h"
#include "platform/render/TextRenderer.h"

namespace bw {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

uint8_t Byte(float v) {
    // Clamped first, so out-of-range colours cannot wrap around in the byte; 0.5 gives 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Rect Pixels(const Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

// Blends `layer` over `canvas` at `at`, tinted.
void Blend(SDL_Surface* layer, SDL_Surface* canvas, SDL_Rect at, Color tint) {
    // The modulation multiplies the layer's own pixels, so white art or ink comes out in exactly
    // the tint colour.
    SDL_SetSurfaceBlendMode(layer, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(layer, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetSurfaceAlphaMod(layer, Byte(tint.a));
    SDL_BlitSurface(layer, nullptr, canvas, &at);
}

void DrawSprite(const SpriteCatalog& catalog, const PictureLayer& layer, SDL_Surface* canvas) {
    const int index = catalog.Find(layer.sprite);
    const SDL_Rect at = Pixels(layer.rect);
    // A layer with no catalogue entry, or whose size rounds to nothing, is left out and the rest
    // of the picture is still drawn.
    if (index < 0 || at.w <= 0 || at.h <= 0) return;
    const SpriteInfo& info = catalog.Info(index);
    Surface art;
    // Sprites without art become a white box, which the tint then colours.
    if (info.solid || info.file.empty()) {
        art.reset(SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_RGBA32));
        if (art) SDL_FillRect(art.get(), nullptr, SDL_MapRGBA(art->format, 255, 255, 255, 255));
    } else if (SDL_RWops* rw = SDL_RWFromFile(info.file.c_str(), "rb")) {
        art.reset(IMG_LoadSizedSVG_RW(rw, at.w, at.h));
        // The SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(rw);
    }
    if (art) Blend(art.get(), canvas, at, layer.tint);
}

void DrawText(FontLibrary& fonts, const PictureLayer& layer, SDL_Surface* canvas) {
    TTF_Font* font = fonts.Get(layer.bold ? FontFace::Bold : FontFace::Regular,
                               static_cast<int>(std::lround(layer.fontSize)));
    if (!font || layer.text.empty()) return;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string line(layer.text);
    Surface ink(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!ink) return;
    const SDL_Rect box = Pixels(layer.rect);
    // Ink 120 wide in a box 200 wide at x 10 starts at x 50. Ink larger than its box spills over
    // evenly on both sides.
    const SDL_Rect at{box.x + (box.w - ink->w) / 2, box.y + (box.h - ink->h) / 2, ink->w, ink->h};
    Blend(ink.get(), canvas, at, layer.tint);
}

const SpriteCatalog* Catalog(std::string* why) {
    static SpriteCatalog catalog;
    static bool loaded = false;
    static std::string problem;
    if (!loaded) {
        // Set before the attempt, so a failed load is not repeated; later calls report the stored
        // problem again.
        loaded = true;
        if (!catalog.Load(SpriteCatalog::DefaultFile(), &problem)) catalog.Clear();
    }
    if (catalog.Count() == 0 && why) *why = "no sprite catalogue: " + problem;
    return catalog.Count() > 0 ? &catalog : nullptr;
}

}  // namespace

std::string PictureFile::Write(const std::filesystem::path& file, int width, int height,
                               std::span<const PictureLayer> layers) {
    std::string why;
    const SpriteCatalog* catalog = Catalog(&why);
    if (!catalog) return why;
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) return std::string("cannot make the picture: ") + SDL_GetError();
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    FontLibrary fonts;
    for (const PictureLayer& layer : layers) {
        if (!layer.sprite.empty())
            DrawSprite(*catalog, layer, canvas.get());
        else
            DrawText(fonts, layer, canvas.get());
    }

    // The temporary sits in the target's own folder, so the rename stays within one file system,
    // and the process id keeps two processes from sharing a name.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    // Cleared so that an error left by an earlier call is not reported as the cause.
    errno = 0;
    if (IMG_SavePNG(canvas.get(), temp.c_str()) != 0) {
        // SDL_image names the file; errno says what the folder refused.
        const int err = errno;
        // The cleanup has its own error code, and errno was saved before it, so the message still
        // gives the reason the save failed.
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return std::string("cannot write ") + file.string() + ": " +
               (err ? std::strerror(err) : IMG_GetError());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return "cannot write " + file.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace bw
