/*
 * Puts a small known font in place before each test and restores the engine's shared state after
 * it. It also turns a drawn font node back into text, reading each letter from its sprite's place
 * in the picture and each space from the gaps between sprites.
 */
#include "FontFixture.h"

#include <algorithm>
#include <map>

#include "QeLayout/CharSprite.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/SpriteBatchNode.h"

void FontFixture::SetUp() {
  auto* files = engine::FileUtils::getInstance();
  searchPaths_ = files->getSearchPaths();
  // Must come before the Load below, whose path is relative to this folder.
  files->setSearchPaths({TEST_SOURCE_DIR "/"});
  QelFontManager::GetInstance()->ClearReplacementRules();
  QelFontManager::GetInstance()->Load("fonts/tiny.fnt", "tiny");
}

void FontFixture::TearDown() {
  QelFontManager::GetInstance()->ClearReplacementRules();
  engine::Director::getInstance()->reset();
  engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
}

void FontFixture::WriteTallFont(TempDir& dir) {
  dir.write("tall.fnt",
            "<font spaceWidth=\"12\"><char code=\"97\" x=\"10\" y=\"0\" w=\"15\" h=\"30\" dx=\"0\" dy=\"0\" "
            "advx=\"15\"/></font>");
  // The manager looks for the picture under the table's name with .png in place of .fnt, so the
  // copy has to be called tall.png.
  dir.write("tall.png", engine::FileUtils::getInstance()->getStringFromFile("fonts/tiny.png"));
  engine::FileUtils::getInstance()->addSearchPath(dir.path());
}

QelFont* FontFixture::Font(const char* key) {
  QelFont* font = QelFont::create();
  EXPECT_TRUE(font->Load(key)) << key;
  return font;
}

std::vector<std::string> FontFixture::DrawnLines(QelFont* font) {
  // Line top -> (x, letter), from the glyph sprites' positions and picture rectangles.
  std::map<float, std::vector<std::pair<float, char>>, std::greater<float>> rows;
  for (engine::Node* node : font->GetBatch()->getChildren()) {
    auto* sprite = dynamic_cast<CharSprite*>(node);
    EXPECT_NE(sprite, nullptr);
    if (!sprite) continue;
    // A glyph at x = 650 gives 650 / 10 + 32 = 97, the letter 'a'.
    const char letter = static_cast<char>(sprite->getTextureRect().origin.x / 10 + 32);
    // Sprites share a row only when their y is exactly equal; the map's descending order puts the
    // top line first.
    rows[sprite->getPositionY()].push_back({sprite->getPositionX(), letter});
  }
  std::vector<std::string> lines;
  for (auto& row : rows) {
    std::sort(row.second.begin(), row.second.end());
    std::string line;
    float expected = row.second.front().first;
    for (const auto& glyph : row.second) {
      // The slack of 5 absorbs kerning. After a glyph at 0, expected is 10: a next glyph at 17 or
      // 20 yields one space, one at 8 yields none.
      for (; expected + 5 < glyph.first; expected += 10) line += ' ';
      line += glyph.second;
      expected = glyph.first + 10;
    }
    lines.push_back(line);
  }
  return lines;
}
