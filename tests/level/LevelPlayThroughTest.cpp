#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "screens/MainScene.h"

using engine::Vec2;

namespace {

// A player who knows the solution: every piece is dragged by touch, through the engine's
// dispatcher, until each tile stands at its crossword cell relative to one origin on the board.
class LevelPlayThroughTest : public LevelTest {
 protected:
  // The board cell where a tile belongs.
  GridPos Target(const CellSprite* tile) const {
    return GridPos(origin_.row + tile->myPosRow, origin_.col + tile->myPosCol);
  }
  Vec2 OnScreen(const GridPos& at) const {
    return level_->board->convertToWorldSpace(level_->GetPositionForRowCol(at.row, at.col));
  }
  // Away from the strip zone, the top bar and the edges that scroll the board under a piece.
  bool Reachable(const GridPos& at) const {
    if (!level_->IsOnBoard(at.row, at.col)) return false;
    const Vec2 p = OnScreen(at);
    const float margin = static_cast<float>(level_->cellSize) + 10;
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    return p.x > margin && p.x < window.width - margin && p.y > 100 + margin &&
           p.y < static_cast<float>(level_->boardTop) - margin;
  }
  bool InSolution(const GridPos& at) const {
    return at.row >= origin_.row && at.row < origin_.row + level_->riddleSize.row && at.col >= origin_.col &&
           at.col < origin_.col + level_->riddleSize.col;
  }

  // The reachable origin whose solution cells hold the fewest tiles.
  void ChooseOrigin() {
    int best = -1;
    for (int r = 0; r + level_->riddleSize.row <= level_->gridSize.row; ++r) {
      for (int c = 0; c + level_->riddleSize.col <= level_->gridSize.col; ++c) {
        origin_ = GridPos(r, c);
        int taken = 0;
        bool reachable = true;
        for (const CellSprite* tile : level_->cells) {
          reachable = reachable && Reachable(Target(tile));
          if (level_->CellAt(Target(tile).row, Target(tile).col)) ++taken;
        }
        if (reachable && (best < 0 || taken < best)) {
          best = taken;
          chosen_ = origin_;
        }
      }
    }
    ASSERT_GE(best, 0) << "no reachable place for the crossword";
    origin_ = chosen_;
  }

  // Drags the piece so that `tile` comes to rest on `to`.
  void DragTile(CellSprite* tile, const GridPos& to) {
    const Vec2 from = level_->board->convertToWorldSpace(tile->getPosition());
    const Vec2 end = OnScreen(to);
    engine_->view()->injectTouchBegan(0, from);
    step();
    for (int i = 1; i <= 5; ++i) {
      engine_->view()->injectTouchMoved(0, from + (end - from) * (static_cast<float>(i) / 5));
      step();
    }
    engine_->view()->injectTouchEnded(0, end);
    step(30);  // swaps, flights and the re-centring after a word end
  }

  // A free reachable place outside the solution for the piece, found by moving its first tile.
  bool ParkingFor(SegmentDefinition* piece, GridPos& place) const {
    const CellSprite* first = piece->cells.front();
    for (int r = 0; r < level_->gridSize.row; ++r) {
      for (int c = 0; c < level_->gridSize.col; ++c) {
        bool fits = true;
        for (const CellSprite* tile : piece->cells) {
          const GridPos at(r + tile->row - first->row, c + tile->col - first->col);
          const CellSprite* there = level_->CellAt(at.row, at.col);
          fits = fits && Reachable(at) && !InSolution(at) && (!there || piece->HasCell(there));
        }
        if (fits) {
          place = GridPos(r, c);
          return true;
        }
      }
    }
    return false;
  }

  // Plays until every tile stands at its target; false when a step could not be taken.
  bool Solve() {
    for (size_t moves = 0; moves < 4 * level_->cells.size(); ++moves) {
      auto misplaced = std::find_if(level_->cells.begin(), level_->cells.end(),
                                    [&](CellSprite* tile) { return GridPos(tile->row, tile->col) != Target(tile); });
      if (misplaced == level_->cells.end()) return true;
      SegmentDefinition* piece = level_->GetSegmentForCell(*misplaced);
      // Tiles of other pieces on this piece's cells go aside first.
      SegmentDefinition* blocker = nullptr;
      for (const CellSprite* tile : piece->cells) {
        const CellSprite* there = level_->CellAt(Target(tile).row, Target(tile).col);
        if (there && !piece->HasCell(there)) blocker = level_->GetSegmentForCell(const_cast<CellSprite*>(there));
      }
      if (blocker) {
        GridPos place;
        if (!ParkingFor(blocker, place)) return false;
        DragTile(blocker->cells.front(), place);
      } else {
        DragTile(*misplaced, Target(*misplaced));
      }
    }
    return false;
  }

  LevelLayer* level_ = nullptr;
  GridPos origin_;
  GridPos chosen_;
};

}  // namespace

TEST_F(LevelPlayThroughTest, AGeneratedLevelPlayedByTouchToItsEnd) {
  const std::vector<std::vector<std::string>> puzzles = {
      {"CAT", "TEA", "ACE", "TEN"},
      {"PLANET", "ORBIT", "COMET", "STAR", "MOON", "NOVA", "SOLAR", "ASTEROID"},
  };
  for (const auto& words : puzzles) {
    UsePuzzles({words, {"DOG", "GOD", "ODE"}});  // a next level, so that the win keeps the screen
    Profile::GetInstance()->coins = 100;
    level_ = OpenLevel();
    ASSERT_NE(level_, nullptr);
    step(60);  // the pop-in ends
    const std::string name = words.front();
    PackDef* pack = InfoManager::GetInstance()->GetPackDef(level_->packId);
    ASSERT_EQ(pack->iterator, 0) << name;
    const size_t wordCount = level_->wordTexts.size();
    ASSERT_GE(wordCount, 3u) << name;

    ChooseOrigin();
    ASSERT_TRUE(Solve()) << name;

    std::set<int> solved(level_->solvedWords.begin(), level_->solvedWords.end());
    std::set<int> all;
    for (const auto& word : level_->wordTexts) all.insert(word.first);
    EXPECT_EQ(solved, all) << name;
    EXPECT_EQ(level_->solvedWords.size(), wordCount) << name;
    for (const CellSprite* tile : level_->cells) EXPECT_TRUE(tile->solved) << name << " " << tile->letter;
    EXPECT_EQ(level_->segments.size(), 1u) << name;  // every piece merged into one
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), 100.0 + static_cast<double>(wordCount)) << name;
    EXPECT_EQ(pack->iterator, 1) << name;

    step(120);  // the last coin lands
    auto* label = dynamic_cast<QelFont*>(level_->mainLayout->GetLayoutItem("TEXT_COINS"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetString(), std::to_string(100 + wordCount)) << name;

    scene()->CloseLevel();
    step(2);
  }
}
