/*
 * Renders the surroundings of a bare level's board and plays the entrance animations: the tiled
 * background picture, the decor along the edges, the fireflies, the hints layer, and the way
 * pieces pop in or flash. The rendering tests script the random values or the decor list, call
 * RenderCellsBg and read the children of cellsBg, where a lower-left anchor tells tiles from
 * decor. The animation tests call UpdateGrid first, start the animation and then step time by
 * hand. Decor list, game mode and search paths outlive a single level, so they are put back
 * afterwards.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/InfoManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "QeLayout/QelFont.h"
#include "level/CellSprite.h"
#include "level/SegmentDefinition.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kDice = "sfxAndroid/crystals_change.ogg";

// The rand()-style value that gives the engine's random float r.
int Raw(float r) { return r >= 1 ? SeededRandom::kMax : static_cast<int>(static_cast<double>(r) * SeededRandom::kMax); }

class LevelBackgroundTest : public LevelTest {
 protected:
  // The copy is taken before the list is loaded. If the list was empty, TearDown therefore puts
  // back an empty one, and the next test loads it again.
  void SetUp() override {
    LevelTest::SetUp();
    savedDecors_ = InfoManager::GetInstance()->decors;
    // The game's own decor list.
    if (savedDecors_.empty()) InfoManager::GetInstance()->LoadDecor();
  }
  // The game mode is reset here because one test switches to study mode, and the mode is static,
  // so it would carry over into later tests.
  void TearDown() override {
    InfoManager::GetInstance()->decors = savedDecors_;
    RiddleManager::gameMode = kGameModePuzzles;
    LevelTest::TearDown();
  }

  // The background tiles: half-size sprites anchored at their lower-left corner.
  static std::vector<engine::Sprite*> BackgroundTiles(LevelLayer* level) {
    std::vector<engine::Sprite*> tiles;
    for (engine::Node* child : level->cellsBg->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // The anchor is the sole mark that separates the two kinds of sprites. A decor sprite
      // anchored at (0, 0) would be taken for a tile here and be missing from DecorCount.
      if (sprite && sprite->getAnchorPoint() == engine::Vec2(0, 0)) tiles.push_back(sprite);
    }
    return tiles;
  }
  static size_t DecorCount(LevelLayer* level) {
    return level->cellsBg->getChildren().size() - BackgroundTiles(level).size();
  }
  size_t Plays(const std::string& path) const {
    const std::vector<std::string> played = audio_.playedPaths();
    return static_cast<size_t>(std::count(played.begin(), played.end(), path));
  }

  std::vector<DecorDef> savedDecors_;
};

}  // namespace

TEST_F(LevelBackgroundTest, RowsPopInFromTheBottomEveryThreeQuartersOfATenthOfASecond) {
  LevelLayer* level = BareLevel(3, 7);
  // Rows 5, 6 and 8 hold tiles; row 7 is empty and adds no delay.
  AddPiece(level, {{8, 3}, {8, 4}});
  AddPiece(level, {{6, 4}});
  AddPiece(level, {{5, 4}, {5, 5}});
  level->UpdateGrid();
  // Each occupied row starts 0.075 s after the occupied row below it: row 8 at 0.3 s, row 6 at 0.3
  // + 0.075 and row 5 at 0.3 + 2 x 0.075.
  const std::map<int, float> start = {{8, 0.3f}, {6, 0.375f}, {5, 0.45f}};

  level->AppearanceAnimation();
  for (CellSprite* cell : level->cells) {
    EXPECT_EQ(cell->getScale(), 0);
    EXPECT_EQ(cell->getOpacity(), 0);
  }
  const float dt = 0.005f;
  // A tile settles 0.6 s after its start, so the last row is done at 0.45 + 0.6 = 1.05 s. Running
  // to 1.2 s leaves time to spare for the final checks.
  for (float t = dt; t < 1.2f; t += dt) {
    step(1, dt);
    for (CellSprite* cell : level->cells) {
      const float begins = start.at(cell->myPosRow);
      // Frames from half a step before the start to a whole step after it are not checked, because
      // the summed t carries rounding errors and may fall on either side of the start.
      if (t < begins - dt / 2) {
        EXPECT_EQ(cell->getScale(), 0) << "row " << cell->myPosRow << " at " << t;
      } else if (t > begins + dt && t < begins + 0.4f) {
        EXPECT_GT(cell->getScale(), 0) << "row " << cell->myPosRow << " at " << t;
      }
    }
    // This picks the single frame nearest 0.7 s: 0.4 s into the growth of row 8, but only 0.25 s
    // into that of row 5.
    if (std::fabs(t - 0.7f) < dt / 2) {
      // The bottom row has grown past full size; the top row is still growing.
      EXPECT_NEAR(level->CellAt(8, 3)->getScale(), 1.3f, 0.01f);
      EXPECT_LT(level->CellAt(5, 4)->getScale(), 1.3f);
    }
  }
  // Three rows popped in, yet the sound played once: it belongs to the whole entrance, not to a
  // row or a tile.
  EXPECT_EQ(Plays(kDice), 1u);
  for (CellSprite* cell : level->cells) {
    EXPECT_FLOAT_EQ(cell->getScale(), 1);
    EXPECT_EQ(cell->getOpacity(), 255);
    EXPECT_EQ(cell->shadow->getOpacity(), 255);
    EXPECT_EQ(cell->letterLabel->getOpacity(), 255);
  }
}

TEST_F(LevelBackgroundTest, ALoneTilePopsInSilentlyAndFlashes) {
  LevelLayer* level = BareLevel(3, 7);
  CellSprite* tile = AddPiece(level, {{4, 4}})->cells[0];
  level->UpdateGrid();
  level->AppearanceAnimation();
  // Eighteen frames of about 16 ms end at 0.29 s, just short of the 0.3 s at which the lowest
  // occupied row starts.
  step(18, 0.29f / 18);
  EXPECT_EQ(tile->getScale(), 0);
  step(6, 0.6f / 6);  // 0.89 s: settling
  EXPECT_FALSE(tile->effectsBox->isVisible());
  step(3, 0.02f);  // 0.95 s: settled at 0.9 s, the flash runs
  EXPECT_FLOAT_EQ(tile->getScale(), 1);
  EXPECT_TRUE(tile->effectsBox->isVisible());
  EXPECT_GT(tile->effectsBox->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(Plays(kDice), 0u);
}

TEST_F(LevelBackgroundTest, BackgroundTilesCoverTheBoardAndAWindowAroundIt) {
  LevelLayer* level = BareLevel(3, 7);
  level->RenderCellsBg(true);
  // 512 x 512 pictures at half size on a 1000 x 1000 board, window 768 x 1024:
  // mx = 3, my = 4, cols = 4 + 6, rows = 4 + 8, both bounds included.
  const std::vector<engine::Sprite*> tiles = BackgroundTiles(level);
  ASSERT_EQ(tiles.size(), 11u * 13u);
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (engine::Sprite* tile : tiles) {
    EXPECT_FLOAT_EQ(tile->getScale(), 0.5f);
    left = std::min(left, tile->getPositionX());
    bottom = std::min(bottom, tile->getPositionY());
    right = std::max(right, tile->getPositionX() + 256);
    top = std::max(top, tile->getPositionY() + 256);
  }
  // Three tiles of 512 x 0.5 = 256 to the left give -768 and four below give -1024, exactly one
  // window width and height. On the far sides the tiles end at -768 + 11 x 256 = 2048 and -1024 +
  // 13 x 256 = 2304, beyond the 1768 and 2024 needed, so those are checked as lower bounds.
  EXPECT_FLOAT_EQ(left, -768);
  EXPECT_FLOAT_EQ(bottom, -1024);
  EXPECT_GE(right, 1000 + 768);
  EXPECT_GE(top, 1000 + 1024);

  EXPECT_EQ(level->cellsBg->getParent(), level->board);
  EXPECT_EQ(level->cellsBg->getLocalZOrder(), 0);
  ASSERT_NE(level->fireflies, nullptr);
  EXPECT_EQ(level->fireflies->getLocalZOrder(), 2);
  EXPECT_EQ(level->fireflies->getPosition(), engine::Vec2(500, 500));
  ASSERT_NE(level->hintsLayer, nullptr);
  EXPECT_EQ(level->hintsLayer->getParent(), level->board);
  EXPECT_EQ(level->hintsLayer->getLocalZOrder(), 10);
}

TEST_F(LevelBackgroundTest, AMissingOrEmptyBackgroundPictureLeavesTheBackgroundBare) {
  TempDir empty;  // empty files in front of the real assets
  for (int n = 1; n <= 4; ++n) empty.write("gfx/BG/bg_" + std::to_string(n) + ".png", "");
  TempDir nothing;  // no pictures at all, decor neither
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::vector<std::string> saved = files->getSearchPaths();
  std::vector<std::string> emptyFirst = saved;
  // Search paths are tried in order, so the empty files hide the real pictures in the first case.
  // In the second case the only directory holds no files at all.
  emptyFirst.insert(emptyFirst.begin(), empty.path());
  for (const std::vector<std::string>& paths : {emptyFirst, std::vector<std::string>{nothing.path()}}) {
    files->setSearchPaths(paths);
    LevelLayer* level = BareLevel(3, 7);
    level->RenderCellsBg(true);
    EXPECT_TRUE(BackgroundTiles(level).empty()) << paths.front();
    // The hints layer and the fireflies do not depend on the picture and have to exist even when
    // no tile could be made.
    EXPECT_NE(level->hintsLayer, nullptr);
    EXPECT_NE(level->fireflies, nullptr);
    level->removeFromParent();
  }
  files->setSearchPaths(saved);
}

TEST_F(LevelBackgroundTest, BackgroundPictureFollowsTheDrawInPuzzlesAndTheProgressInStudy) {
  // mode, random draw or study progress, picture
  const std::tuple<int, float, int> cases[] = {
      {kGameModePuzzles, 0.05f, 1}, {kGameModePuzzles, 0.39f, 1}, {kGameModePuzzles, 0.41f, 2},
      {kGameModePuzzles, 0.7f, 3},  {kGameModePuzzles, 1.0f, 4},  {kGameModeStudy, 0, 1},
      {kGameModeStudy, 1, 1},       {kGameModeStudy, 2, 2},       {kGameModeStudy, 3, 3},
      {kGameModeStudy, 4, 1},       {kGameModeStudy, 7, 3}};
  // The value is a random draw in puzzle mode and a progress count in study mode. The border
  // between pictures 1 and 2 lies between draws of 0.39 and 0.41, and a full draw of 1.0 still
  // gives 4. The study cases fit a remainder by four with 0 taken as 1: 4 gives 1 and 7 gives 3.
  for (const auto& [mode, value, picture] : cases) {
    RiddleManager::gameMode = mode;
    if (mode == kGameModeStudy) {
      Profile::GetInstance()->SetIterator(static_cast<int>(value));
    } else {
      Reseed(std::vector<int>{Raw(value), 0});  // the draw, then no decor
    }
    LevelLayer* level = BareLevel(3, 7);
    level->RenderCellsBg(true);
    EXPECT_EQ(level->bgIndex, picture) << mode << " " << value;
    level->removeFromParent();
  }
}

TEST_F(LevelBackgroundTest, ALaterLevelKeepsThePictureAndTheFirefliesAndReplacesTheDecor) {
  LevelLayer* level = BareLevel(3, 7);
  Reseed(std::vector<int>{Raw(0.7f), Raw(0.9f), Raw(0.5f)});
  level->RenderCellsBg(true);
  ASSERT_EQ(level->bgIndex, 3);
  engine::Node* firstBg = level->cellsBg;
  engine::Node* firstHints = level->hintsLayer;
  EngParticlesNode* fireflies = level->fireflies;
  // The second render takes this node off the board. Holding it lets its parent be read afterwards
  // and keeps its address from being reused, which would spoil the comparison with the new node.
  firstBg->retain();
  EXPECT_GT(DecorCount(level), 0u);

  Reseed(std::vector<int>{0});  // a fresh draw would give picture 1; no decor
  level->RenderCellsBg(false);
  EXPECT_EQ(level->bgIndex, 3);
  EXPECT_EQ(level->fireflies, fireflies);
  EXPECT_EQ(fireflies->getParent(), level->board);
  EXPECT_NE(level->cellsBg, firstBg);
  EXPECT_EQ(firstBg->getParent(), nullptr);
  EXPECT_NE(level->hintsLayer, firstHints);
  EXPECT_EQ(DecorCount(level), 0u);
  EXPECT_EQ(BackgroundTiles(level).size(), 11u * 13u);
  firstBg->release();
}

TEST_F(LevelBackgroundTest, DecorKeepsToItsLimitAroundTheWholeBoard) {
  InfoManager::GetInstance()->decors = {{"gfx/decors/stone_1.png", 1, false}};
  Reseed(std::vector<int>{Raw(0.9f)});  // every picture is drawn
  LevelLayer* level = BareLevel(3, 7);
  std::map<std::string, int> uses;
  float cursor = 0;
  engine::Sprite* stone = level->MakeDecorSprite(&cursor, &uses, true);
  ASSERT_NE(stone, nullptr);
  // The cursor marks where the next picture begins. A stone 80 wide placed at cursor 0 is centred
  // at 40, and the cursor moves on by 1.2 widths to 96.
  EXPECT_FLOAT_EQ(cursor, 80 * 1.2f);
  EXPECT_EQ(stone->getPosition(), engine::Vec2(40, 0));
  // Limit reached: only the cursor moves.
  for (float expected : {146.0f, 196.0f}) {
    // A refused call returns null but still adds 50, from 96 to 146 to 196, so placing along an
    // edge gets to its end even when no picture may be used any more.
    EXPECT_EQ(level->MakeDecorSprite(&cursor, &uses, false), nullptr);
    EXPECT_FLOAT_EQ(cursor, expected);
  }
  EXPECT_EQ(uses["gfx/decors/stone_1.png"], 1);

  // The limit holds for all four edges of a render together: a limit of 1 gives one stone in all,
  // not one per edge. The counts in the local map above play no part in it.
  level->RenderCellsBg(true);
  EXPECT_EQ(DecorCount(level), 1u);
  // An empty decor list leaves gaps only.
  InfoManager::GetInstance()->decors.clear();
  level->RenderCellsBg(false);
  EXPECT_EQ(DecorCount(level), 0u);
}

TEST_F(LevelBackgroundTest, DecorStandsJustOutsideEachEdge) {
  InfoManager::GetInstance()->decors = {{"gfx/decors/stone_2.png", 1000, false}};
  Reseed(std::vector<int>{Raw(0.9f)});
  LevelLayer* level = BareLevel(3, 7);
  level->RenderCellsBg(true);
  // 64 x 64 pictures pushed out by 0.9 x 2 % of the window.
  const float topY = 1032 + 0.9f * 1024 * 0.02f, bottomY = -32 - 0.9f * 1024 * 0.02f;
  // Half a picture is 32, so its inner edge stands off the board by the push alone. On the left
  // that gives -32 - 13.824 = -45.824, and at the top 1032 + 18.432 = 1050.432.
  const float leftX = -32 - 0.9f * 768 * 0.02f, rightX = 1032 + 0.9f * 768 * 0.02f;
  auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
  // Pictures are spaced 64 x 1.2 = 76.8 apart. The thirteenth leaves the cursor at 13 x 76.8 =
  // 998.4, still short of 1000, so a fourteenth follows on each edge.
  int top = 0, bottom = 0, left = 0, right = 0;
  for (engine::Node* child : level->cellsBg->getChildren()) {
    if (child->getAnchorPoint() == engine::Vec2(0, 0)) continue;
    const engine::Vec2 at = child->getPosition();
    if (near(at.y, topY)) {
      ++top;
    } else if (near(at.y, bottomY)) {
      ++bottom;
    } else if (near(at.x, leftX)) {
      ++left;
    } else {
      EXPECT_TRUE(near(at.x, rightX)) << at.x << "," << at.y;
      ++right;
    }
  }
  // Spaced 64 x 1.2 apart until the cursor passes 1000.
  for (int count : {top, bottom, left, right}) EXPECT_EQ(count, 14);
}

TEST_F(LevelBackgroundTest, ABoardThePackerEnlargesGetsItsBackgroundAnew) {
  InfoManager::GetInstance()->decors = {{"gfx/decors/stone_2.png", 1000, false}};
  Reseed(std::vector<int>{Raw(0.9f)});
  LevelLayer* level = BareLevel(3, 7);
  level->RenderCellsBg(true);
  // The 150 single tiles need more room than the 20 x 20 board has, so ShuffleSegments enlarges it
  // and has to render the background again for the new size.
  for (int i = 0; i < 150; ++i) AddPiece(level, {{i / 10, i % 10}});
  level->ShuffleSegments();
  ASSERT_GT(level->gridSize.row, 20);
  // The side is read after the shuffle, since the checks below measure against the enlarged board
  // and not the one that was rendered first.
  const float side = level->boardSize.width;

  EXPECT_EQ(level->fireflies->getPosition(), engine::Vec2(side / 2, side / 2));
  float right = -1e9f, top = -1e9f;
  for (engine::Sprite* tile : BackgroundTiles(level)) {
    right = std::max(right, tile->getPositionX() + 256);
    top = std::max(top, tile->getPositionY() + 256);
  }
  EXPECT_GE(right, side + 768);
  EXPECT_GE(top, side + 1024);
  // The decor frames the new board: none on it, and the top row runs along its whole width.
  float topRowEnd = 0;
  for (engine::Node* child : level->cellsBg->getChildren()) {
    if (child->getAnchorPoint() == engine::Vec2(0, 0)) continue;
    const engine::Vec2 at = child->getPosition();
    EXPECT_FALSE(at.x > 0 && at.x < side && at.y > 0 && at.y < side) << at.x << "," << at.y;
    if (at.y > side) topRowEnd = std::max(topRowEnd, at.x);
  }
  // The position is a picture's centre and the row ends within one spacing of the edge, so two
  // spacings of 76.8 allow for both.
  EXPECT_GT(topRowEnd, side - 2 * 64 * 1.2f);
}

TEST_F(LevelBackgroundTest, PiecesFlashOneAfterAnotherWithoutPoppingIn) {
  LevelLayer* level = BareLevel(3, 7);
  const std::vector<SegmentDefinition*> pieces = {AddPiece(level, {{4, 4}, {4, 5}}), AddPiece(level, {{6, 4}}),
                                                  AddPiece(level, {{8, 3}})};
  level->UpdateGrid();
  level->AppearanceAnimation2();
  // False means that at least one box is hidden. Pieces 1 and 2 have a single tile, so for them it
  // means that there is no flash at all.
  auto flashing = [](SegmentDefinition* piece) {
    bool all = true;
    for (CellSprite* cell : piece->cells) all = all && cell->effectsBox->isVisible();
    return all;
  };
  // The pieces start 0.15 s apart, at 0, 0.15 and 0.30 s. The samples at 0.01, 0.14, 0.16 and 0.31
  // s fall just beside those moments.
  step(1, 0.01f);
  EXPECT_TRUE(flashing(pieces[0]));
  EXPECT_FALSE(flashing(pieces[1]));
  step(1, 0.13f);  // 0.14 s
  EXPECT_FALSE(flashing(pieces[1]));
  step(1, 0.02f);  // 0.16 s
  KeepFrame("LEVEL_LOOKS_PNG_DIR", "pieces-flash");
  EXPECT_TRUE(flashing(pieces[1]));
  EXPECT_FALSE(flashing(pieces[2]));
  step(1, 0.15f);  // 0.31 s
  EXPECT_TRUE(flashing(pieces[2]));
  for (CellSprite* cell : level->cells) {
    EXPECT_FLOAT_EQ(cell->getScale(), 1);
    EXPECT_EQ(cell->getOpacity(), 255);
  }
}

TEST_F(LevelBackgroundTest, TestBackgroundsCycleAndEndWithNone) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  auto picture = [files](const char* path) {
    const std::vector<unsigned char> bytes = files->getDataFromFile(path);
    // Building the string from both iterators keeps the zero bytes of a picture, at which a C
    // string would end.
    return std::string(bytes.begin(), bytes.end());
  };
  TempDir tests;
  tests.write("gfx/BG/testbgs/1.png", picture("gfx/decors/stone_2.png"));  // 64 x 64
  tests.write("gfx/BG/testbgs/2.png", picture("gfx/BG/bg_1.png"));         // 512 x 512
  const std::vector<std::string> saved = files->getSearchPaths();
  std::vector<std::string> paths = saved;
  paths.insert(paths.begin(), tests.path());
  files->setSearchPaths(paths);

  LevelLayer* level = BareLevel(3, 7);  // a 1000 x 1000 board
  // Copies carry the tags 1000, 1001 and so on without a gap, so counting stops at the first tag
  // that is not found.
  auto copies = [level] {
    int n = 0;
    while (level->board->getChildByTag(1000 + n)) ++n;
    return n;
  };
  // index after the call, copies on the board, side of one copy
  const std::tuple<int, int, float> calls[] = {{1, 16 * 16, 64}, {2, 2 * 2, 512}, {0, 0, 0}, {1, 16 * 16, 64}};
  // Two files give three states, picture 1, picture 2 and none, and the fourth call starts again
  // at picture 1.
  for (const auto& [index, count, side] : calls) {
    level->UpdateBg();
    step();
    KeepFrame("LEVEL_LOOKS_PNG_DIR", "test-background-" + std::to_string(index));
    EXPECT_EQ(level->testBgIndex, index);
    ASSERT_EQ(copies(), count) << index;
    // Without copies there is no last one to look at, and a side of 0 must not reach the division
    // below.
    if (count == 0) continue;
    engine::Node* last = level->board->getChildByTag(1000 + count - 1);
    EXPECT_EQ(last->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(last->getLocalZOrder(), 0);
    // The copies run one past the whole number that fits: 1000 / 64 gives 15 + 1 = 16 per row,
    // with the last at 15 x 64 = 960, and 1000 / 512 gives 1 + 1 = 2.
    const int perRow = static_cast<int>(1000 / side) + 1;
    EXPECT_EQ(last->getPosition(), engine::Vec2((perRow - 1) * side, (perRow - 1) * side));
  }
  // A leftover copy would share its tag with a new one and escape the lookup by tag, so all tagged
  // children are counted here.
  size_t tagged = 0;
  for (engine::Node* child : level->board->getChildren()) tagged += child->getTag() >= 1000 ? 1 : 0;
  EXPECT_EQ(tagged, 16u * 16u);  // earlier copies are gone
  files->setSearchPaths(saved);
}
