#include <gtest/gtest.h>

#include <algorithm>

#include "FontFixture.h"
#include "QeLayout/CharSprite.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/TempDir.h"

namespace {

using TextLayoutTest = FontFixture;
using Lines = std::vector<std::string>;

CharSprite* Glyph(QelFont* font, size_t index) {
  return static_cast<CharSprite*>(font->GetBatch()->getChildren().at(index));
}

// Lines, widths centred on the origin so each line's first glyph sits at -width / 2.
struct Wrapped {
  Lines lines;
  engine::Size size;
};

Wrapped Wrap(QelFont* font, int width, const char* text) {
  font->SetWidth(width);
  font->SetHAlign(1);
  font->SetString(text, true);
  return {FontFixture::DrawnLines(font), font->GetSize()};
}

}  // namespace

TEST_F(TextLayoutTest, WrapsAtSpacesToTheWidth) {
  struct Case {
    int width;
    const char* text;
    Lines lines;
    float widest;
    int lineCount;
  };
  const Case cases[] = {
      {50, "aaa bbb ccc", {"aaa", "bbb", "ccc"}, 30, 3},
      // At the space after bbb the line measures 80, within 75 + 5; at the end 110 is split once.
      {75, "aaa bbb ccc", {"aaa bbb", "ccc"}, 70, 2},
      {30, "aaaaaaaa", {"aaaaaaaa"}, 80, 1},
      {30, "aaaaaaaa bb", {"aaaaaaaa", "bb"}, 80, 2},
      {0, "aaa bbb ccc", {"aaa bbb ccc"}, 110, 1},
      {30, "aaaaa bbbbbb", {"aaaaa", "bbbbbb"}, 60, 2},
      // Too wide at the end with its only space last: finished whole (the space is measured),
      // neither an empty line nor a lost first letter.
      {30, "aaaaaaaaaa ", {"aaaaaaaaaa"}, 110, 1},
      {30, "aaaa ", {"aaaa"}, 50, 1},
  };
  for (const Case& c : cases) {
    QelFont* font = Font();
    const Wrapped out = Wrap(font, c.width, c.text);
    EXPECT_EQ(out.lines, c.lines) << c.text << " at " << c.width;
    EXPECT_EQ(out.size.width, c.widest) << c.text << " at " << c.width;
    EXPECT_EQ(out.size.height, 20.0f * c.lineCount) << c.text << " at " << c.width;
  }
}

TEST_F(TextLayoutTest, LineFeeds) {
  struct Case {
    const char* text;
    int lineCount;
  };
  const Case cases[] = {{"a\nb", 2}, {"a\n", 1}, {"\n", 1}, {"a\n\nb", 3}, {"", 0}};
  for (const Case& c : cases) {
    QelFont* font = Font();
    font->SetString(c.text, false);
    EXPECT_EQ(font->GetSize().height, 20.0f * c.lineCount) << c.text;
  }
  QelFont* font = Font();
  font->SetString("a\n\nb", false);
  ASSERT_EQ(font->GetBatch()->getChildrenCount(), 2u);
  EXPECT_EQ(Glyph(font, 0)->getPositionY() - Glyph(font, 1)->getPositionY(), 40.0f);
}

TEST_F(TextLayoutTest, VerticalPlacementOfTwoLines) {
  struct Case {
    int v;
    float first;
    float second;
  };
  // Line height 20, spacing 4; "fontWeight" of the fixture is 3.
  for (const Case& c : {Case{2, 44, 20}, Case{1, 22, -2}, Case{0, -3, -27}}) {
    QelFont* font = Font();
    font->SetLineSpacing(4);
    font->SetVAlign(c.v);
    font->SetString("a\nb", false);
    ASSERT_EQ(font->GetBatch()->getChildrenCount(), 2u);
    EXPECT_EQ(Glyph(font, 0)->getPositionY(), c.first) << c.v;
    EXPECT_EQ(Glyph(font, 1)->getPositionY(), c.second) << c.v;
    EXPECT_EQ(Glyph(font, 0)->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(font->GetSize().height, 40.0f);
  }
}

TEST_F(TextLayoutTest, HorizontalPlacementInTheContentBox) {
  for (auto [h, x] : {std::pair<int, float>{0, -50}, {1, -30}, {2, -10}}) {
    QelFont* font = Font();
    font->setContentSize(engine::Size(100, 20));
    font->SetHAlign(h);
    font->SetString("aaaaaa", false);
    EXPECT_EQ(Glyph(font, 0)->getPositionX(), x) << h;
  }
}

TEST_F(TextLayoutTest, SizeTagDrawsAQuarterButMeasuresFull) {
  QelFont* font = Font();
  font->SetString("x<size>y</size>z", false);
  ASSERT_EQ(font->GetBatch()->getChildrenCount(), 3u);
  EXPECT_EQ(Glyph(font, 0)->getScale(), 1.0f);
  EXPECT_EQ(Glyph(font, 1)->getScale(), 0.25f);
  EXPECT_EQ(Glyph(font, 2)->getScale(), 1.0f);
  // y advances by a quarter on screen, but the line is measured as three full glyphs.
  EXPECT_EQ(Glyph(font, 2)->getPositionX(), 12.0f);
  EXPECT_EQ(font->GetSize().width, 30.0f);
}

TEST_F(TextLayoutTest, TagsOutOfTurnAreText) {
  QelFont* font = Font();
  font->SetString("</size><size><size>", false);
  EXPECT_EQ(DrawnLines(font), Lines{"</size><size>"});
}

TEST_F(TextLayoutTest, TextEndingInATagKeepsItsLastLine) {
  QelFont* font = Font();
  font->SetString("ab\ncd<green>ef</green>", false);
  EXPECT_EQ(DrawnLines(font), (Lines{"ab", "cdef"}));
  EXPECT_EQ(Glyph(font, 5)->getColor(), engine::Color3B(0, 255, 0));
  EXPECT_EQ(Glyph(font, 3)->getColor(), engine::Color3B::white());
}

TEST_F(TextLayoutTest, SetStringLaysOutOnlyOnChangeOrForce) {
  QelFont* font = Font();
  font->SetString("ab", false);
  CharSprite* first = Glyph(font, 0);
  font->SetString("ab", false);
  EXPECT_EQ(Glyph(font, 0), first);
  font->SetString("ab", true);
  EXPECT_NE(Glyph(font, 0), first);
  font->SetString(nullptr, false);
  EXPECT_EQ(font->GetBatch()->getChildrenCount(), 0u);
}

TEST_F(TextLayoutTest, TextsTheRulesMakeEqualAreNotLaidOutAgain) {
  TempDir dir;
  dir.write("data/LettersRules.txt", "q=a\n");
  auto* files = engine::FileUtils::getInstance();
  const auto paths = files->getSearchPaths();
  files->setSearchPaths({dir.path()});
  QelFontManager::GetInstance()->LoadReplacementRules();
  files->setSearchPaths(paths);

  QelFont* font = Font();
  font->SetString("ab", false);
  CharSprite* first = Glyph(font, 0);
  font->SetString("qb", false);
  EXPECT_EQ(Glyph(font, 0), first);
  EXPECT_EQ(font->GetString(), "ab");
}

TEST_F(TextLayoutTest, UpdateLinesAndContentSize) {
  QelFont* font = Font();
  font->SetString("abcd", false);
  font->MatchContentSizeToRealSize();
  EXPECT_EQ(font->getContentSize().width, 40.0f);
  EXPECT_EQ(font->getContentSize().height, 20.0f);
  font->SetHeight(10);
  font->UpdateLines();
  EXPECT_EQ(font->GetSize().width, 20.0f);
  EXPECT_EQ(Glyph(font, 0)->getScale(), 0.5f);

  QelFont* empty = Font();
  empty->UpdateLines();
  empty->MatchContentSizeToRealSize();
  EXPECT_EQ(empty->GetSize().width, 0.0f);
}

TEST_F(TextLayoutTest, ShrinkingTextKeepsItsLinesAndFitsTheWidth) {
  struct Case {
    int width;
    const char* text;
    Lines lines;  // as drawn, spaces aside: a shrunk space is too narrow to be told apart
    float scale;
  };
  const Case cases[] = {
      {50, "aaa bbb", {"aaabbb"}, 50.0f / 70},  // no wrap at the space: one smaller line
      {200, "aaa bbb", {"aaabbb"}, 1},           // fits: full size
      // One line would be below the readable share: two lines, split where the wider half is
      // narrowest, then shrunk to the width.
      {50, "aaa bbb ccc", {"aaa", "bbbccc"}, 50.0f / 70},
      {50, "aaaaaa b cc", {"aaaaaa", "bcc"}, 50.0f / 60},
      {40, "aaaaaaaaaa", {"aaaaaaaaaa"}, 0.4f},              // no space to break at: only smaller
      {50, "aaaa\nbbbbbbbbbb", {"aaaa", "bbbbbbbbbb"}, 0.5f},  // no space in the wide line either
      {50, "aaaa\nbbbbb bbbbb", {"aaaa", "bbbbb", "bbbbb"}, 1},  // a line feed still breaks
      {0, "aaa bbb ccc", {"aaabbbccc"}, 1},                  // no width: nothing to fit
  };
  for (const Case& c : cases) {
    QelFont* font = Font();
    font->SetShrinkToWidth(true);
    const Wrapped out = Wrap(font, c.width, c.text);
    Lines drawn = out.lines;
    for (std::string& line : drawn) line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    EXPECT_EQ(drawn, c.lines) << c.text << " at " << c.width;
    EXPECT_FLOAT_EQ(font->GetFontScale(), c.scale) << c.text << " at " << c.width;
    EXPECT_FLOAT_EQ(out.size.height, 20.0f * c.scale * static_cast<float>(c.lines.size())) << c.text << " at " << c.width;
    if (c.width > 0) {
      EXPECT_LE(out.size.width, c.width) << c.text;
    }
    // Every glyph is drawn, none cut.
    size_t letters = 0;
    for (const char* p = c.text; *p; ++p) letters += *p != ' ' && *p != '\n';
    EXPECT_EQ(font->GetBatch()->getChildrenCount(), letters) << c.text;
  }
}

TEST_F(TextLayoutTest, ShrinkIsWorkedOutAfreshAtEveryLayout) {
  QelFont* font = Font();
  font->SetShrinkToWidth(true);
  Wrap(font, 50, "aaaaaaaaaa");
  EXPECT_FLOAT_EQ(font->GetFontScale(), 0.5f);
  // A shorter text is full size again, not shrunk twice.
  font->SetString("aaa", false);
  EXPECT_FLOAT_EQ(font->GetFontScale(), 1.0f);
  EXPECT_EQ(font->GetSize(), engine::Size(30, 20));
  // A new height is measured from that height.
  font->SetString("aaaaaaaaaa", false);
  font->SetHeight(40);
  font->UpdateLines();
  EXPECT_FLOAT_EQ(font->GetFontScale(), 0.5f);
  EXPECT_LE(font->GetSize().width, 50);
  font->SetString("aa", false);
  EXPECT_FLOAT_EQ(font->GetFontScale(), 2.0f);
}
