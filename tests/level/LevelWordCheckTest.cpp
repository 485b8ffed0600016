/*
 * Checks what a dropped piece sets off: solved words, merged pieces, coins, the save, the flash of
 * wrong tiles and the step to the next level. Build places pieces and declares words over their
 * tiles, and DropBack lifts one piece and returns it by touch, so that the level's own drop
 * handling does the checking. Effects that are due at once are read right after the drop, and
 * those that need time after step(). A lone tile that belongs to no word keeps a level from being
 * won where the win sequence would disturb the checks.
 */
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "content/InfoManager.h"
#include "content/Profile.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/CoinSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"

using engine::Vec2;

namespace {

// The order of the cells is the order of the letters and need not follow the board: {8, 7}, {8,
// 6}, {8, 5} is a word written from right to left.
struct WordSpec {
  int id;
  std::vector<GridPos> cells;  // in letter order
  bool horizontal;
};

class LevelWordCheckTest : public BoardTest {
 protected:
  // Pieces standing on their cells, then the words they spell.
  std::vector<SegmentDefinition*> Build(const std::vector<std::vector<Tile>>& pieces,
                                        const std::vector<WordSpec>& words) {
    std::vector<SegmentDefinition*> made;
    for (const auto& tiles : pieces) made.push_back(Piece(tiles));
    for (const WordSpec& word : words) {
      std::vector<CellSprite*> tiles;
      // Words are given by where their tiles stand now, so all the pieces have to exist first; a
      // cell may lie in a row other than the word's own.
      for (const GridPos& at : word.cells) tiles.push_back(TileAt(at.row, at.col));
      Word(word.id, tiles, word.horizontal);
    }
    return made;
  }
  // Lifts the piece four rows up, then drops it back where it stood by touch.
  void DropBack(SegmentDefinition* piece) {
    // The four cells above must be free and on the board, so the piece has to stand in row 4 or
    // lower down.
    Shift(piece, -4, 0);
    level_->UpdateGrid();
    const Vec2 from = piece->cells[0]->getPosition();
    // Rows count downwards but y grows upwards, so four rows down is 4 x 50 = 200 less in y.
    Drag(from, from + Vec2(0, -4 * 50.0f));
  }
  std::vector<int> Solved() const { return level_->solvedWords; }
  // The save file's entry of a pack or theme; null when the file or the entry is missing.
  static const rapidjson::Value* SavedEntry(rapidjson::Document& saved, const char* member, const std::string& key) {
    saved.Parse(Profile::GetInstance()->GetSaveString().c_str());
    if (!saved.IsObject() || !saved.HasMember(member) || !saved[member].IsObject()) return nullptr;
    auto entry = saved[member].FindMember(key.c_str());
    return entry == saved[member].MemberEnd() || !entry->value.IsObject() ? nullptr : &entry->value;
  }
  // The study themes become one, id 77, holding word 1 with its coin paid before or not.
  static void OneTheme(bool paidBefore) {
    ThemeDef theme;
    theme.id = 77;
    WordDef word;
    word.id = 1;
    word.awarded = paidBefore;
    theme.words[1] = word;
    InfoManager::GetInstance()->studyThemes = {theme};
  }
  // Matches any part of the path, so a sound can be named without its folder and ending.
  int Plays(const std::string& sound) const {
    const auto paths = audio_.playedPaths();
    return static_cast<int>(std::count_if(paths.begin(), paths.end(),
                                          [&](const std::string& p) { return p.find(sound) != std::string::npos; }));
  }
};

}  // namespace

TEST_F(LevelWordCheckTest, ADropSolvesEveryWordItCompletes) {
  // piecesAfter includes the lone Q. In the first case three pieces and the Q make 4; the word
  // across merges T with CA and the word down merges the result with EA, which leaves 2.
  const struct {
    const char* name;
    std::vector<std::vector<Tile>> pieces;  // the last one is dropped
    std::vector<WordSpec> words;
    std::vector<int> solved;
    size_t piecesAfter;
  } cases[] = {
      {"across and down through one tile: both, merged twice",
       {{{8, 5, "C"}, {8, 6, "A"}}, {{9, 7, "E"}, {10, 7, "A"}}, {{8, 7, "T"}}},
       {{1, {{8, 5}, {8, 6}, {8, 7}}, true}, {2, {{8, 7}, {9, 7}, {10, 7}}, false}},
       {1, 2},
       2},
      {"two words through two tiles: both, into one piece",
       {{{8, 5, "C"}, {8, 6, "A"}}, {{9, 5, "D"}, {9, 6, "O"}}, {{8, 7, "T"}, {9, 7, "G"}}},
       {{1, {{8, 5}, {8, 6}, {8, 7}}, true}, {2, {{9, 5}, {9, 6}, {9, 7}}, true}},
       {1, 2},
       2},
      {"a gap in the word",
       {{{8, 5, "C"}, {8, 6, "A"}}, {{8, 8, "T"}}},
       {{1, {{8, 5}, {8, 6}, {8, 8}}, true}},
       {},
       3},
      {"right to left",
       {{{8, 7, "C"}}, {{8, 6, "A"}}, {{8, 5, "T"}}},
       {{1, {{8, 7}, {8, 6}, {8, 5}}, true}},
       {},
       4},
      {"top to bottom",
       {{{6, 4, "C"}, {7, 4, "A"}}, {{8, 4, "T"}}},
       {{1, {{6, 4}, {7, 4}, {8, 4}}, false}},
       {1},
       2},
  };
  for (const auto& c : cases) {
    Fresh();
    Profile::GetInstance()->coins = 100;
    // Any earlier save is removed, so that SaveWritten() speaks of this drop alone: a drop that
    // solves nothing must not write one.
    RemoveSave();
    std::vector<SegmentDefinition*> pieces = Build(c.pieces, c.words);
    Piece({{14, 12, "Q"}});  // a tile of no word: the level is not won
    DropBack(pieces.back());
    EXPECT_EQ(Solved(), c.solved) << c.name;
    // One coin for each solved word, paid to the profile at once: 102 after two words.
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), 100 + static_cast<double>(c.solved.size())) << c.name;
    EXPECT_EQ(level_->segments.size(), c.piecesAfter) << c.name;
    EXPECT_EQ(SaveWritten(), !c.solved.empty()) << c.name;
    for (CellSprite* tile : level_->cells) {
      // A tile where two words cross counts as solved as soon as either of them is, so both of its
      // indices are looked up.
      const bool inSolved = std::find(c.solved.begin(), c.solved.end(), tile->horWordIndex) != c.solved.end() ||
                            std::find(c.solved.begin(), c.solved.end(), tile->verWordIndex) != c.solved.end();
      EXPECT_EQ(tile->solved, inSolved) << c.name << " " << tile->letter;
    }
    step(150);  // the coins' flights end
  }
}

TEST_F(LevelWordCheckTest, TheCoinLabelChangesWhenTheCoinArrives) {
  Profile::GetInstance()->coins = 100;
  // Brings the label to 100 first, so that a later change can only come from the coin.
  level_->UpdateMoney();
  std::vector<SegmentDefinition*> pieces =
      Build({{{8, 5, "C"}, {8, 6, "A"}}, {{8, 7, "T"}}}, {{1, {{8, 5}, {8, 6}, {8, 7}}, true}});
  Piece({{14, 12, "Q"}});  // not won: a won level's coins land without a sound
  auto* label = dynamic_cast<QelFont*>(level_->mainLayout->GetLayoutItem("TEXT_COINS"));
  ASSERT_NE(label, nullptr);
  DropBack(pieces.back());
  // The profile is paid at the drop; only the label waits for the coin, which lands between 1.3 s
  // and 1.5 s.
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 101);
  step(78);  // 1.3 s after the drop
  EXPECT_EQ(label->GetString(), "100");
  step(12);
  EXPECT_EQ(label->GetString(), "101");
  EXPECT_EQ(Plays("get_coin"), 1);
}

TEST_F(LevelWordCheckTest, TheLastWordsCoinIsCountedOnTheBarBeforeTheCelebrationSlidesTheBarAway) {
  std::vector<ThemeDef>& themes = InfoManager::GetInstance()->studyThemes;
  const std::vector<ThemeDef> savedThemes = themes;
  // Without a coin to wait for, the celebration is due 0.2 s sooner.
  const struct {
    const char* name;
    int mode;
    bool paidBefore;  // study only: the word's coin was paid in an earlier pass
    float celebration;  // seconds from the drop
  } cases[] = {{"puzzle", kGameModePuzzles, false, 1.8f},
               {"study", kGameModeStudy, false, 1.8f},
               {"study, no coin", kGameModeStudy, true, 1.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RiddleManager::gameMode = c.mode;
    OneTheme(c.paidBefore);
    level_->packId = c.mode == kGameModeStudy ? 0 : 1;
    Fresh();
    // The sound log runs on from case to case; emptied here, it counts only this case's coin.
    audio_.plays.clear();
    Profile::GetInstance()->coins = 100;
    level_->UpdateMoney();
    std::vector<SegmentDefinition*> made =
        Build({{{8, 5, "C"}, {8, 6, "A"}}, {{8, 7, "T"}}}, {{1, {{8, 5}, {8, 6}, {8, 7}}, true}});
    auto* label = dynamic_cast<QelFont*>(level_->mainLayout->GetLayoutItem("TEXT_COINS"));
    engine::Node* bar = level_->mainLayout->GetLayoutItem("GROUP_TOP");
    ASSERT_TRUE(label && bar);
    const engine::Vec2 barHome = bar->getPosition();
    DropBack(made[1]);

    // Frame at which the label first showed the new sum; -1 means it never did.
    int counted = -1;
    int frame = 0;
    // Ends at the win, after which frame is the number of frames that it took; 200 frames, over 3
    // s, only bound the wait.
    for (; frame < 200 && !level_->won; ++frame) {
      step();
      if (counted < 0 && label->GetString() == "101") {
        counted = frame;
        EXPECT_EQ(bar->getPosition(), barHome) << "the bar had left";
        // Landed: the trail stops and only fades out from here.
        for (engine::Node* child : level_->getChildren()) {
          if (auto* coin = dynamic_cast<CoinSprite*>(child)) {
            ASSERT_NE(coin->GetParticlesNode(), nullptr);
            EXPECT_FALSE(coin->GetParticlesNode()->GetEmitterRef()->IsActive());
          }
        }
      }
    }
    // 1.8 s is frame 108; one and a half frames either way are allowed for rounding.
    EXPECT_NEAR(frame / 60.0f, c.celebration, 1.5f / 60);
    if (c.paidBefore) {
      EXPECT_EQ(counted, -1);
      EXPECT_EQ(Plays("get_coin"), 0);
    } else {
      EXPECT_GE(counted, 0) << "the coin was not counted before the celebration";
      // 0.35 s is 21 frames, so with the celebration at frame 108 the label must have changed by
      // about frame 87.
      EXPECT_GE((frame - counted) / 60.0f, 0.35f) << "the count was not on screen long enough to see";
      EXPECT_EQ(Plays("get_coin"), 1);
    }
    // Back to a playing screen for the next case.
    step(120);
    level_->stopAllActions();
    level_->completeLayout->setVisible(false);
    bar->stopAllActions();
    bar->setPosition(barHome);
  }
  RiddleManager::gameMode = kGameModePuzzles;
  themes = savedThemes;
}

TEST_F(LevelWordCheckTest, ARowSpellingAWordWithAnotherWordsTilesFlashesAndSwapsSameShapes) {
  // CAT across row 8, BAT across row 10; the two "AT" pieces stand in each other's rows.
  const std::vector<std::vector<Tile>> pieces = {
      {{8, 5, "C"}}, {{10, 5, "B"}}, {{10, 6, "A"}, {10, 7, "T"}}, {{8, 6, "A"}, {8, 7, "T"}}};
  // Each word claims the "AT" standing in the other word's row. Both rows read correctly, but with
  // two tiles that belong to the other word.
  const std::vector<WordSpec> words = {{1, {{8, 5}, {10, 6}, {10, 7}}, true}, {2, {{10, 5}, {8, 6}, {8, 7}}, true}};
  for (bool moving : {false, true}) {
    Fresh();
    audio_.plays.clear();
    RemoveSave();
    std::vector<SegmentDefinition*> made = Build(pieces, words);
    SegmentDefinition* right = made[2];  // CAT's own "AT", in BAT's row
    SegmentDefinition* wrong = made[3];
    CellSprite* rightA = right->cells[0];
    CellSprite* rightT = right->cells[1];
    CellSprite* wrongA = wrong->cells[0];
    // A tile still busy with an action: then no tile of either piece may move.
    if (moving) rightT->runAction(engine::DelayTime::create(5));
    DropBack(wrong);
    EXPECT_TRUE(wrongA->effectsBox->isVisible()) << moving;  // red
    EXPECT_TRUE(rightA->effectsBox->isVisible()) << moving;  // green
    EXPECT_GE(Plays("wrong_place"), 1) << moving;
    // A third of a second is enough for the swap, and far less than the 5 s delay that keeps the
    // busy tile occupied.
    step(20);
    if (moving) {
      EXPECT_EQ(rightA->getPosition(), CellCentre(10, 6));
      EXPECT_EQ(wrongA->getPosition(), CellCentre(8, 6));
      EXPECT_EQ(rightT->getPosition(), CellCentre(10, 7));
      EXPECT_EQ(TileAt(8, 6), wrongA);
      EXPECT_TRUE(Solved().empty());
      EXPECT_FALSE(SaveWritten());
    } else {
      // Swapped, and the check of the piece now standing right solved CAT.
      EXPECT_EQ(rightA->getPosition(), CellCentre(8, 6));
      EXPECT_EQ(wrongA->getPosition(), CellCentre(10, 6));
      EXPECT_EQ(TileAt(8, 7), rightT);
      EXPECT_EQ(TileAt(8, 6), rightA);
      EXPECT_EQ(TileAt(10, 6), wrongA);
      // BAT's row is right after the swap too, but it stays unsolved: only the piece that came
      // into row 8 is checked again.
      EXPECT_EQ(Solved(), std::vector<int>{1});
      EXPECT_TRUE(SaveWritten());
    }
    // With or without a swap, the level has to accept touches again and hold no piece.
    EXPECT_TRUE(level_->enabled) << moving;
    EXPECT_EQ(level_->selectedSegment, nullptr) << moving;
    step(150);
  }
}

TEST_F(LevelWordCheckTest, ARowOfTheRightTilesInTheWrongOrderFlashesOnlyTheMisplaced) {
  std::vector<SegmentDefinition*> made =
      Build({{{8, 5, "C"}}, {{8, 7, "A"}}, {{8, 6, "T"}}}, {{1, {{8, 5}, {8, 7}, {8, 6}}, true}});
  // "CTA" is no word of the level: nothing flashes.
  DropBack(made.back());
  for (CellSprite* tile : level_->cells) EXPECT_FALSE(tile->effectsBox->isVisible()) << tile->letter;

  // A word "CTA" that the row spells with the right word's tiles misplaced.
  level_->wordTexts[2] = "CTA";
  std::vector<CellSprite*> row = {TileAt(8, 5), TileAt(8, 6), TileAt(8, 7)};
  level_->wordTexts.erase(1);
  // The tiles keep their places from the first word: C first, A second, T third. Read as C, T, A,
  // only the C stands where it belongs, so the other two flash.
  for (CellSprite* tile : row) tile->horWordIndex = 2;
  DropBack(made.back());
  EXPECT_FALSE(TileAt(8, 5)->effectsBox->isVisible());
  EXPECT_TRUE(TileAt(8, 6)->effectsBox->isVisible());
  EXPECT_TRUE(TileAt(8, 7)->effectsBox->isVisible());
}

TEST_F(LevelWordCheckTest, InStudyModeTheCoinPaidFlagIsSavedWithTheDrop) {
  std::vector<ThemeDef>& themes = InfoManager::GetInstance()->studyThemes;
  const std::vector<ThemeDef> savedThemes = themes;
  RiddleManager::gameMode = kGameModeStudy;
  const struct {
    bool paidBefore;
    // A word paid for in an earlier pass brings no second coin.
    double coins;
  } cases[] = {{false, 101}, {true, 100}};
  for (const auto& c : cases) {
    OneTheme(c.paidBefore);
    level_->packId = 0;
    Fresh();
    Profile::GetInstance()->coins = 100;
    std::vector<SegmentDefinition*> made =
        Build({{{8, 5, "C"}, {8, 6, "A"}}, {{8, 7, "T"}}}, {{1, {{8, 5}, {8, 6}, {8, 7}}, true}});
    Build({{{14, 5, "X"}}}, {});  // an unsolved tile: no win
    DropBack(made[1]);
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), c.coins) << c.paidBefore;
    rapidjson::Document saved;
    const rapidjson::Value* entry = SavedEntry(saved, "studyLevels", "77");
    ASSERT_TRUE(entry && entry->HasMember("awardedWords")) << c.paidBefore;
    // Exactly one entry in both cases: the first payment adds the word, and solving it again does
    // not list it twice.
    ASSERT_EQ((*entry)["awardedWords"].Size(), 1u) << c.paidBefore;
    EXPECT_EQ((*entry)["awardedWords"][0].GetInt(), 1);
    step(150);
  }
  RiddleManager::gameMode = kGameModePuzzles;
  themes = savedThemes;
}

TEST_F(LevelWordCheckTest, TheLastWordAdvancesThePackBeforeTheWinSequence) {
  // The pack is shared with other tests, so its iterator is set to 0 here and again at the end.
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(level_->packId);
  pack->iterator = 0;
  std::vector<SegmentDefinition*> made =
      Build({{{8, 5, "C"}, {8, 6, "A"}}, {{8, 7, "T"}}}, {{1, {{8, 5}, {8, 6}, {8, 7}}, true}});
  DropBack(made[1]);
  EXPECT_EQ(pack->iterator, 1);
  // The win sequence has not begun, yet the pack has moved on and been saved, so leaving the game
  // during the celebration would not lose the level.
  EXPECT_FALSE(level_->won);
  rapidjson::Document saved;
  const rapidjson::Value* entry = SavedEntry(saved, "puzzleLevels", std::to_string(pack->id));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ((*entry)["iterator"].GetInt(), 1);
  // The finished level leaves no half-played state in the save to be restored.
  EXPECT_FALSE(entry->HasMember("progress"));
  pack->iterator = 0;
}
