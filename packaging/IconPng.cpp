// Rasterises the game's SVG icon into a square PNG of one size, with the same SVG reader the
// window icon uses, so the desktop's icons match the window's.
//   brindlewick-icon-png IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.svg SIZE OUT.png\n", argv[0]);
        return 64;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "%s: no icon size '%s'\n", argv[0], argv[2]);
        return 64;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        std::fprintf(stderr, "%s: cannot open %s: %s\n", argv[0], argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!icon) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1], IMG_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(icon, argv[3]) == 0;
    if (!saved) std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[3], IMG_GetError());
    SDL_FreeSurface(icon);
    return saved ? 0 : 1;
}
