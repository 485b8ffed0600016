// Hints bought in the hints dialog: the seams they link, what they cost, the curves drawn
// between linked tiles, and the links' end when their word is solved.
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "content/Profile.h"
#include "engine/scene/DrawNode.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "screens/HintsDialog.h"
#include "screens/MainScene.h"
#include "screens/MoneyDialog.h"

using engine::Vec2;

namespace {

using Link = std::pair<GridPos, GridPos>;  // a tile and its partner

class LevelHintsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      for (const char* layout : {"hints", "Money_Dialog"}) QelLayoutManager::GetInstance()->LoadXml(layout);
      loaded = true;
    }
    scene()->levelLayer = level_;  // the dialog reaches the level through the scene
    level_->hintsLayer = engine::DrawNode::create();
    level_->board->addChild(level_->hintsLayer, 10);
  }
  void TearDown() override {
    scene()->levelLayer = nullptr;
    BoardTest::TearDown();
  }

  // Word 0 across row 8 from column 5, its letters in these pieces (by index); a piece's
  // tiles need not touch.
  void AcrossWord(const std::vector<int>& pieceOfLetter) {
    int pieces = 0;
    for (int p : pieceOfLetter) pieces = std::max(pieces, p + 1);
    for (int p = 0; p < pieces; ++p) {
      std::vector<Tile> tiles;
      for (size_t i = 0; i < pieceOfLetter.size(); ++i) {
        if (pieceOfLetter[i] == p) tiles.push_back({8, 5 + static_cast<int>(i), "A"});
      }
      Piece(tiles);
    }
    std::vector<CellSprite*> word;
    for (size_t i = 0; i < pieceOfLetter.size(); ++i) word.push_back(TileAt(8, 5 + static_cast<int>(i)));
    Word(0, word, true);
  }

  std::vector<Link> Links() const {
    std::vector<Link> links;
    for (const CellSprite* c : level_->cells) {
      if (c->rightHintPartner) links.push_back({{c->row, c->col}, {c->rightHintPartner->row, c->rightHintPartner->col}});
      if (c->bottomHintPartner) {
        links.push_back({{c->row, c->col}, {c->bottomHintPartner->row, c->bottomHintPartner->col}});
      }
    }
    return links;
  }

  HintsDialog* OpenDialog() {
    scene()->ShowHintsDialog();
    step(1);
    return scene()->GetHintsDialog();
  }
};

}  // namespace

TEST_F(LevelHintsTest, AHintLinksTheSeamsOfAWordAndChargesOnlyWhenItLinkedOne) {
  const struct {
    const char* what;
    std::vector<int> pieces;
    bool full;
    bool placed;
    double charge;
    std::vector<Link> links;
  } cases[] = {
      {"one piece: no seam", {0, 0, 0}, true, false, 0, {}},
      {"A-B-A, full: both seams", {0, 1, 0}, true, true, 90, {{{8, 5}, {8, 6}}, {{8, 6}, {8, 7}}}},
      {"A-B, partial: the one seam", {0, 0, 1, 1}, false, true, 60, {{{8, 6}, {8, 7}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    AcrossWord(c.pieces);
    Profile::GetInstance()->coins = 200;
    EXPECT_EQ(level_->GetHint(c.full), c.placed);
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), 200 - c.charge);
    EXPECT_EQ(Links(), c.links);
    for (const Link& link : c.links) EXPECT_NE(TileAt(link.second.row, link.second.col)->leftHintConnector, nullptr);
  }
}

TEST_F(LevelHintsTest, APartialHintLinksAnOpenSeamAndAFullOneKeepsTheLinksThere) {
  AcrossWord({0, 1, 2});
  Profile::GetInstance()->coins = 200;
  ASSERT_TRUE(level_->GetHint(false));
  const std::vector<Link> first = Links();
  ASSERT_EQ(first.size(), 1u);
  const CellSprite* linked = TileAt(first[0].first.row, first[0].first.col);
  engine::Sprite* connector = linked->rightHintConnector;
  // The other seam is the only open one: the partial draw is repeated until it finds it.
  ASSERT_TRUE(level_->GetHint(false));
  EXPECT_EQ(Links().size(), 2u);
  // Both seams taken: nothing left to link, nothing charged.
  EXPECT_FALSE(level_->GetHint(true));
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 80);
  EXPECT_EQ(linked->rightHintConnector, connector);
}

TEST_F(LevelHintsTest, EachLinkIsACurveRedrawnEveryFrameUntilItsWordIsSolved) {
  // Word 0 across in pieces A and B, word 1 down through B's first letter and a third piece.
  // The third piece stands off its place, so word 1 stays unsolved.
  Piece({{8, 5, "A"}, {8, 6, "B"}});
  SegmentDefinition* right = Piece({{8, 7, "C"}, {8, 8, "D"}});
  SegmentDefinition* below = Piece({{9, 7, "E"}});
  Word(0, {TileAt(8, 5), TileAt(8, 6), TileAt(8, 7), TileAt(8, 8)}, true);
  Word(1, {TileAt(8, 7), TileAt(9, 7)}, false);
  CellSprite* e = below->cells[0];
  Shift(below, 3, 3);
  level_->UpdateGrid();
  TileAt(8, 6)->SetRightHintConnector(TileAt(8, 7), engine::Color3B(255, 0, 0));
  TileAt(8, 7)->SetLeftHintConnector(engine::Color3B(255, 0, 0));
  TileAt(8, 7)->SetBottomHintConnector(e, engine::Color3B(0, 0, 0));
  e->SetTopHintConnector(engine::Color3B(0, 0, 0));
  step(1);
  EXPECT_EQ(level_->hintsLayer->getLineCount(), 16u);  // two curves of 8

  // Lift B and put it back: the drop solves word 0 only.
  Shift(right, -4, 0);
  level_->UpdateGrid();
  const Vec2 from = right->cells[0]->getPosition();
  Drag(from, from + Vec2(0, -4 * 50.0f));
  ASSERT_EQ(level_->solvedWords, std::vector<int>{0});
  EXPECT_EQ(TileAt(8, 6)->rightHintConnector, nullptr);
  EXPECT_EQ(TileAt(8, 7)->leftHintConnector, nullptr);
  EXPECT_EQ(TileAt(8, 7)->bottomHintPartner, e);
  EXPECT_NE(e->topHintConnector, nullptr);
  step(1);
  EXPECT_EQ(level_->hintsLayer->getLineCount(), 8u);
}

TEST_F(LevelHintsTest, TheDialogSellsAHintOnlyForTheFullPrice) {
  const struct {
    const char* what;
    bool full;
    double coins;
    bool bought;
  } cases[] = {{"hint 1 at 90", true, 90, true},
               {"hint 1 at 89", true, 89, false},
               {"hint 2 at 60", false, 60, true},
               {"hint 2 at 59", false, 59, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    AcrossWord({0, 1});
    Profile::GetInstance()->coins = c.coins;
    RemoveSave();
    HintsDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    if (c.full) {
      dialog->Hint1ButtonClicked(nullptr);
    } else {
      dialog->Hint2ButtonClicked(nullptr);
    }
    step(30);
    EXPECT_EQ(scene()->GetHintsDialog(), nullptr);
    EXPECT_EQ(Profile::GetInstance()->GetCoins(), c.bought ? 0 : c.coins);
    EXPECT_EQ(Links().size(), c.bought ? 1u : 0u);
    EXPECT_EQ(scene()->GetMoneyDialog() != nullptr, !c.bought);  // short: the coin shop instead
    if (c.bought) {
      EXPECT_TRUE(SaveWritten());
    }
    scene()->CloseMoneyDialog();
    step(30);
  }
}

TEST_F(LevelHintsTest, AHintThatLinksNothingChargesNothingAndTheDialogSaysSo) {
  AcrossWord({0, 0});
  Profile::GetInstance()->coins = 100;
  HintsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->layout->GetLayoutItem("TEXT_NOHINT")->isVisible());
  dialog->Hint1ButtonClicked(nullptr);
  step(30);
  EXPECT_EQ(scene()->GetHintsDialog(), dialog);
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 100);
  EXPECT_TRUE(dialog->layout->GetLayoutItem("TEXT_NOHINT")->isVisible());
  EXPECT_FALSE(dialog->layout->GetLayoutItem("BUTTON_H1")->isVisible());
  EXPECT_FALSE(dialog->layout->GetLayoutItem("BUTTON_H2")->isVisible());
  EXPECT_EQ(scene()->GetMoneyDialog(), nullptr);
}
