/*
 * Checks how a QelFont node turns text into glyph sprites and widths, from loading a glyph table
 * under a key to the sprites placed in its batch. A test takes a node from the fixture, sets its
 * height, shift or colour, calls SetString and reads positions back through the batch. Glyph
 * tables come from one shared QelFontManager, so tests that need another table load it under
 * another key. The UTF-8 and UTF-16 helpers are tested here too.
 */
#include "QeLayout/QelFont.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FontFixture.h"
#include "QeLayout/CharSprite.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/TempDir.h"

namespace {

using QelFontTest = FontFixture;

std::vector<TextLineChar> Chars(const std::u16string& codes) {
  std::vector<TextLineChar> chars;
  for (char16_t c : codes) chars.push_back({static_cast<uint16_t>(c), engine::Color3B::white(), 1.0f});
  return chars;
}

// The index counts sprites, not characters: in "x ka" the space has none, so index 1 is k. The
// font must have loaded, as GetBatch() is null otherwise.
CharSprite* Glyph(QelFont* font, size_t index) {
  return static_cast<CharSprite*>(font->GetBatch()->getChildren().at(index));
}

}  // namespace

TEST_F(QelFontTest, LoadTakesTheLineHeightOfTheFirstGlyph) {
  QelFont* font = Font();
  EXPECT_EQ(font->StringHeight(), 20);
  EXPECT_EQ(font->GetHeight(), 20);
  EXPECT_EQ(font->GetFontScale(), 1.0f);
  ASSERT_NE(font->GetBatch(), nullptr);
  EXPECT_EQ(font->GetBatch()->getParent(), font);
  EXPECT_EQ(font->GetBatch()->getTexture(), QelFontManager::GetInstance()->GetTexture("tiny"));

  // Glyphs are scaled by the asked height over the line height, 40 / 20 = 2, and the advance
  // scales with them: b moves from x 10 to 20.
  font->SetHeight(40);
  font->SetString("ab", false);
  EXPECT_EQ(Glyph(font, 0)->getScale(), 2.0f);
  EXPECT_EQ(Glyph(font, 1)->getPositionX(), 20.0f);
  EXPECT_EQ(font->GetSize().height, 40.0f);
}

// Both alignments share one integer. A vertical 2 contributes 65536 and a horizontal 1 contributes
// 1, hence 65537. Each setter replaces its own part and keeps the other, so clearing the vertical
// part ends at 1.
TEST_F(QelFontTest, AlignmentPacksBothParts) {
  QelFont* font = Font();
  font->SetVAlign(2);
  EXPECT_EQ(font->GetAlign(), 65536);
  font->SetHAlign(1);
  EXPECT_EQ(font->GetAlign(), 65537);
  EXPECT_EQ(font->GetHAlign(), 1);
  EXPECT_EQ(font->GetVAlign(), 2);
  font->SetVAlign(0);
  EXPECT_EQ(font->GetAlign(), 1);
}

// Kerning belongs to an ordered pair: a before v takes 2 off, so "av" is 10 - 2 + 10 = 18, while v
// before a has no entry and gives 0.
TEST_F(QelFontTest, AdvancesWithKerningAndCharDx) {
  QelFont* font = Font();
  // Last glyph: w - dx only; others advx + kerning; a space before k is narrowed by its pair.
  EXPECT_EQ(font->StringWidth(Chars(u"ab")), 20);
  EXPECT_EQ(font->StringWidth(Chars(u"av")), 18);
  EXPECT_EQ(font->StringWidth(Chars(u"x k")), 27);
  EXPECT_EQ(font->StringWidth(Chars(u"ka")), 16);
  EXPECT_EQ(font->GetKerning('a', 'v'), -2);
  EXPECT_EQ(font->GetKerning('v', 'a'), 0);

  font->SetString("x ka", false);
  // x at 0, the space moves 10 - 3, k at 17, a after k's kerning at 23.
  ASSERT_EQ(font->GetBatch()->getChildrenCount(), 3u);
  EXPECT_EQ(Glyph(font, 1)->getPositionX(), 17.0f);
  EXPECT_EQ(Glyph(font, 2)->getPositionX(), 23.0f);
}

// At least one pair has to be lost in the unsorted table, not a fixed number, because which
// lookups still succeed depends on the order in that file.
TEST_F(QelFontTest, KerningNeedsSortedPairs) {
  QelFontManager::GetInstance()->Load("fonts/unsorted.fnt", "unsorted");
  QelFont* sorted = Font();
  QelFont* unsorted = Font("unsorted");
  int missed = 0;
  for (auto pair : {std::pair<uint16_t, uint16_t>{32, 'k'}, {'a', 'v'}, {'k', 'a'}}) {
    EXPECT_NE(sorted->GetKerning(pair.first, pair.second), 0);
    if (unsorted->GetKerning(pair.first, pair.second) == 0) ++missed;
  }
  EXPECT_GT(missed, 0);
}

// The key decides this, not the file: under "main" the space shrinks from 10 to 0, so "a b" is 10
// + 0 + 10 = 20.
TEST_F(QelFontTest, SpaceOfMainIsTenNarrower) {
  QelFontManager::GetInstance()->Load("fonts/tiny.fnt", "main");
  EXPECT_EQ(Font("main")->StringWidth(Chars(u"a b")), 20);
  EXPECT_EQ(Font()->StringWidth(Chars(u"a b")), 30);
}

TEST_F(QelFontTest, SpaceLikeCodes) {
  QelFont* font = Font();
  // 19 is half a space, the ideographic space a whole one; CR and BOM take no room.
  EXPECT_EQ(font->StringWidth(Chars(u"a\x13" "a")), 25);
  // The literals are in two parts because a hex escape takes in every hex digit that follows, and
  // the second a would become part of the code.
  EXPECT_EQ(font->StringWidth(Chars(u"a\x3000" "a")), 30);
  EXPECT_EQ(font->StringWidth(Chars(u"a\r\xFEFF" "a")), 20);
}

TEST_F(QelFontTest, CodeTheFontLacksIsSkippedWithoutAdvance) {
  QelFont* font = Font();
  font->SetString("a\xC3\xA9" "b", false);  // é is not in the fixture
  ASSERT_EQ(font->GetBatch()->getChildrenCount(), 2u);
  EXPECT_EQ(Glyph(font, 1)->getPositionX(), 10.0f);
  EXPECT_EQ(font->GetSize().width, 20.0f);
}

// A code point above 0xFFFF becomes the single unit 0xFFFF, not a surrogate pair, and that unit
// draws nothing.
TEST_F(QelFontTest, CodePointsBeyondSixteenBitsDrawNothing) {
  // U+10041 would read as 'A' (0x0041) if only its low 16 bits were kept.
  EXPECT_EQ(Utf8ToUtf16("a\xF0\x90\x81\x81" "b"), std::u16string(u"a\xFFFF" "b"));
  QelFont* font = Font();
  font->SetString("\xF0\x90\x81\x81", false);
  EXPECT_EQ(font->GetBatch()->getChildrenCount(), 0u);
}

TEST_F(QelFontTest, Utf8Decoding) {
  EXPECT_EQ(Utf8ToUtf16("Aé€"), std::u16string(u"Aé€"));
  EXPECT_EQ(Utf8Length("Aé€"), 3);
  EXPECT_EQ(Utf8DecodeChar("\x80"), 0xFFFF);
  // A sequence cut by the end of the text stops there.
  int length = 0;
  // E2 announces three bytes but only two are there. With a length of 2, a caller stepping by it
  // lands on the terminator.
  EXPECT_EQ(Utf8DecodeChar("\xE2\x82", &length), 0xFFFF);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(Utf8ToUtf16(nullptr), std::u16string());
}

// A tag's colour wins over the node's when the text is laid out, but a later setColor with a new
// colour repaints tagged glyphs too.
TEST_F(QelFontTest, ColourAndOpacityReachEveryGlyph) {
  QelFont* font = Font();
  font->setColor(engine::Color3B(10, 20, 30));
  font->setOpacity(100);
  font->SetString("a<green>b</green>", false);
  EXPECT_EQ(Glyph(font, 0)->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(Glyph(font, 1)->getColor(), engine::Color3B(0, 255, 0));
  EXPECT_EQ(Glyph(font, 1)->getOpacity(), 100);
  // Opacity never tints the colour, whatever is asked.
  font->setIsOpacityModifyRGB(true);
  font->setOpacity(50);
  EXPECT_FALSE(font->getIsOpacityModifyRGB());
  EXPECT_EQ(Glyph(font, 0)->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(Glyph(font, 0)->getOpacity(), 50);

  font->setColor(engine::Color3B(1, 2, 3));
  EXPECT_EQ(font->getColor(), engine::Color3B(1, 2, 3));
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Glyph(font, i)->getColor(), engine::Color3B(1, 2, 3));
  Glyph(font, 0)->setColor(engine::Color3B(9, 9, 9));
  font->setColor(engine::Color3B(1, 2, 3));  // already the node's colour: nothing changes
  EXPECT_EQ(Glyph(font, 0)->getColor(), engine::Color3B(9, 9, 9));
}

// A node without a font has no batch, so the calls that would touch it have to do nothing. Text
// given in that state is not kept.
TEST_F(QelFontTest, FailedLoadLeavesAQuietNode) {
  QelFontManager::GetInstance()->Load("fonts/empty.fnt", "no-glyphs");
  QelFontManager::GetInstance()->Load("fonts/flat.fnt", "flat");
  for (const char* key : {"no-glyphs", "flat", "never-loaded"}) {
    QelFont* font = QelFont::create();
    EXPECT_FALSE(font->Load(key)) << key;
    EXPECT_EQ(font->GetBatch(), nullptr);
    font->SetHeight(30);
    font->SetString("abc", true);
    font->UpdateLines();
    font->MatchContentSizeToRealSize();
    font->setColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(font->GetSize().width, 0.0f) << key;
    EXPECT_EQ(font->GetSize().height, 0.0f) << key;
    EXPECT_EQ(font->GetString(), "");
    EXPECT_EQ(font->getChildrenCount(), 0u);
  }
}

TEST_F(QelFontTest, LoadAfterAFailedOneWorks) {
  QelFont* font = QelFont::create();
  EXPECT_FALSE(font->Load("never-loaded"));
  EXPECT_TRUE(font->Load("tiny"));
  font->SetString("ab", false);
  EXPECT_EQ(font->GetSize().width, 20.0f);
}

// Found by fuzzing: metrics at the ends of the int range (a broken or hostile glyph table)
// overflowed the pen arithmetic (undefined behaviour, reported by the sanitizer build). The pen
// now stays clamped, whatever the table and sizes say.
TEST_F(QelFontTest, MetricsAtTheEndsOfTheIntRangeKeepThePenInRange) {
  TempDir dir;
  // The metrics sit at the two ends of a 32-bit int. The advance of a plus its kerning with b,
  // 2147483647 each, already exceeds that range.
  dir.write("huge.fnt",
            "<font fontWeight=\"-2147483648\" charDx=\"2147483647\" spaceWidth=\"-2147483648\">"
            "<char code=\"97\" x=\"0\" y=\"0\" w=\"2147483647\" h=\"1\" dx=\"-2147483648\" dy=\"0\" advx=\"2147483647\"/>"
            "<char code=\"98\" x=\"10\" y=\"0\" w=\"10\" h=\"16\" dx=\"0\" dy=\"0\" advx=\"13333333333\"/>"
            "<kerning c1=\"97\" c2=\"98\" offset=\"2147483647\"/></font>");
  dir.write("huge.png", engine::FileUtils::getInstance()->getStringFromFile("fonts/tiny.png"));
  dir.write("found.fnt", engine::FileUtils::getInstance()->getStringFromFile("fuzz-inputs/glyph-width-beyond-int.fnt"));
  dir.write("found.png", engine::FileUtils::getInstance()->getStringFromFile("fonts/tiny.png"));
  engine::FileUtils::getInstance()->addSearchPath(dir.path());
  // Loading the huge table as "main" adds the ten units that key takes off a space, here from a
  // width that is already the lowest int.
  for (const char* key : {"huge", "main", "found"}) {
    QelFontManager::GetInstance()->Load(std::string(key) == "found" ? "found.fnt" : "huge.fnt", key);
    QelFont* font = Font(key);
    font->SetHeight(64);
    font->SetWidth(30);
    font->SetString("ab ab\xE3\x80\x80" "ab abababab\nba stuv s", true);
    ASSERT_GT(font->GetBatch()->getChildren().size(), 0u);
    for (engine::Node* glyph : font->GetBatch()->getChildren()) {
      EXPECT_TRUE(std::isfinite(glyph->getPositionX()) && std::isfinite(glyph->getPositionY())) << key;
    }
    EXPECT_TRUE(std::isfinite(font->GetSize().width)) << key;
  }
}

TEST_F(QelFontTest, ReloadTakesTheKeysFontAfreshAndKeepsTheText) {
  TempDir dir;
  WriteTallFont(dir);
  QelFontManager* manager = QelFontManager::GetInstance();
  manager->Load("fonts/tiny.fnt", "reloaded");
  QelFont* font = Font("reloaded");
  font->SetHeight(40);
  font->Shift(5, 0);
  font->SetString("aa", false);
  const engine::Size laidOut = font->GetSize();

  manager->Load("tall.fnt", "reloaded");
  // Reload starts over from the key's current table: the height of 40 gives way to the new line
  // height of 30. The text is kept but its sprites are gone until UpdateLines(), so GetSize()
  // still reports the old layout. One child means the old batch was removed.
  ASSERT_TRUE(font->Reload());
  EXPECT_EQ(font->GetGlyphTable(), manager->GetGlyphTable("reloaded").get());
  EXPECT_EQ(font->GetBatch()->getParent(), font);
  EXPECT_EQ(font->GetBatch()->getChildrenCount(), 0u);
  EXPECT_EQ(font->getChildrenCount(), 1u);
  EXPECT_EQ(font->GetHeight(), 30);
  EXPECT_EQ(font->GetFontScale(), 1.0f);
  // Not laid out again until asked.
  EXPECT_EQ(font->GetString(), "aa");
  EXPECT_EQ(font->GetSize(), laidOut);
  font->UpdateLines();
  EXPECT_EQ(font->GetSize(), engine::Size(30, 30));
  EXPECT_EQ(Glyph(font, 0)->getTextureRect().origin.x, 10.0f);

  manager->Load("fonts/nopicture.fnt", "reloaded");
  // A failed reload does not fall back to the previous font; the node ends up without a batch, as
  // after a failed Load.
  EXPECT_FALSE(font->Reload());
  EXPECT_EQ(font->GetBatch(), nullptr);
  font->UpdateLines();
  EXPECT_EQ(font->getChildrenCount(), 0u);
}

// Both nodes start from the same shared table, so the adjustment must not be written into it. The
// width grows by 2 and not 4, because a still advances by 10 and only the last glyph counts with
// its own width: 10 + 12 = 22.
TEST_F(QelFontTest, ShiftAndExpandMoveThisNodesGlyphsOnly) {
  QelFont* font = Font();
  QelFont* other = Font();
  font->Shift(3, -2);
  font->Expand(2, 4);
  font->SetString("ab", false);
  other->SetString("ab", false);
  // 'a' is 10 x 16 at (650, 0) in the picture.
  EXPECT_EQ(Glyph(font, 0)->getTextureRect(), engine::Rect(653, -2, 12, 20));
  EXPECT_EQ(Glyph(other, 0)->getTextureRect(), engine::Rect(650, 0, 10, 16));
  // The first glyph's height is the line height; a last glyph advances by its width.
  EXPECT_EQ(font->StringHeight(), 24);
  EXPECT_EQ(font->GetSize().width, 22.0f);
  EXPECT_EQ(other->StringHeight(), 20);
  EXPECT_EQ(other->GetSize().width, 20.0f);
  EXPECT_EQ(other->GetGlyphTable(), QelFontManager::GetInstance()->GetGlyphTable("tiny").get());
}

TEST_F(QelFontTest, FloatPenMovesBySpaceLikeCodesInEitherDirection) {
  QelFont* font = Font();
  // The field moved is the expected change in x. For a space before k at scale 2 it is (10 - 3) *
  // 2 = 14; half a space leftwards at scale 2 is -10.
  struct Case {
    uint16_t code;
    uint16_t next;
    float direction;
    float scale;
    float moved;
    bool glyph;
  };
  const Case cases[] = {
      {32, 0, 1, 1, 10, false},       {32, 'k', 1, 2, 14, false},    {32, 'k', -1, 1, -7, false},
      {19, 0, 1, 1, 5, false},        {19, 0, -1, 2, -10, false},    {0x3000, 0, 1, 3, 30, false},
      {0x3000, 0, -1, 1, -30, false}, {10, 0, 1, 1, 0, false},       {13, 0, 1, 1, 0, false},
      {0xFEFF, 0, 1, 1, 0, false},    {'a', 'b', 1, 1, 0, true},     {0xE9, 0, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    vec2<float> pen(100, 7);
    // A drawable code returns its glyph and leaves the pen alone, so advancing past it is up to
    // the caller. The y scale of 5 must have no effect.
    const QelFont::Char* glyph = font->GetCharAndOffset(c.code, c.next, c.direction, pen, vec2<float>(c.scale, 5));
    EXPECT_EQ(pen, vec2<float>(100 + c.moved, 7)) << c.code;
    EXPECT_EQ(glyph, c.glyph ? font->GetCharByCode(c.code) : nullptr) << c.code;
  }
}

TEST_F(QelFontTest, EveryFormOfTextMeasuresAlike) {
  QelFont* font = Font();
  // x 10, the space 10 - 3 before k, k 10 - 4 before a, a 10.
  EXPECT_EQ(font->StringWidth(Chars(u"x ka")), 33);
  EXPECT_EQ(font->StringWidth(std::vector<uint16_t>{'x', ' ', 'k', 'a'}), 33);
  EXPECT_EQ(font->StringWidth("x ka"), 33);
  EXPECT_EQ(font->StringWidth(L"x ka"), 33);
  EXPECT_EQ(font->StringSize("x ka"), vec2<int>(33, 20));
  EXPECT_EQ(font->StringSize(L"x ka"), vec2<int>(33, 20));
  // A letter the font lacks takes no room, and beyond 16 bits it is not read as U+0041.
  EXPECT_EQ(font->StringWidth("a\xC3\xA9"), 10);
  EXPECT_EQ(font->StringWidth(L"a\U00010041"), 10);
  // The cast picks an overload, since a bare nullptr would fit several. A null text is 0 wide, but
  // its size still has the line height of 20.
  EXPECT_EQ(font->StringWidth(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(font->StringSize(static_cast<const wchar_t*>(nullptr)), vec2<int>(0, 20));
  font->SetHeight(40);
  EXPECT_EQ(font->StringWidth("x ka"), 66);
}

// The limit is in bytes, and the text takes 1 + 2 + 3 of them. A character counts if it begins
// before the limit: 2 still includes é, while 3 does not reach €. A negative limit means none.
TEST_F(QelFontTest, Utf8LengthByteLimitAndUtf16Helpers) {
  const struct {
    int limit;
    int length;
  } limits[] = {{-1, 3}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {6, 3}, {100, 3}};
  for (const auto& c : limits) EXPECT_EQ(Utf8Length("Aé€", c.limit), c.length) << c.limit;
  EXPECT_EQ(Utf8Length(nullptr), 0);

  EXPECT_EQ(Utf16Duplicate(u"a\xE9"), std::u16string(u"a\xE9"));
  EXPECT_EQ(Utf16Duplicate(nullptr), std::u16string());
  EXPECT_EQ(Utf16Length(u"a\xE9z"), 3);
  EXPECT_EQ(Utf16Length(u""), 0);
  EXPECT_EQ(Utf16Length(nullptr), 0);
  EXPECT_EQ(Utf16ToVector(u"a\xE9"), (std::vector<uint16_t>{'a', 0xE9}));
  EXPECT_TRUE(Utf16ToVector(nullptr).empty());
}
