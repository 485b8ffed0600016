#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/engParticleManager.h"
#include "content/PuzzleDef.h"
#include "puzzle/GridPos.h"
#include "support/ScreenFixture.h"
#include "support/SeededRandom.h"

class LevelLayer;
class SegmentDefinition;

// The screens' fixture with what the level needs on top: the launch's fonts and level
// layouts, a particle manager, seeded random sources, and pack 1 replaced by a small pack
// of fixture puzzles (restored afterwards).
class LevelTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pack 1 becomes these puzzles, each a list of English words; iterator 0.
  void UsePuzzles(const std::vector<std::vector<std::string>>& puzzles);
  // The menu, then the level opened over it as the puzzles button does.
  LevelLayer* OpenLevel();
  // A level screen in the scene with an empty board of a rows x cols crossword; nothing built.
  LevelLayer* BareLevel(int rows, int cols);
  // A piece of "A" tiles with these solution cells, standing on them; not yet in the grid.
  SegmentDefinition* AddPiece(LevelLayer* level, const std::vector<GridPos>& cells);
  // Where the middle of a layout item is on screen.
  static engine::Vec2 Centre(engine::Node* item);
  void Tap(const engine::Vec2& at);
  // The engine's random numbers from now on (the old source goes first: its end restores rand()).
  template <class Source>
  void Reseed(Source source) {
    random_.reset();
    random_ = std::make_unique<SeededRandom>(source);
  }

  std::unique_ptr<SeededRandom> random_;

 private:
  std::vector<PuzzleDef> savedPuzzles_;
  CParticleAPI api_;
  std::unique_ptr<engParticleManager> particles_;
};
