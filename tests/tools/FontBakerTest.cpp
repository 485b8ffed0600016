// Checks the baked fonts in the built asset folder hold what the text node relies on.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "support/TempDir.h"

namespace {

int Attr(const TiXmlElement* e, const char* name)
{
    int value = -1;
    e->QueryIntAttribute(name, &value);
    return value;
}

class BakedFont : public testing::TestWithParam<const char*> {};

TEST_P(BakedFont, TableMatchesPicture)
{
    const std::string base = std::string(ASSET_DIR) + "/Fonts/" + GetParam();
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((base + ".fnt").c_str())) << doc.ErrorDesc();
    const TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);

    SDL_Surface* picture = IMG_Load((base + ".png").c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, Attr(root, "imgWidth"));
    EXPECT_EQ(picture->h, Attr(root, "imgHeight"));

    const TiXmlElement* first = root->FirstChildElement("char");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Attr(first, "code"), 32);
    const int lineHeight = Attr(first, "h");
    EXPECT_GT(lineHeight, 0);
    EXPECT_GT(Attr(root, "spaceWidth"), 10);  // "main" takes 10 off at run time

    std::set<int> codes;
    for (const TiXmlElement* c = first; c; c = c->NextSiblingElement("char")) {
        const int code = Attr(c, "code");
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
        const int x = Attr(c, "x"), y = Attr(c, "y"), w = Attr(c, "w"), h = Attr(c, "h");
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= picture->w && y + h <= picture->h) << "code " << code;
        EXPECT_GT(Attr(c, "advx"), 0) << "code " << code;
        // Glyphs stay within the line box, so lines never overlap.
        if (code != 32) {
            const int top = Attr(c, "dy");
            EXPECT_GE(top, 0) << "code " << code;
            EXPECT_LE(top + h, lineHeight) << "code " << code;
        }
    }
    // Letters of every script the languages use.
    for (int code : {0x41, 0x7A, 0x30, 0x3F, 0xE9, 0xDF, 0x151, 0x171, 0x105, 0x17E, 0x219, 0x21B, 0x3AC, 0x3C2, 0x401,
                     0x451, 0x44F, 0x20AC})
        EXPECT_TRUE(codes.count(code)) << "missing U+" << std::hex << code;

    // Kerning is searched by halves: strictly ascending (c1, c2).
    std::pair<int, int> last{-1, -1};
    for (const TiXmlElement* k = root->FirstChildElement("kerning"); k; k = k->NextSiblingElement("kerning")) {
        std::pair<int, int> pair{Attr(k, "c1"), Attr(k, "c2")};
        EXPECT_LT(last, pair);
        last = pair;
    }
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, BakedFont, testing::Values("font_007", "font_018", "font_020", "font_021"));

// A glyph wider than the picture cannot be packed: the baker refuses instead of painting
// past the picture's rows.
TEST(FontBaker, RefusesGlyphsWiderThanThePicture)
{
    TempDir dir;
    // The child's own leak check can abort under a loaded machine; only its exit status matters here.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TEST_HELPER_DIR) +
                                "/../tools/fontbaker --ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                                " --size 200 --width 64 --out " + dir.path() + "wide 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(dir.exists("wide.png"));
    EXPECT_FALSE(dir.exists("wide.fnt"));
}

// Room above the line lowers every glyph in a line that much taller; nothing else changes.
TEST(FontBaker, TopExtraLowersTheGlyphsInATallerLine)
{
    TempDir dir;
    auto bake = [&](const std::string& name, const std::string& extra) {
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TEST_HELPER_DIR) +
                                    "/../tools/fontbaker --ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    " --size 24 --width 512 " + extra + " --out " + dir.path() + name;
        return std::system(command.c_str());
    };
    ASSERT_EQ(bake("plain", ""), 0);
    ASSERT_EQ(bake("lowered", "--top-extra 7"), 0);
    TiXmlDocument plain, lowered;
    ASSERT_TRUE(plain.LoadFile((dir.path() + "plain.fnt").c_str()));
    ASSERT_TRUE(lowered.LoadFile((dir.path() + "lowered.fnt").c_str()));
    EXPECT_EQ(Attr(lowered.RootElement(), "lineDy"), Attr(plain.RootElement(), "lineDy") + 7);
    const TiXmlElement* a = plain.RootElement()->FirstChildElement("char");
    const TiXmlElement* b = lowered.RootElement()->FirstChildElement("char");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Attr(b, "h"), Attr(a, "h") + 7);  // the space's height is the line height
    int glyphs = 0;
    for (a = a->NextSiblingElement("char"), b = b->NextSiblingElement("char"); a && b;
         a = a->NextSiblingElement("char"), b = b->NextSiblingElement("char"), ++glyphs) {
        ASSERT_EQ(Attr(a, "code"), Attr(b, "code"));
        EXPECT_EQ(Attr(b, "dy"), Attr(a, "dy") + 7) << "code " << Attr(a, "code");
        EXPECT_EQ(Attr(b, "h"), Attr(a, "h")) << "code " << Attr(a, "code");
    }
    EXPECT_FALSE(a || b);
    EXPECT_GT(glyphs, 0);
}

}  // namespace
