// Bakes a TrueType font into the game's bitmap font: one PNG holding every glyph
// and an XML glyph table beside it.
//
//   fontbaker --ttf FILE --size PX --out BASE [--fill R,G,B[:R,G,B]] [--outline PX]
//             [--outline-color R,G,B] [--space-extra PX] [--width PX] [--top-extra PX]
//
// writes BASE.png and BASE.fnt. Pen y is the top of the line; a glyph's top-left corner is
// drawn at (pen.x - dx, pen.y - dy), so dx is minus the usual left bearing. The first glyph
// record is a space whose height is the line height the text node reads.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

struct Options {
    std::string ttf;
    std::string out;
    int size = 48;
    Rgb fillTop{255, 255, 255};
    Rgb fillBottom{255, 255, 255};
    int outline = 0;
    Rgb outlineColor{0, 0, 0};
    int spaceExtra = 0;
    int width = 1024;
    int topExtra = 0;  // room added above every line: the glyphs sit that much lower in it
};

struct Glyph {
    int code = 0;
    int w = 0, h = 0;    // bitmap size, outline included
    int left = 0;        // left bearing, outline included
    int top = 0;         // baseline to top of bitmap, outline included
    int advance = 0;
    std::vector<unsigned char> alpha;  // coverage of the fill
    int x = 0, y = 0;    // place in the picture
};

struct Kerning {
    int c1, c2, offset;
};

// Every letter the game's languages need, with digits and the punctuation of the texts.
std::vector<int> Charset()
{
    std::vector<int> codes;
    auto range = [&codes](int from, int to) {
        for (int c = from; c <= to; ++c)
            codes.push_back(c);
    };
    range(0x21, 0x7E);     // ASCII (space is the first record, made apart)
    range(0xA0, 0xFF);     // Latin-1
    range(0x100, 0x17F);   // Latin Extended-A
    range(0x218, 0x21B);   // Romanian comma-below letters
    // Greek with tonos and final sigma; the holes are unassigned code points.
    for (int c = 0x384; c <= 0x3CE; ++c)
        if (c != 0x38B && c != 0x38D && c != 0x3A2)
            codes.push_back(c);
    range(0x400, 0x45F);   // Cyrillic with Ё
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022,
                  0x2026, 0x2039, 0x203A, 0x20AC, 0x2116, 0x2122, 0x2190, 0x2191, 0x2192,
                  0x2193, 0x2605, 0x2713})
        codes.push_back(c);
    return codes;
}

bool ParseRgb(const char* text, Rgb& out)
{
    return std::sscanf(text, "%d,%d,%d", &out.r, &out.g, &out.b) == 3;
}

bool ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--ttf") {
            o.ttf = value;
        } else if (key == "--out") {
            o.out = value;
        } else if (key == "--size") {
            o.size = std::atoi(value);
        } else if (key == "--outline") {
            o.outline = std::atoi(value);
        } else if (key == "--space-extra") {
            o.spaceExtra = std::atoi(value);
        } else if (key == "--width") {
            o.width = std::atoi(value);
        } else if (key == "--top-extra") {
            o.topExtra = std::atoi(value);
        } else if (key == "--outline-color") {
            if (!ParseRgb(value, o.outlineColor))
                return false;
        } else if (key == "--fill") {
            const char* colon = std::strchr(value, ':');
            if (!ParseRgb(value, o.fillTop))
                return false;
            o.fillBottom = o.fillTop;
            if (colon && !ParseRgb(colon + 1, o.fillBottom))
                return false;
        } else {
            return false;
        }
    }
    return (argc % 2) == 1 && !o.ttf.empty() && !o.out.empty() && o.size > 0 && o.outline >= 0 &&
           o.width >= 64 && o.topExtra >= 0;
}

// Alpha of the outline: the fill coverage grown by a disc of the outline radius.
std::vector<unsigned char> Dilate(const Glyph& g, int radius)
{
    std::vector<unsigned char> out(g.alpha.size(), 0);
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= g.w || sy >= g.h)
                        continue;
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    if (d > radius + 0.5f)
                        continue;
                    // Soften the rim so the outline is antialiased too.
                    float edge = std::min(1.0f, radius + 0.5f - d);
                    best = std::max(best, int(g.alpha[sy * g.w + sx] * edge));
                }
            }
            out[y * g.w + x] = (unsigned char)best;
        }
    }
    return out;
}

bool RenderGlyph(FT_Face face, int code, int pad, Glyph& g)
{
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.code = code;
    g.w = int(bm.width) + 2 * pad;
    g.h = int(bm.rows) + 2 * pad;
    g.left = face->glyph->bitmap_left - pad;
    g.top = face->glyph->bitmap_top + pad;
    // The outline takes room of its own, or neighbours' rims would cover each other's fill.
    g.advance = int((face->glyph->advance.x + 32) >> 6) + pad;
    g.alpha.assign(size_t(g.w) * g.h, 0);
    for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col)
            g.alpha[(row + pad) * g.w + col + pad] = bm.buffer[row * bm.pitch + col];
    return true;
}

// Shelf packing, tallest glyphs first; returns the picture height, or -1 when a glyph is
// wider than the picture.
int Pack(std::vector<Glyph*>& glyphs, int width)
{
    const int gap = 2;  // keeps filtering from bleeding a neighbour in
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph* a, const Glyph* b) { return a->h > b->h; });
    int x = gap, y = gap, shelf = 0;
    for (Glyph* g : glyphs) {
        if (g->w + 2 * gap > width)
            return -1;
        if (x + g->w + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->w + gap;
        shelf = std::max(shelf, g->h);
    }
    int height = y + shelf + gap;
    return (height + 3) & ~3;
}

unsigned char Lerp(int a, int b, float t)
{
    return (unsigned char)std::lround(a + (b - a) * t);
}

void Paint(const Options& o, const std::vector<Glyph>& glyphs, int ascent, int lineHeight,
           std::vector<unsigned char>& rgba, int width)
{
    for (const Glyph& g : glyphs) {
        std::vector<unsigned char> rim = o.outline > 0 ? Dilate(g, o.outline) : std::vector<unsigned char>();
        for (int y = 0; y < g.h; ++y) {
            // The fill's gradient runs over the line, so every glyph shares it.
            float t = std::clamp(float(ascent - g.top + y) / float(std::max(1, lineHeight - 1)), 0.0f, 1.0f);
            Rgb fill{Lerp(o.fillTop.r, o.fillBottom.r, t), Lerp(o.fillTop.g, o.fillBottom.g, t),
                     Lerp(o.fillTop.b, o.fillBottom.b, t)};
            for (int x = 0; x < g.w; ++x) {
                float af = g.alpha[y * g.w + x] / 255.0f;
                float ao = rim.empty() ? 0.0f : rim[y * g.w + x] / 255.0f;
                float a = af + ao * (1.0f - af);
                unsigned char* px = &rgba[(size_t(g.y + y) * width + g.x + x) * 4];
                if (a <= 0.0f)
                    continue;
                // Fill over outline, straight alpha.
                auto mix = [&](int f, int r) { return (unsigned char)std::lround((f * af + r * ao * (1.0f - af)) / a); };
                px[0] = mix(fill.r, o.outlineColor.r);
                px[1] = mix(fill.g, o.outlineColor.g);
                px[2] = mix(fill.b, o.outlineColor.b);
                px[3] = (unsigned char)std::lround(a * 255.0f);
            }
        }
    }
}

std::vector<Kerning> KerningPairs(FT_Face face, const std::vector<Glyph>& glyphs)
{
    std::vector<Kerning> pairs;
    if (!FT_HAS_KERNING(face))
        return pairs;
    std::vector<int> codes{32};
    for (const Glyph& g : glyphs)
        codes.push_back(g.code);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // Sorted by (c1, c2) with no pair twice: the reader searches them by halves.
    for (int c1 : codes) {
        FT_UInt i1 = FT_Get_Char_Index(face, c1);
        for (int c2 : codes) {
            FT_Vector k;
            if (FT_Get_Kerning(face, i1, FT_Get_Char_Index(face, c2), FT_KERNING_DEFAULT, &k) != 0)
                continue;
            int offset = int(std::lround(k.x / 64.0));
            if (offset != 0)
                pairs.push_back({c1, c2, offset});
        }
    }
    return pairs;
}

bool WriteTable(const std::string& path, const Options& o, const std::vector<Glyph>& glyphs,
                const std::vector<Kerning>& kerning, int ascent, int lineHeight, int spaceAdvance,
                int imgWidth, int imgHeight)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<font fontHeight=\"" << o.size << "\" fontWidth=\"" << o.size << "\" fontWeight=\"0\" charDx=\"0\""
        << " lineDy=\"" << lineHeight << "\" spaceWidth=\"" << spaceAdvance + o.spaceExtra << "\""
        << " imgWidth=\"" << imgWidth << "\" imgHeight=\"" << imgHeight << "\""
        << " charBorderLeft=\"" << o.outline << "\" charBorderRight=\"" << o.outline << "\""
        << " charBorderUp=\"" << o.outline << "\" charBorderDown=\"" << o.outline << "\">\n";
    // The first record's height is the line height of the font.
    xml << "  <char code=\"32\" x=\"0\" y=\"0\" w=\"0\" h=\"" << lineHeight << "\" dx=\"0\" dy=\"0\" advx=\""
        << spaceAdvance << "\"/>\n";
    std::vector<const Glyph*> byCode;
    for (const Glyph& g : glyphs)
        byCode.push_back(&g);
    std::sort(byCode.begin(), byCode.end(), [](const Glyph* a, const Glyph* b) { return a->code < b->code; });
    for (const Glyph* g : byCode) {
        xml << "  <char code=\"" << g->code << "\" x=\"" << g->x << "\" y=\"" << g->y << "\" w=\"" << g->w
            << "\" h=\"" << g->h << "\" dx=\"" << -g->left << "\" dy=\"" << ascent - g->top << "\" advx=\""
            << g->advance << "\"/>\n";
    }
    for (const Kerning& k : kerning)
        xml << "  <kerning c1=\"" << k.c1 << "\" c2=\"" << k.c2 << "\" offset=\"" << k.offset << "\"/>\n";
    xml << "</font>\n";

    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << xml.str();
        f.close();  // a full disk shows when the buffer is flushed
        if (!f) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool WritePicture(const std::string& path, std::vector<unsigned char>& rgba, int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(surface, tmp.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Frees FreeType on every way out of main.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: fontbaker --ttf FILE --size PX --out BASE [--fill R,G,B[:R,G,B]] [--outline PX]\n"
                     "                 [--outline-color R,G,B] [--space-extra PX] [--width PX]\n");
        return 2;
    }

    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, o.ttf.c_str(), 0, &ft.face) != 0) {
        std::fprintf(stderr, "fontbaker: cannot open %s\n", o.ttf.c_str());
        return 1;
    }
    FT_Face face = ft.face;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(o.size));

    int spaceAdvance = o.size / 3;
    if (FT_Load_Char(face, 32, FT_LOAD_DEFAULT) == 0)
        spaceAdvance = int((face->glyph->advance.x + 32) >> 6);

    std::vector<Glyph> glyphs;
    std::vector<int> missing;
    for (int code : Charset()) {
        Glyph g;
        if (RenderGlyph(face, code, o.outline, g))
            glyphs.push_back(std::move(g));
        else
            missing.push_back(code);
    }
    for (int code : missing)
        std::fprintf(stderr, "fontbaker: %s has no glyph for U+%04X\n", o.ttf.c_str(), code);

    // The line box holds every glyph, stacked accents included, so lines never overlap.
    int ascent = int((face->size->metrics.ascender + 63) >> 6) + o.outline;
    int descent = int((-face->size->metrics.descender + 63) >> 6) + o.outline;
    for (const Glyph& g : glyphs) {
        ascent = std::max(ascent, g.top);
        descent = std::max(descent, g.h - g.top);
    }
    ascent += o.topExtra;
    const int lineHeight = ascent + descent;

    std::vector<Glyph*> order;
    for (Glyph& g : glyphs)
        order.push_back(&g);
    const int height = Pack(order, o.width);
    if (height < 0) {
        std::fprintf(stderr, "fontbaker: a glyph of %s is wider than --width %d\n", o.ttf.c_str(), o.width);
        return 1;
    }

    std::vector<unsigned char> rgba(size_t(o.width) * height * 4, 0);
    Paint(o, glyphs, ascent, lineHeight, rgba, o.width);
    std::vector<Kerning> kerning = KerningPairs(face, glyphs);

    if (!WritePicture(o.out + ".png", rgba, o.width, height)) {
        std::fprintf(stderr, "fontbaker: cannot write %s.png: %s\n", o.out.c_str(), SDL_GetError());
        return 1;
    }
    if (!WriteTable(o.out + ".fnt", o, glyphs, kerning, ascent, lineHeight, spaceAdvance, o.width, height)) {
        std::fprintf(stderr, "fontbaker: cannot write %s.fnt\n", o.out.c_str());
        return 1;
    }
    return 0;
}
