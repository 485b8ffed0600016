/*
 * Builds tiles through the TileTest fixture, plays their effects by stepping time with Advance,
 * and reads back the positions, colours, opacities and running actions of their parts. Effects
 * share two places on a tile: flashes use the effectsBox overlay, and particle effects use the
 * sparkle pointer. The order rules follow from this sharing: a running flash keeps the overlay,
 * win particles wait for a sparkle to end, and a new solved sparkle replaces an older one. Times
 * count from the call that starts an effect, so successive Advance calls within a test add up.
 */
#include "level/CellSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QeLayout/QelFont.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "TileFixture.h"
#include "engine/actions/FadeTo.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Sprite.h"
#include "support/LayoutBoxes.h"

using engine::Color3B;
using engine::Vec2;

namespace {

// The null check is fatal so that the lines after it can use the node, but it ends this helper
// alone; `what` tells which part failed.
void ExpectAt(const engine::Node* node, const Vec2& expected, const std::string& what) {
  ASSERT_NE(node, nullptr) << what;
  EXPECT_FLOAT_EQ(node->getPosition().x, expected.x) << what;
  EXPECT_FLOAT_EQ(node->getPosition().y, expected.y) << what;
}

}  // namespace

TEST_F(TileTest, InitBuildsABoxSizedTileWithItsLetterAndNoBookkeeping) {
  CellSprite* tile = AddTile("Ж");
  // The 100-pixel box at the graphics scale 0.5.
  EXPECT_EQ(tile->getContentSize(), engine::Size(50, 50));
  EXPECT_EQ(tile->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(tile->letter, "Ж");
  EXPECT_EQ(tile->letterLabel->GetString(), "Ж");
  EXPECT_TRUE(tile->box->isVisible());
  EXPECT_TRUE(tile->shadow->isVisible());
  EXPECT_FALSE(tile->solvedBox->isVisible());
  EXPECT_FALSE(tile->effectsBox->isVisible());
  EXPECT_NE(tile->box->getTexture(), nullptr);
  EXPECT_NE(tile->solvedBox->getTexture(), nullptr);
  EXPECT_NE(tile->shadow->getTexture(), nullptr);
  // -1 marks a tile that belongs to no word in that direction.
  EXPECT_EQ(tile->horWordIndex, -1);
  EXPECT_EQ(tile->verLetterIndex, -1);
  EXPECT_FALSE(tile->solved);
  EXPECT_FALSE(tile->selected);
}

TEST_F(TileTest, ALetterStaysOnItsBoxWideOnesAndAccentedOnesShrinking) {
  // letter, keeps the usual scale
  const std::pair<const char*, bool> cases[] = {{"A", true},  {"M", true},  {"W", false}, {"Ж", false}, {"Щ", false},
                                                {"Ä", false}, {"Й", false}, {"Ų", false}, {"Ç", false}};
  for (const auto& [letter, usual] : cases) {
    CellSprite* tile = AddTile(letter);
    const float scale = tile->letterLabel->getScale();
    EXPECT_EQ(scale == 0.5f, usual) << letter << " at " << scale;
    // On a tile 50 wide the letter may take up 44 units.
    EXPECT_LE(tile->letterLabel->GetSize().width * scale, 0.88f * tile->getContentSize().width) << letter;
    // Inside the box's rim, 6 % of the tile in from its border.
    const engine::Rect box = LayoutBoxes::WorldBox(tile);
    const float edge = 0.06f * box.size.height;
    // The rim is cut from the top and bottom alone: 3 units each on a tile 50 high, leaving 44.
    // The full width stays, since the check above covers it more tightly.
    const engine::Rect inside(box.getMinX(), box.getMinY() + edge, box.size.width, box.size.height - 2 * edge);
    EXPECT_TRUE(LayoutBoxes::Inside(LayoutBoxes::InkBox(tile->letterLabel), inside)) << letter;
  }
}

TEST_F(TileTest, CapitalsSitOnTheMiddleOfTheBoxFace) {
  // The face of the box picture runs from 5 to 91 of its 100 rows, so its middle is one
  // unit above the tile's centre at the graphics scale 0.5.
  for (const char* letter : {"A", "E", "P", "Ж", "Щ"}) {
    CellSprite* tile = AddTile(letter);
    const engine::Rect ink = LayoutBoxes::InkBox(tile->letterLabel);
    const engine::Rect box = LayoutBoxes::WorldBox(tile);
    EXPECT_NEAR(ink.getMidY(), box.getMidY() + 1, 3) << letter;
    EXPECT_TRUE(LayoutBoxes::Inside(ink, box)) << letter;
  }
}

TEST_F(TileTest, OpacityReachesEveryPartSoAFadeFadesTheWholeTile) {
  CellSprite* tile = AddTile("A");
  EXPECT_EQ(tile->shadow->getOpacity(), 250);
  EXPECT_EQ(tile->letterLabel->getOpacity(), 204);

  // The parts start at different opacities, but setting the tile's gives them all the same value.
  // After the fade the shadow therefore stands at 255 and not at its first 250.
  tile->setOpacity(0);
  tile->runAction(engine::FadeTo::create(0.2f, 255));
  Advance(0.1f);
  const uint8_t midway = tile->getOpacity();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 255);
  // The exact halfway value does not matter here; what counts is that no part runs ahead of the
  // tile or lags behind it.
  for (engine::Node* part : std::vector<engine::Node*>{tile->box, tile->solvedBox, tile->effectsBox, tile->shadow,
                                                       tile->letterLabel}) {
    EXPECT_EQ(part->getOpacity(), midway);
  }
  Advance(0.1f);
  for (engine::Node* part : std::vector<engine::Node*>{tile->box, tile->solvedBox, tile->effectsBox, tile->shadow,
                                                       tile->letterLabel}) {
    EXPECT_EQ(part->getOpacity(), 255);
  }
}

// One flash and its expected course. peakAt and total are seconds since the start: the overlay
// reaches `peak` at the first and is hidden at the second.
struct FlashCase {
  const char* name;
  void (CellSprite::*play)();
  Color3B color;
  engine::BlendFunc blend;
  float peakAt;
  uint8_t peak;
  float total;
};

TEST_F(TileTest, FlashesShowTheOverlayInTheirColourAndHideItAtTheEnd) {
  const FlashCase cases[] = {
      {"correct", &CellSprite::PlayCorrectEffect, {0, 255, 0}, engine::BlendFunc::ALPHA_PREMULTIPLIED, 0.2f, 255, 0.4f},
      {"correct2", &CellSprite::PlayCorrectEffect2, {0, 255, 0}, engine::BlendFunc::ALPHA_PREMULTIPLIED, 0.3f, 255, 1.0f},
      {"wrong2", &CellSprite::PlayWrongEffect2, {255, 0, 0}, engine::BlendFunc::ALPHA_PREMULTIPLIED, 0.3f, 255, 1.0f},
      {"flash", &CellSprite::PlayFlashEffect, {255, 255, 0}, engine::BlendFunc::ADDITIVE, 0.15f, 250, 0.3f},
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.name);
    CellSprite* tile = AddTile("A");
    (tile->*c.play)();
    EXPECT_TRUE(tile->effectsBox->isVisible());
    // The overlay is shown at once but fully transparent, so the flash fades in instead of popping
    // up.
    EXPECT_EQ(tile->effectsBox->getOpacity(), 0);
    EXPECT_EQ(tile->effectsBox->getColor(), c.color);
    EXPECT_EQ(tile->effectsBox->getBlendFunc(), c.blend);
    Advance(c.peakAt);
    EXPECT_EQ(tile->effectsBox->getOpacity(), c.peak);
    // Stops kDt short of the end, where the overlay must still be visible; the next kDt hides it.
    // For "correct" that is 0.2 s to the peak, then 0.2 s less kDt.
    Advance(c.total - c.peakAt - kDt);
    EXPECT_TRUE(tile->effectsBox->isVisible());
    Advance(kDt);
    EXPECT_FALSE(tile->effectsBox->isVisible());
    EXPECT_EQ(tile->effectsBox->getNumberOfRunningActions(), 0u);
    // The box itself is never tinted by a flash.
    EXPECT_EQ(tile->box->getColor(), Color3B::white());
  }
}

TEST_F(TileTest, AFlashIsNotRestartedWhileOneRunsButStartsAtOnceAfterStopEffect) {
  CellSprite* tile = AddTile("A");
  tile->PlayWrongEffect2();
  Advance(0.5f);
  tile->PlayCorrectEffect();
  tile->PlayFlashEffect();
  // Still the red of the first flash at full strength. A restart would have turned the overlay
  // green or yellow and set its opacity back to 0.
  EXPECT_EQ(tile->effectsBox->getColor(), Color3B(255, 0, 0));
  EXPECT_EQ(tile->effectsBox->getOpacity(), 255);

  tile->StopEffect();
  EXPECT_EQ(tile->effectsBox->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(tile->effectsBox->getOpacity(), 0);
  // StopEffect makes the overlay transparent but does not hide it; hiding belongs to the end of a
  // flash that runs its course.
  EXPECT_TRUE(tile->effectsBox->isVisible());

  tile->PlayCorrectEffect();
  EXPECT_EQ(tile->effectsBox->getColor(), Color3B(0, 255, 0));
  EXPECT_GT(tile->effectsBox->getNumberOfRunningActions(), 0u);
  Advance(0.4f);
  EXPECT_FALSE(tile->effectsBox->isVisible());

  // With no flash running there is nothing to stop.
  tile->effectsBox->setOpacity(80);
  tile->StopEffect();
  EXPECT_EQ(tile->effectsBox->getOpacity(), 80);
}

TEST_F(TileTest, SolvingSwapsToTheSolvedFaceAndOnlyTheSparklingSolveFlashes) {
  for (bool sparkle : {false, true}) {
    SCOPED_TRACE(sparkle ? "with sparkle" : "quiet");
    CellSprite* tile = AddTile("A");
    tile->SetSolved(sparkle);
    EXPECT_TRUE(tile->solved);
    EXPECT_TRUE(tile->solvedBox->isVisible());
    EXPECT_EQ(tile->letterLabel->getColor(), Color3B(154, 8, 4));
    EXPECT_EQ(tile->letterLabel->getOpacity(), 236);
    EXPECT_EQ(tile->effectsBox->isVisible(), sparkle);
    EXPECT_EQ(tile->sparkle != nullptr, sparkle);
    if (sparkle) {
      EXPECT_EQ(tile->sparkle->getLocalZOrder(), 5);
      // The middle of the 50 x 50 tile, in the tile's own coordinates.
      ExpectAt(tile->sparkle, Vec2(25, 25), "sparkle");
      EXPECT_EQ(tile->effectsBox->getColor(), Color3B(0, 255, 0));
    }
    // The swap of faces takes no more than 0.1 s, with or without sparkle.
    Advance(0.1f);
    EXPECT_EQ(tile->box->getOpacity(), 0);
    EXPECT_EQ(tile->solvedBox->getOpacity(), 255);
    // Brings the time to 0.8 s, the life of a solved sparkle. The node must be gone from the tile
    // and the pointer cleared with it, since later effects look at that pointer.
    Advance(0.7f);
    EXPECT_EQ(tile->sparkle, nullptr);
    EXPECT_EQ(ParticleChildren(tile), 0);
  }
}

TEST_F(TileTest, SolvingASolvedTileAgainChangesNothing) {
  CellSprite* tile = AddTile("A");
  tile->SetSolved(true);
  Advance(0.5f);
  EngParticlesNode* first = tile->sparkle;
  tile->SetSolved(true);
  EXPECT_EQ(tile->sparkle, first);
  EXPECT_EQ(ParticleChildren(tile), 1);
  // The first solve's 0.8 s end the only sparkle.
  Advance(0.3f);
  EXPECT_EQ(tile->sparkle, nullptr);
  EXPECT_EQ(ParticleChildren(tile), 0);
}

TEST_F(TileTest, AnOverlappingSparkleEndsTheEarlierOneAndKeepsItsOwnTime) {
  CellSprite* tile = AddTile("A");
  tile->PlaySolvedEffect(true);
  Advance(0.5f);
  tile->PlaySolvedEffect(true);
  EngParticlesNode* second = tile->sparkle;
  EXPECT_EQ(ParticleChildren(tile), 1);
  // The earlier sparkle's end time passes without touching the newer one.
  Advance(0.4f);
  EXPECT_EQ(tile->sparkle, second);
  EXPECT_EQ(ParticleChildren(tile), 1);
  // The second sparkle reaches its own 0.8 s, 1.3 s after the test's first effect.
  Advance(0.4f);
  EXPECT_EQ(tile->sparkle, nullptr);
  EXPECT_EQ(ParticleChildren(tile), 0);
}

TEST_F(TileTest, WinParticlesWaitForTheSparkleOnTheTileToEnd) {
  CellSprite* tile = AddTile("A");
  tile->SetSolved(true);
  EngParticlesNode* solvedSparkle = tile->sparkle;
  tile->PlayWinParticles();
  // The request is dropped, not queued: once the solved sparkle ends the tile has none, and the
  // win particles must be asked for again.
  EXPECT_EQ(tile->sparkle, solvedSparkle);
  EXPECT_EQ(ParticleChildren(tile), 1);
  Advance(0.8f);
  ASSERT_EQ(tile->sparkle, nullptr);

  tile->PlayWinParticles();
  EngParticlesNode* win = tile->sparkle;
  ASSERT_NE(win, nullptr);
  // Win particles use order 0, where the solved sparkle uses 5.
  EXPECT_EQ(win->getLocalZOrder(), 0);
  tile->PlayWinParticles();
  EXPECT_EQ(tile->sparkle, win);
  EXPECT_EQ(ParticleChildren(tile), 1);
  // Win particles live longer than the solved sparkle: they are still there after 0.95 s and end
  // within the next kDt.
  Advance(0.95f);
  EXPECT_EQ(tile->sparkle, win);
  Advance(kDt);
  EXPECT_EQ(tile->sparkle, nullptr);
  tile->PlayWinParticles();
  EXPECT_NE(tile->sparkle, nullptr);
  EXPECT_EQ(ParticleChildren(tile), 1);

  tile->KillWinEffect();
  // The second call finds nothing left to remove and must cope with that.
  tile->KillWinEffect();
  EXPECT_EQ(ParticleChildren(tile), 0);
}

TEST_F(TileTest, LiftingMovesTheFacesAndConnectorsButNotTheShadowOrOverlay) {
  CellSprite* tile = AddTile("A", 300, 400);
  CellSprite* partner = AddTile("B", 350, 400);
  tile->SetRightHintConnector(partner, Color3B::black());
  tile->SetLeftHintConnector(Color3B::black());
  tile->SetTopHintConnector(Color3B::black());
  tile->SetBottomHintConnector(partner, Color3B::black());

  // A part with its place in the tile before and during a lift. The node is fetched through a
  // function, so each check reads the pointer the tile holds at that moment.
  struct Part {
    const char* name;
    std::function<engine::Node*()> node;
    Vec2 resting;
    Vec2 lifted;
  };
  // Lifting shifts the two faces and the letter by (-5, 5) and the connectors by (-10, 10), so the
  // letter goes from (24, 33) to (19, 38). Shadow and overlay stay where they are.
  const std::vector<Part> parts = {
      {"box", [&] { return tile->box; }, {25, 25}, {20, 30}},
      {"solved box", [&] { return tile->solvedBox; }, {25, 25}, {20, 30}},
      {"letter", [&] { return tile->letterLabel; }, {24, 33}, {19, 38}},
      {"shadow", [&] { return tile->shadow; }, {29, 20}, {29, 20}},
      {"overlay", [&] { return tile->effectsBox; }, {25, 25}, {25, 25}},
      {"right connector", [&] { return tile->rightHintConnector; }, {50, 25}, {40, 35}},
      {"left connector", [&] { return tile->leftHintConnector; }, {0, 25}, {-10, 35}},
      {"top connector", [&] { return tile->topHintConnector; }, {25, 50}, {15, 60}},
      {"bottom connector", [&] { return tile->bottomHintConnector; }, {25, 0}, {15, 10}},
  };
  for (const Part& p : parts) ExpectAt(p.node(), p.resting, std::string(p.name) + " resting");

  tile->SetSelected();
  EXPECT_TRUE(tile->selected);
  EXPECT_EQ(tile->startPoint, Vec2(300, 400));
  for (const Part& p : parts) ExpectAt(p.node(), p.lifted, std::string(p.name) + " lifted");
  EXPECT_EQ(tile->GetRightHintConnectorPos(), Vec2(40, 35));

  // Moves the tile while it is lifted: the parts must return to their resting places within the
  // tile, and startPoint must keep the place where the lift began.
  tile->setPosition(500, 600);
  tile->UnsetSelected();
  EXPECT_FALSE(tile->selected);
  EXPECT_EQ(tile->startPoint, Vec2(300, 400));
  for (const Part& p : parts) ExpectAt(p.node(), p.resting, std::string(p.name) + " dropped");
}

TEST_F(TileTest, AHintConnectorIsMadeOncePerSideAndResetByDirection) {
  CellSprite* tile = AddTile("A");
  CellSprite* first = AddTile("B");
  CellSprite* second = AddTile("C");
  tile->SetRightHintConnector(first, Color3B(10, 20, 30));
  engine::Sprite* right = tile->rightHintConnector;
  // The side already has a connector, so this call changes nothing: sprite, partner and colour all
  // stay those of the first call.
  tile->SetRightHintConnector(second, Color3B(200, 0, 0));
  EXPECT_EQ(tile->rightHintConnector, right);
  EXPECT_EQ(tile->rightHintPartner, first);
  EXPECT_EQ(right->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(right->getLocalZOrder(), 4);
  EXPECT_FLOAT_EQ(right->getScale(), 0.25f);
  EXPECT_EQ(right->getChildrenCount(), 1u);

  tile->SetLeftHintConnector(Color3B::black());
  tile->SetBottomHintConnector(second, Color3B::black());
  tile->SetTopHintConnector(Color3B::black());
  // Counts the children with all four connectors in place; each reset below must take away exactly
  // its own two.
  const size_t withAll = tile->getChildrenCount();

  tile->ResetHorHintConnectors();
  EXPECT_EQ(tile->rightHintConnector, nullptr);
  EXPECT_EQ(tile->leftHintConnector, nullptr);
  EXPECT_EQ(tile->rightHintPartner, nullptr);
  EXPECT_EQ(tile->getChildrenCount(), withAll - 2);
  // The vertical pair and its partner survive a reset of the horizontal one.
  EXPECT_NE(tile->bottomHintConnector, nullptr);
  EXPECT_EQ(tile->bottomHintPartner, second);

  tile->ResetVerHintConnectors();
  EXPECT_EQ(tile->bottomHintConnector, nullptr);
  EXPECT_EQ(tile->topHintConnector, nullptr);
  EXPECT_EQ(tile->bottomHintPartner, nullptr);
  EXPECT_EQ(tile->getChildrenCount(), withAll - 4);
}

TEST_F(TileTest, FadingTintsOnlyTheBox) {
  CellSprite* tile = AddTile("A");
  tile->SetFaded();
  EXPECT_EQ(tile->box->getColor(), Color3B(200, 200, 200));
  EXPECT_EQ(tile->letterLabel->getColor(), Color3B(62, 132, 125));
  tile->UnsetFaded();
  // White is the untinted state, so the box shows its picture unchanged again.
  EXPECT_EQ(tile->box->getColor(), Color3B::white());
}
