/*
 * Draws one line of text with each baked font into an off-screen picture, saves it as a PNG, loads
 * it again and counts its inked pixels. The counts are compared with the box that the font node
 * reports for itself, so the test ties the layout's measurements to what is really drawn. It needs
 * no reference picture.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace {

// Also used for both sizes given to the engine, and the pixel sums below take one design unit as
// one pixel.
constexpr int kWidth = 1400;
constexpr int kHeight = 200;
// The line's top-left corner in the picture (design units, y up).
constexpr float kLeft = 40;
constexpr float kTop = 150;

struct BakedFont {
  const char* file;
  const char* key;
};

class FontRenderTest : public ::testing::TestWithParam<BakedFont> {
 protected:
  void SetUp() override {
    auto* files = engine::FileUtils::getInstance();
    searchPaths_ = files->getSearchPaths();
    writable_ = files->getWritablePath();
    files->setSearchPaths({ASSET_DIR "/"});
    // The picture is saved under a bare file name and read back from this folder.
    files->setWritablePath(dir_.path());
  }
  void TearDown() override {
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths(searchPaths_);
    files->setWritablePath(writable_);
  }

  // As members, the engine and the folder exist before SetUp runs and outlast TearDown, which
  // still uses the engine's file settings.
  HeadlessEngine engine_{{kWidth, kHeight}, {kWidth, kHeight}};
  TempDir dir_;

 private:
  std::vector<std::string> searchPaths_;
  std::string writable_;
};

}  // namespace

TEST_P(FontRenderTest, LineHasInkWhereTheTextIs) {
  const BakedFont baked = GetParam();
  QelFontManager::GetInstance()->Load(baked.file, baked.key);
  QelFont* font = QelFont::create();
  ASSERT_TRUE(font->Load(baked.key));
  font->SetHeight(64);
  // Latin, Greek, Cyrillic and Romanian letters in one line, so a font short of one script leaves
  // a gap.
  font->SetString("Zibbon Ωμέγα Жёлтый ĂȘț", false);
  font->setPosition(kLeft, kTop);
  const engine::Size size = font->GetSize();
  ASSERT_GT(size.width, 400);
  // At most 1400 - 2 * 40 = 1320 wide, which leaves the right margin free for the check of stray
  // ink.
  ASSERT_LT(size.width, kWidth - 2 * kLeft);
  EXPECT_EQ(size.height, 64);

  engine::RenderTexture* target = engine::RenderTexture::create(kWidth, kHeight);
  ASSERT_NE(target, nullptr);
  target->beginWithClear(0, 0, 0, 0);
  font->visit();
  target->end();
  const std::string name = std::string("font_") + baked.key + ".png";
  ASSERT_TRUE(target->saveToFile(name));

  SDL_Surface* loaded = IMG_Load((dir_.path() + name).c_str());
  ASSERT_NE(loaded, nullptr);
  // Fixes the byte order to red, green, blue, alpha whatever format the loader chose; the scan
  // below reads alpha as byte 3 of each pixel.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->w, kWidth);
  ASSERT_EQ(picture->h, kHeight);

  // The text box in picture rows and columns; glyphs may overhang it by a few pixels.
  const int left = static_cast<int>(kLeft);
  const int right = static_cast<int>(kLeft + size.width);
  // Design y grows upwards and picture rows grow downwards: the top edge at y = 150 becomes row
  // 200 - 150 = 50, and the bottom is row 114.
  const int top = kHeight - static_cast<int>(kTop);
  const int bottom = top + static_cast<int>(size.height);
  constexpr int kOverhang = 6;
  constexpr int kColumns = 8;
  int inkByColumn[kColumns] = {};
  int inkInside = 0;
  int inkOutside = 0;
  for (int y = 0; y < picture->h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
    const uint8_t* row = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch;
    for (int x = 0; x < picture->w; ++x) {
      if (row[x * 4 + 3] < 64) continue;
      if (x >= left && x < right && y >= top && y < bottom) {
        ++inkInside;
        // Splits the box into eighths. In a box 800 wide, offset 799 gives 799 * 8 / 800 = 7; x <
        // right keeps the index below 8.
        ++inkByColumn[(x - left) * kColumns / (right - left)];
      } else if (x < left - kOverhang || x >= right + kOverhang || y < top - kOverhang || y >= bottom + kOverhang) {
        ++inkOutside;
      }
    }
  }
  SDL_FreeSurface(picture);
  const int area = (right - left) * (bottom - top);
  // Ink must cover between a twentieth and a half of the box, which rules out both a nearly blank
  // line and solid blocks in place of letters.
  EXPECT_GT(inkInside, area / 20) << baked.key;
  EXPECT_LT(inkInside, area / 2) << baked.key;
  for (int c = 0; c < kColumns; ++c) EXPECT_GT(inkByColumn[c], 0) << baked.key << " column " << c;
  EXPECT_EQ(inkOutside, 0) << baked.key;
}

// The key becomes part of the test's name, so keys must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BakedFonts, FontRenderTest,
                         ::testing::Values(BakedFont{"Fonts/font_018.fnt", "gold"},
                                           BakedFont{"Fonts/font_007.fnt", "main"},
                                           BakedFont{"Fonts/font_020.fnt", "PLORVANTIX"},
                                           BakedFont{"Fonts/font_021.fnt", "main1"}),
                         [](const ::testing::TestParamInfo<BakedFont>& info) { return std::string(info.param.key); });
