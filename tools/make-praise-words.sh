#!/usr/bin/env bash
# Writes the praise pictures of one language: a copy of assets/art/praise/praise_N.svg with the
# word of that stage on its banner. The game's SVG rasteriser draws no <text>, so the words are
# written as glyph outlines taken from Noto Sans Bold (Latin and Cyrillic), centred on the banner
# and shrunk to fit it. Needs a C compiler and libfreetype-dev; the game itself needs neither.
#
#   tools/make-praise-words.sh CODE "WORD 1" "WORD 2" "WORD 3"
#   e.g. tools/make-praise-words.sh ru "Класс!" "Супер!" "Потрясающе!"
set -euo pipefail

[ $# -eq 4 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
here="$(cd "$(dirname "$0")/.." && pwd)"
code="$1"
shift
font="${PRAISE_FONT:-/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf}"
[ -r "$font" ] || { echo "make-praise-words: no font at $font" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/outline.c" <<'C'
/* Prints an SVG path of a UTF-8 line of text, centred on (cx, baseline) and no wider than maxw. */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <stdio.h>
#include <stdlib.h>

static double scale, penx, cx0, base;
static double X(long x) { return cx0 + (penx + x) * scale; }
static double Y(long y) { return base - y * scale; }
static int move_to(const FT_Vector* p, void* u) { (void)u; printf("M%.1f %.1f", X(p->x), Y(p->y)); return 0; }
static int line_to(const FT_Vector* p, void* u) { (void)u; printf("L%.1f %.1f", X(p->x), Y(p->y)); return 0; }
static int conic_to(const FT_Vector* c, const FT_Vector* p, void* u) {
    (void)u;
    printf("Q%.1f %.1f %.1f %.1f", X(c->x), Y(c->y), X(p->x), Y(p->y));
    return 0;
}
static int cubic_to(const FT_Vector* a, const FT_Vector* b, const FT_Vector* p, void* u) {
    (void)u;
    printf("C%.1f %.1f %.1f %.1f %.1f %.1f", X(a->x), Y(a->y), X(b->x), Y(b->y), X(p->x), Y(p->y));
    return 0;
}

static long next_code(const unsigned char** s) {
    const unsigned char* p = *s;
    long c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    while (more-- > 0 && *p) c = (c << 6) | (*p++ & 0x3F);
    *s = p;
    return c;
}

int main(int argc, char** argv) {
    if (argc != 7) return 2;
    const char* text = argv[2];
    double size = atof(argv[3]), cx = atof(argv[4]), maxw = atof(argv[6]);
    base = atof(argv[5]);
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) return 1;
    /* Width first, in font units, with kerning between neighbours. */
    long width = 0;
    FT_UInt prev = 0;
    for (const unsigned char* s = (const unsigned char*)text; *s;) {
        FT_UInt g = FT_Get_Char_Index(face, (FT_ULong)next_code(&s));
        if (!g) { fprintf(stderr, "no glyph in the font for a character of %s\n", text); return 1; }
        FT_Vector k = {0, 0};
        if (prev && FT_HAS_KERNING(face)) FT_Get_Kerning(face, prev, g, FT_KERNING_UNSCALED, &k);
        if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE)) return 1;
        width += k.x + face->glyph->advance.x;
        prev = g;
    }
    scale = size / face->units_per_EM;
    if (width * scale > maxw) scale = maxw / width;
    cx0 = cx - width * scale / 2;
    FT_Outline_Funcs funcs = {move_to, line_to, conic_to, cubic_to, 0, 0};
    penx = 0;
    prev = 0;
    for (const unsigned char* s = (const unsigned char*)text; *s;) {
        FT_UInt g = FT_Get_Char_Index(face, (FT_ULong)next_code(&s));
        FT_Vector k = {0, 0};
        if (prev && FT_HAS_KERNING(face)) FT_Get_Kerning(face, prev, g, FT_KERNING_UNSCALED, &k);
        penx += k.x;
        if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE)) return 1;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Decompose(&face->glyph->outline, &funcs, NULL);
            printf("Z");
        }
        penx += face->glyph->advance.x;
        prev = g;
    }
    printf("\n");
    return 0;
}
C
cc -O1 -o "$work/outline" "$work/outline.c" $(pkg-config --cflags --libs freetype2)

# The banner of every stage spans x 150..610 and y 240..310.
mkdir -p "$here/assets/art/praise/$code"
for n in 1 2 3; do
    word="${!n}"
    path="$("$work/outline" "$font" "$word" 54 380 294 420)"
    shadow="$("$work/outline" "$font" "$word" 54 380 298 420)"
    {
        sed '$d' "$here/assets/art/praise/praise_$n.svg"
        echo "<!-- the word: $word -->"
        echo "<path d=\"$shadow\" fill=\"#000000\" fill-opacity=\".25\"/>"
        echo "<path d=\"$path\" fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"1\" stroke-linejoin=\"round\"/>"
        echo "</svg>"
    } >"$here/assets/art/praise/$code/praise_$n.svg"
done
echo "make-praise-words: wrote assets/art/praise/$code/praise_{1,2,3}.svg"
