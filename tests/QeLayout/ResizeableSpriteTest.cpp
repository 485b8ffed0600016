/*
 * Checks how a nine-slice sprite cuts its picture into corners, edges and a centre and fills a
 * requested size with them. The tests write small pictures, some with a text file of centre
 * numbers beside them, and read the pieces back from the sprite's batch. Mode 1 repeats tiles and
 * mode 2 stretches one piece per part. Further tests cover resizing, mirroring, missing pictures,
 * plain sprites and the limit on the number of tiles.
 */
#include "QeLayout/ResizeableSprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "LayoutTestFixture.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Keeps the order of the batch's children, which the tests rely on when they pick pieces by index.
// The sprite must have a batch, so this is not for one whose picture is missing.
std::vector<Sprite*> Pieces(const ResizeableSprite* sprite) {
  std::vector<Sprite*> pieces;
  for (engine::Node* node : sprite->GetPieceBatch()->getChildren()) {
    pieces.push_back(static_cast<Sprite*>(node));
  }
  return pieces;
}

// The tolerance is needed because insets of a third, such as 50 / 3, have no exact float value.
void ExpectRect(const Rect& actual, float x, float y, float w, float h) {
  EXPECT_NEAR(actual.origin.x, x, 1e-3f);
  EXPECT_NEAR(actual.origin.y, y, 1e-3f);
  EXPECT_NEAR(actual.size.width, w, 1e-3f);
  EXPECT_NEAR(actual.size.height, h, 1e-3f);
}

}  // namespace

using ResizeableSpriteTest = LayoutTest;

TEST_F(ResizeableSpriteTest, DefaultInsetsWithoutASideFile) {
  WritePicture("wide.png", 100, 50);
  WritePicture("square.png", 60, 60);
  ResizeableSprite* wide = ResizeableSprite::resizeableSpriteWithFile("wide", 200, 80, 1);
  ASSERT_TRUE(wide->IsResizeable());
  // The expected inset is a third of the side but no more than 20: 100 / 3 is cut to 20, leaving
  // 60, while 50 / 3 = 16.67 stays and leaves 16.67.
  ExpectRect(wide->GetCenterRect(), 20, 50.0f / 3, 60, 50 - 100.0f / 3);
  EXPECT_EQ(wide->getContentSize(), Size(200, 80));

  ResizeableSprite* square = ResizeableSprite::resizeableSpriteWithFile("square", 60, 60, 1);
  ExpectRect(square->GetCenterRect(), 20, 20, 20, 20);
}

TEST_F(ResizeableSpriteTest, SideFileGivesTheCentreAndShortOnesFallBack) {
  WritePicture("framed.png", 100, 100);
  // The first line holds the centre's x and width, the second its y and height.
  dir.write("framed.txt", "10 30 \n 12 40");
  ExpectRect(ResizeableSprite::resizeableSpriteWithFile("framed", 100, 100, 1)->GetCenterRect(),
             10, 12, 30, 40);

  WritePicture("short.png", 90, 90);
  // Three numbers are not enough, so the default insets apply: 90 / 3 = 30 is cut to 20, which
  // leaves 50.
  dir.write("short.txt", "10 30 \n 12");
  ExpectRect(ResizeableSprite::resizeableSpriteWithFile("short", 90, 90, 1)->GetCenterRect(),
             20, 20, 50, 50);
}

TEST_F(ResizeableSpriteTest, TileModeRepeatsEdgesAndCentre) {
  WritePicture("tile.png", 100, 100);
  dir.write("tile.txt", "20 60 \n 20 60");
  ResizeableSprite* sprite = ResizeableSprite::resizeableSpriteWithFile("tile", 250, 100, 1);
  std::vector<Sprite*> pieces = Pieces(sprite);
  // 4 corners, 4 top, 4 bottom, 1 left, 1 right, one centre row of 4.
  ASSERT_EQ(pieces.size(), 18u);
  EXPECT_EQ(pieces[0]->getTag(), 100);
  ExpectRect(pieces[1]->getTextureRect(), 80, 0, 20, 20);
  EXPECT_EQ(pieces[1]->getPosition(), Vec2(250, 100));
  // Between the corners 250 - 20 - 20 = 210 units remain, which take three tiles of 60 and a last
  // one cut to 30. The cut narrows the texture rectangle, so the picture is not squeezed.
  const float topX[] = {20, 80, 140, 200};
  const float topW[] = {60, 60, 60, 30};
  for (int k = 0; k < 4; ++k) {
    // Texture y counts down from the top of the picture and node y up from the bottom, so the top
    // edge reads from 0 and stands at 100.
    ExpectRect(pieces[4 + k]->getTextureRect(), 20, 0, topW[k], 20);
    EXPECT_EQ(pieces[4 + k]->getPosition(), Vec2(topX[k], 100));
    EXPECT_EQ(pieces[4 + k]->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(pieces[8 + k]->getPosition(), Vec2(topX[k], 0));
  }
  EXPECT_EQ(pieces[12]->getPosition(), Vec2(0, 20));
  EXPECT_EQ(pieces[13]->getPosition(), Vec2(250, 20));
  for (int c = 0; c < 4; ++c) {
    ExpectRect(pieces[14 + c]->getTextureRect(), 20, 20, topW[c], 60);
    EXPECT_EQ(pieces[14 + c]->getPosition(), Vec2(topX[c], 80));
  }
  engine::SpriteBatchNode* batch = sprite->GetPieceBatch();
  EXPECT_EQ(batch->getParent(), sprite);
  EXPECT_EQ(batch->getLocalZOrder(), -1);
  EXPECT_EQ(batch->getPosition(), Vec2(125, 50));
}

TEST_F(ResizeableSpriteTest, StretchModeScalesOnePiecePerEdge) {
  WritePicture("tile.png", 100, 100);
  dir.write("tile.txt", "20 60 \n 20 60");
  std::vector<Sprite*> pieces =
      Pieces(ResizeableSprite::resizeableSpriteWithFile("tile", 250, 100, 2));
  ASSERT_EQ(pieces.size(), 9u);
  // The single piece of 60 has to cover 210, and 210 / 60 = 3.5. Upwards the centre already fits,
  // 60 / 60 = 1.
  EXPECT_FLOAT_EQ(pieces[4]->getScaleX(), 3.5f);
  EXPECT_FLOAT_EQ(pieces[8]->getScaleX(), 3.5f);
  EXPECT_FLOAT_EQ(pieces[8]->getScaleY(), 1);
}

TEST_F(ResizeableSpriteTest, EmptyCentreBuildsNoTilesAlongThatAxis) {
  WritePicture("thin.png", 40, 40);
  // A centre 0 wide gives a tile step of 0, which could never cover the 260 units between the
  // corners.
  dir.write("thin.txt", "20 0 \n 10 20");
  ResizeableSprite* sprite = ResizeableSprite::resizeableSpriteWithFile("thin", 300, 80, 1);
  // Corners plus the left and right runs (IH = 60: three pieces each); nothing along x.
  EXPECT_EQ(Pieces(sprite).size(), 4u + 3 + 3);
  EXPECT_EQ(sprite->getContentSize(), Size(300, 80));
}

TEST_F(ResizeableSpriteTest, ResizeRebuildsOnlyOnChangeAndKeepsTheLook) {
  WritePicture("tile.png", 100, 100);
  ResizeableSprite* sprite = ResizeableSprite::resizeableSpriteWithFile("tile", 100, 100, 1);
  sprite->setColor(engine::Color3B(10, 20, 30));
  sprite->setOpacity(99);
  sprite->setFlippedX(true);
  engine::SpriteBatchNode* before = sprite->GetPieceBatch();
  // Asking for the current size must keep the same batch, as a rebuild would replace it.
  sprite->ResizeSprite(100, 100);
  EXPECT_EQ(sprite->GetPieceBatch(), before);

  sprite->ResizeSprite(180, 120);
  EXPECT_NE(sprite->GetPieceBatch(), before);
  EXPECT_EQ(sprite->getContentSize(), Size(180, 120));
  EXPECT_EQ(sprite->GetPieceBatch()->getScaleX(), -1);
  // The new pieces did not exist when the colour and opacity were set, so the sprite has to pass
  // both on during the rebuild.
  for (Sprite* piece : Pieces(sprite)) {
    EXPECT_EQ(piece->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(piece->getOpacity(), 99);
  }
  sprite->setFlippedX(false);
  EXPECT_EQ(sprite->GetPieceBatch()->getScaleX(), 1);
}

TEST_F(ResizeableSpriteTest, OlderSetUpCallsChangeNothing) {
  WritePicture("tile.png", 100, 100);
  ResizeableSprite* sprite = ResizeableSprite::resizeableSpriteWithFile("tile", 150, 120, 1);
  engine::SpriteBatchNode* batch = sprite->GetPieceBatch();
  const size_t pieces = Pieces(sprite).size();
  // Had this call taken effect, mode 2 would leave 9 pieces; the tiled 150 x 120 sprite has 16,
  // from 4 corners, 8 edge tiles and 4 centre tiles.
  sprite->InitResizeable(batch->getTexture(), Size(100, 100), Size(300, 300), 2);
  sprite->MakeRenderTexture();
  EXPECT_EQ(sprite->GetPieceBatch(), batch);
  EXPECT_EQ(Pieces(sprite).size(), pieces);
  EXPECT_EQ(sprite->getContentSize(), Size(150, 120));
}

TEST(NextPowerOfTwo, SmallestPowerNotBelow) {
  // The cases around 32 bits fail if the value is narrowed on the way. Above 2^63 the next power
  // does not fit in 64 bits and the result is 0, as it is for 0 itself.
  const std::pair<uint64_t, uint64_t> cases[] = {
      {0, 0},          {1, 1},           {2, 2},           {3, 4},
      {60, 64},        {64, 64},         {65, 128},        {(1ull << 31) + 1, 1ull << 32},
      {1ull << 32, 1ull << 32},          {(1ull << 32) + 1, 1ull << 33},
      {(1ull << 40) + 1, 1ull << 41},    {(1ull << 63) + 1, 0},
  };
  for (const auto& [n, power] : cases) EXPECT_EQ(ccNextPOT2(n), power) << n;
}

TEST_F(ResizeableSpriteTest, FlipTwiceMirrorsOnce) {
  WritePicture("tile.png", 100, 100);
  ResizeableSprite* sprite = ResizeableSprite::resizeableSpriteWithFile("tile", 100, 100, 1);
  sprite->setFlippedX(true);
  // Setting the flag again must not negate the scale a second time, which would turn the picture
  // back.
  sprite->setFlippedX(true);
  EXPECT_EQ(sprite->GetPieceBatch()->getScaleX(), -1);
  EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(ResizeableSpriteTest, MissingPictureGivesAnEmptySpriteOfTheSize) {
  ResizeableSprite* sprite = ResizeableSprite::resizeableSpriteWithFile("absent", 70, 40, 1);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->IsResizeable());
  EXPECT_EQ(sprite->GetPieceBatch(), nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(70, 40));
  // Without a picture there is nothing to rebuild, so the call leaves the size as it was. The
  // plain factory below differs in returning null for a missing file.
  sprite->ResizeSprite(10, 10);
  EXPECT_EQ(sprite->getContentSize(), Size(70, 40));
  EXPECT_EQ(ResizeableSprite::normalSpriteWithFile("absent.png"), nullptr);
}

TEST_F(ResizeableSpriteTest, PlainSpriteShowsTheLeftPartForSetWidth) {
  WritePicture("fill.png", 200, 20);
  ResizeableSprite* sprite = ResizeableSprite::normalSpriteWithFile("fill.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->IsResizeable());
  sprite->SetWidth(50);
  ExpectRect(sprite->getTextureRect(), 0, 0, 50, 20);
  EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
}

// Found by fuzzing: a tiled sprite of a size far beyond any screen made millions of pieces, and
// one too long for float steps never finished. Runs now stop at 256 tiles.
TEST_F(ResizeableSpriteTest, TileRunsAreBounded) {
  WritePicture("tile.png", 60, 60);
  // The default insets leave a centre of 20 x 20, so the height needs (4000 - 40) / 20 = 198 tiles
  // and stays under the limit. Near 1e9 neighbouring floats are 64 apart, so adding 20 to a
  // position does not move it.
  ResizeableSprite* huge = ResizeableSprite::resizeableSpriteWithFile("tile", 1e9f, 4000, 1);
  ASSERT_TRUE(huge->IsResizeable());
  // 4 corners, 2 x 256 horizontal edge tiles, 2 x 198 vertical ones, 256 x 198 centre tiles.
  EXPECT_EQ(Pieces(huge).size(), 4u + 2 * 256 + 2 * 198 + 256 * 198);
  EXPECT_EQ(huge->getContentSize(), Size(1e9f, 4000));
}

// The layout the fuzzer found: a tiled progress bar 44 million units tall.
TEST_F(ResizeableSpriteTest, AProgressBarOfAHugeSizeIsBuilt) {
  WritePicture("gfx/ui/bar_back.png", 60, 60);
  WritePicture("gfx/ui/bar_fill.png", 60, 60);
  // Without a limit, steps of 20 would take about 2.2 million tiles for one column of this height.
  QelLayout* layout = Build(
      "<layout size=\"768|1024\"><obj class=\"bar\" var=\"BAR_PROGRESS\" image0=\"gfx/ui/bar_back\" "
      "image1=\"gfx/ui/bar_fill\" resize=\"1\" size=\"440|44444440\" center=\"0|-40\"/></layout>");
  EXPECT_NE(layout->GetLayoutItem("BAR_PROGRESS"), nullptr);
}
