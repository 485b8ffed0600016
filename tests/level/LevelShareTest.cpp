// The free hint: the board fitted into view, the level screen saved as a picture, and the
// picture handed to the host's share view.
#include <filesystem>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "QeLayout/QelLayoutManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "level/LevelLayer.h"
#include "screens/HintsDialog.h"
#include "screens/MainScene.h"

namespace {

// The picture in RGBA, or null.
SDL_Surface* LoadPicture() {
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + LevelLayer::kSharePicture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  // PixelAt reads four bytes a pixel, so the decoded picture is converted first. The caller frees
  // the returned surface.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

// World y grows upward while picture rows count from the top, so y is flipped: in a picture 1024
// high, y 575 is read from row 448. The point must lie inside the picture, as nothing is clamped.
uint32_t PixelAt(SDL_Surface* s, engine::Vec2 world) {
  const int x = static_cast<int>(world.x);
  const int y = s->h - 1 - static_cast<int>(world.y);
  return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

class LevelShareTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // SetUp runs for each test, but the static flag lets the layout load once per process.
    static bool loaded = false;
    if (!loaded) {
      QelLayoutManager::GetInstance()->LoadXml("hints");
      loaded = true;
    }
    scene()->levelLayer = level_;
    // A picture left by an earlier test would otherwise pass for the one under test.
    std::remove((engine::FileUtils::getInstance()->getWritablePath() + LevelLayer::kSharePicture).c_str());
  }
  void TearDown() override {
    // Cleared before the base class tears down, so the scene keeps no pointer to this test's
    // level.
    scene()->levelLayer = nullptr;
    BoardTest::TearDown();
  }
  engine::Vec2 OnScreen(int row, int col) const {
    return level_->board->convertToWorldSpace(level_->GetPositionForRowCol(row, col));
  }
};

}  // namespace

TEST_F(LevelShareTest, TheBoardIsFittedAndTheScreenSharedAsAPictureOfTheWindow) {
  const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
  const struct {
    const char* what;
    int firstRow, lastRow, firstCol, lastCol;
  } cases[] = {{"one tile: zooms in", 8, 8, 5, 5},
               {"wide: the width decides", 2, 3, 0, 19},
               {"tall: the height decides", 0, 19, 9, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    host_.clear();
    Piece({{c.firstRow, c.firstCol, "A"}, {c.lastRow, c.lastCol, "B"}});
    Profile::GetInstance()->coins = 7;
    level_->FBHint();
    // The span counts both end cells plus one cell of margin on each side, hence + 3. Columns 0 to
    // 19 give 22 * 50 = 1100 and rows 2 to 3 give 200; in a 768 x 1024 window the width ratio,
    // about 0.698, is the smaller, so the scale is about 0.559.
    const float areaWidth = (c.lastCol - c.firstCol + 3) * 50.0f;
    const float areaHeight = (c.lastRow - c.firstRow + 3) * 50.0f;
    const float fit = std::min(window.width / areaWidth, window.height / areaHeight);
    EXPECT_FLOAT_EQ(level_->board->getScale(), 0.8f * fit);
    step(60);
    EXPECT_FLOAT_EQ(level_->board->getScale(), 0.8f * fit);  // the view keeps the fit
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), 7);

    ASSERT_EQ(host_.count("FBOpenPostView"), 1);
    // This takes the last host call, so the check also fails if another call follows the share
    // view.
    const auto& args = host_.calls().back().args;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + LevelLayer::kSharePicture;
    EXPECT_EQ(args, (std::vector<host::Value>{std::string(), static_cast<int>(window.width),
                                              static_cast<int>(window.height), path}));

    SDL_Surface* picture = LoadPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, static_cast<int>(window.width));
    EXPECT_EQ(picture->h, static_cast<int>(window.height));
    // A tile is drawn where it stands on screen, unlike the empty cell beside it.
    EXPECT_NE(PixelAt(picture, OnScreen(c.firstRow, c.firstCol)), PixelAt(picture, OnScreen(c.firstRow, c.firstCol + 1)));
    SDL_FreeSurface(picture);
  }
}

TEST_F(LevelShareTest, HintThreeIsFreeClosesTheDialogAndEachPressSharesOnce) {
  Piece({{8, 5, "A"}});
  Profile::GetInstance()->coins = 0;
  // The host's record is not cleared between presses, so the count must equal the press number.
  // With no coins at all, the second press shows that the hint needs none.
  for (int press = 1; press <= 2; ++press) {
    scene()->ShowHintsDialog();
    step(1);
    HintsDialog* dialog = scene()->GetHintsDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Hint3ButtonClicked(nullptr);
    step(60);
    EXPECT_EQ(scene()->GetHintsDialog(), nullptr);
    EXPECT_EQ(host_.count("FBOpenPostView"), press);
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), 0);
  }
}

TEST_F(LevelShareTest, AHostWithoutTheShareViewStillGetsThePictureWritten) {
  Piece({{8, 5, "A"}});
  host_.remove("FBOpenPostView");
  level_->FBHint();
  step(60);
  EXPECT_EQ(host_.count("FBOpenPostView"), 0);
  SDL_Surface* picture = LoadPicture();
  EXPECT_NE(picture, nullptr);
  // SDL_FreeSurface accepts null, so this holds even when the expectation above failed.
  SDL_FreeSurface(picture);
}

// The folder name below is spelled out and must equal LevelLayer::kSharePicture, or it would not
// block the write.
TEST_F(LevelShareTest, APictureThatCannotBeWrittenIsNotShared) {
  Piece({{8, 5, "A"}});
  // A folder where the picture should go: the write fails.
  std::filesystem::create_directories(data_.path() + "lastShare.png");
  level_->FBHint();
  step(60);
  EXPECT_EQ(host_.count("FBOpenPostView"), 0);
}
