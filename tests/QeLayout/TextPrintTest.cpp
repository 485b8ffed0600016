#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "QeLayout/CharSprite.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/TempDir.h"

namespace {

using TextPrintTest = FontFixture;

struct Drawn {
  float x;
  float y;
  float pictureX;
  bool operator==(const Drawn& o) const { return x == o.x && y == o.y && pictureX == o.pictureX; }
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "(" << d.x << ", " << d.y << " from " << d.pictureX << ")";
}

std::vector<Drawn> Glyphs(QelFont* font) {
  std::vector<Drawn> drawn;
  for (engine::Node* node : font->GetBatch()->getChildren()) {
    auto* sprite = static_cast<CharSprite*>(node);
    drawn.push_back({sprite->getPositionX(), sprite->getPositionY(), sprite->getTextureRect().origin.x});
  }
  return drawn;
}

// tiny's glyph of code c lies at x = (c - 32) * 10 in the picture.
float At(char c) { return static_cast<float>((c - 32) * 10); }

}  // namespace

TEST_F(TextPrintTest, PrintDrawsOneLineFromThePenBesideTheLaidOutText) {
  QelFont* font = Font();
  font->setColor(engine::Color3B(1, 2, 3));
  font->SetString("z", false);
  font->Print(vec2<int>(5, 7), "a b\nc<green>");
  const std::vector<Drawn> drawn = Glyphs(font);
  ASSERT_EQ(drawn.size(), 11u);
  EXPECT_EQ(drawn[1], (Drawn{5, 7, At('a')}));
  EXPECT_EQ(drawn[2], (Drawn{25, 7, At('b')}));
  // A line feed takes no room; tags are plain text here.
  EXPECT_EQ(drawn[3], (Drawn{35, 7, At('c')}));
  EXPECT_EQ(drawn[4], (Drawn{45, 7, At('<')}));
  for (engine::Node* glyph : font->GetBatch()->getChildren()) EXPECT_EQ(glyph->getColor(), engine::Color3B(1, 2, 3));
  // Drawn at the node's height.
  font->SetHeight(40);
  font->PrintToQuads(vec2<int>(0, 0), "ab");
  EXPECT_EQ(Glyphs(font).back(), (Drawn{20, 0, At('b')}));
}

// Drawn byte by byte, a letter of several bytes would be widened into codes no font has
// (0xFFC3 0xFFA9 for U+00E9) and vanish; it is drawn as the letter it is.
TEST_F(TextPrintTest, PrintDrawsLettersOfSeveralBytes) {
  TempDir dir;
  dir.write("accents.fnt",
            "<font spaceWidth=\"10\">"
            "<char code=\"97\" x=\"0\" y=\"0\" w=\"10\" h=\"20\" dx=\"0\" dy=\"0\" advx=\"10\"/>"
            "<char code=\"233\" x=\"10\" y=\"0\" w=\"10\" h=\"20\" dx=\"0\" dy=\"0\" advx=\"10\"/>"
            "<char code=\"65475\" x=\"20\" y=\"0\" w=\"10\" h=\"20\" dx=\"0\" dy=\"0\" advx=\"10\"/>"
            "</font>");
  dir.write("accents.png", engine::FileUtils::getInstance()->getStringFromFile("fonts/tiny.png"));
  engine::FileUtils::getInstance()->addSearchPath(dir.path());
  QelFontManager::GetInstance()->Load("accents.fnt", "accents");
  QelFont* font = Font("accents");
  font->Print(vec2<int>(), "a\xC3\xA9" "a");
  EXPECT_EQ(Glyphs(font), (std::vector<Drawn>{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}}));
  EXPECT_EQ(font->StringWidth("a\xC3\xA9" "a"), 30);
}

TEST_F(TextPrintTest, PrintInARectanglePlacesThePenByTheAlignment) {
  struct Case {
    float width;
    float height;
    int align;
    float x;
    float y;
  };
  // "ab" is 20 wide, its line 20 high; the box starts at (100, 200).
  const Case cases[] = {
      {60, 40, 0, 100, 200},          {60, 40, 1, 120, 200},          {60, 40, 2, 140, 200},
      {60, 40, 32768, 100, 210},      {60, 40, 65536, 100, 220},      {60, 40, 65538, 140, 220},
      {61, 41, 32769, 121, 211},      {60, 40, 3, 0, 200},            {60, 40, 3 << 15, 100, 0},
  };
  for (const Case& c : cases) {
    QelFont* font = Font();
    font->PrintToQuads(100, 200, c.width, c.height, c.align, "ab");
    EXPECT_EQ(Glyphs(font), (std::vector<Drawn>{{c.x, c.y, At('a')}, {c.x + 10, c.y, At('b')}})) << c.align;
  }
  // At twice the height the line is 40 high and the text 40 wide.
  QelFont* font = Font();
  font->SetHeight(40);
  font->PrintToQuads(100, 200, 60, 60, 32769, "ab");
  EXPECT_EQ(Glyphs(font).front(), (Drawn{110, 210, At('a')}));
}

TEST_F(TextPrintTest, UpdateStringDrawsTheTextLineByLineFromTheOrigin) {
  QelFont* font = Font();
  font->SetLineSpacing(4);
  font->SetHeight(40);
  font->SetHAlign(1);
  font->SetString("ab\ncd", false);
  font->GetBatch()->removeAllChildren();
  font->UpdateString();
  const std::vector<Drawn> lines{{0, 0, At('a')}, {20, 0, At('b')}, {0, -44, At('c')}, {20, -44, At('d')}};
  EXPECT_EQ(Glyphs(font), lines);
  // Nothing to draw on a node without a font.
  QelFont* empty = QelFont::create();
  empty->UpdateString();
  empty->Print(vec2<int>(), "ab");
  empty->PrintToQuads(0, 0, 10, 10, 1, "ab");
  EXPECT_EQ(empty->getChildrenCount(), 0u);
}
