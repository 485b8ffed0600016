/*
 * Draws small scenes through a HeadlessEngine and compares single pixels with values worked out by
 * hand, covering blending, texture rects, quad joins, curves, off-screen targets and the mapping
 * from design to frame coordinates. The usual order is to build an engine, add nodes to its scene,
 * call step() to draw a frame, then read pixels back, since a change to a node shows on screen
 * after the next drawn step. The helpers build plain or pictured sprites and compare colours.
 * Positions are in design units with y counted up from the bottom, whereas picture rows count down
 * from the top.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

using engine::BlendFunc;
using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::Sprite;
using engine::Texture2D;

namespace {

// Allows each channel to be off by 2, because blending in 8 bits rounds. Alpha is not compared, so
// a test that cares about it checks it separately.
void expectColor(const Color4B& actual, int r, int g, int b) {
  EXPECT_NEAR(actual.r, r, 2) << "red";
  EXPECT_NEAR(actual.g, g, 2) << "green";
  EXPECT_NEAR(actual.b, b, 2) << "blue";
}

// A picture of w x h pixels given row by row from the top, as 0xRRGGBBAA values.
Texture2D* pictureTexture(int w, int h, const std::vector<uint32_t>& pixels) {
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which is
  // why the loop can write them one at a time.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = pixels[static_cast<size_t>(y * w + x)];
      // Rows are found through pitch rather than w * 4, since SDL may pad a row.
      auto* out = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      // The highest byte is red: 0xFF8000FF is written as 255, 128, 0, 255.
      out[0] = static_cast<uint8_t>(p >> 24);
      out[1] = static_cast<uint8_t>(p >> 16);
      out[2] = static_cast<uint8_t>(p >> 8);
      out[3] = static_cast<uint8_t>(p);
    }
  }
  return Texture2D::createWithSurface(surface);
}

// Adds a square of the given side centred on (x, y). The texture is plain white, so the tint alone
// decides the colour, and it is 4 pixels wide, so a side of 16 needs a scale of 4. Later calls
// draw over earlier ones with the same parent.
Sprite* solidSprite(engine::Node* parent, float x, float y, float size, const Color3B& color,
                    uint8_t opacity, const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED) {
  Sprite* sprite = Sprite::createWithTexture(HeadlessEngine::solidTexture(4, 4, {255, 255, 255, 255}));
  sprite->setPosition(x, y);
  sprite->setScale(size / 4);
  sprite->setColor(color);
  sprite->setOpacity(opacity);
  sprite->setBlendFunc(blend);
  parent->addChild(sprite);
  return sprite;
}

// Puts the same half-opaque green on blue under four blend functions. Each small square lies
// wholly inside the blue one, which covers x 32 to 64 and y 24 to 56.
TEST(RenderTest, SpriteColourOpacityAndBlendModes) {
  HeadlessEngine engine({64, 64}, {64, 64});
  engine::Scene* scene = engine.scene();
  solidSprite(scene, 16, 16, 16, {255, 0, 0}, 128);               // over black
  solidSprite(scene, 48, 40, 32, {0, 0, 255}, 255);               // blue ground
  solidSprite(scene, 40, 40, 8, {0, 255, 0}, 128);                // normal over blue
  solidSprite(scene, 56, 40, 8, {0, 255, 0}, 128, BlendFunc::ADDITIVE);
  solidSprite(scene, 48, 52, 8, {0, 255, 0}, 128, BlendFunc::ADDITIVE_PREMULTIPLIED);
  solidSprite(scene, 48, 28, 8, {0, 255, 0}, 128, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  engine.step();

  expectColor(engine.pixelAt(16, 16), 128, 0, 0);
  // No sprite reaches this point, so it shows the background.
  expectColor(engine.pixelAt(4, 60), 0, 0, 0);
  // Normal blending keeps 127 / 255 of what lies below: green is 255 x 128 / 255 = 128 and blue is
  // 255 x 127 / 255 = 127.
  expectColor(engine.pixelAt(40, 40), 0, 128, 127);
  // Additive blending adds the same 128 of green but leaves the blue below at its full 255.
  expectColor(engine.pixelAt(56, 40), 0, 128, 255);
  // The premultiplied variant must give the same result as the plain one. Green at 255 here would
  // mean the sprite's opacity had not been multiplied into its colour.
  expectColor(engine.pixelAt(48, 52), 0, 128, 255);
  expectColor(engine.pixelAt(48, 28), 0, 128, 127);
}

TEST(RenderTest, EmptySpriteAndInvisibleSpriteDrawNothing) {
  HeadlessEngine engine({32, 32}, {32, 32});
  Sprite* empty = Sprite::create();
  // With a size of its own, the sprite has an area to cover, so it is the lack of a texture that
  // keeps it from drawing.
  empty->setContentSize({32, 32});
  empty->setPosition(16, 16);
  engine.scene()->addChild(empty);
  solidSprite(engine.scene(), 16, 16, 32, {255, 255, 255}, 255)->setVisible(false);
  Sprite* transparent = solidSprite(engine.scene(), 16, 16, 32, {255, 255, 255}, 0);
  engine.step();
  expectColor(engine.pixelAt(16, 16), 0, 0, 0);

  // Nothing at all reaches the renderer for them.
  engine::Renderer* renderer = Director::getInstance()->getRenderer();
  // Queues the scene by hand without drawing it, so that the vertex count can be read. A black
  // pixel alone could not tell a skipped sprite from one drawn with no effect.
  renderer->beginFrame(engine::AffineTransform::identity());
  engine.scene()->visit(renderer, engine::AffineTransform::identity());
  EXPECT_EQ(renderer->getQueuedVertexCount(), 0u);
  // Opacity 1 is the smallest that is not zero, so this pins the cut-off at exactly 0. The second
  // visit adds to the same frame's queue, which was empty, and the four vertices are the corners
  // of this one sprite.
  transparent->setOpacity(1);
  engine.scene()->visit(renderer, engine::AffineTransform::identity());
  EXPECT_EQ(renderer->getQueuedVertexCount(), 4u);
}

TEST(RenderTest, FlipsMirrorTheTextureRect) {
  HeadlessEngine engine({40, 20}, {40, 20});
  // One red pixel on the left and one green on the right. Scaled by 10 x 20, each sprite is 20
  // wide and 20 high, so the two stand side by side.
  Texture2D* texture = pictureTexture(2, 1, {0xFF0000FF, 0x00FF00FF});
  Sprite* plain = Sprite::createWithTexture(texture);
  plain->setAnchorPoint({0, 0});
  plain->setScale(10, 20);
  Sprite* flipped = Sprite::createWithTexture(texture);
  flipped->setAnchorPoint({0, 0});
  flipped->setPosition(20, 0);
  flipped->setScale(10, 20);
  flipped->setFlippedX(true);
  engine.scene()->addChild(plain);
  engine.scene()->addChild(flipped);
  engine.step();
  // Away from the middle of each sprite, where linear filtering mixes the two pixels.
  expectColor(engine.pixelAt(2, 10), 255, 0, 0);
  // The pixel centres of the picture land at x = 5 and x = 15, so 2 and 18 lie outside the stretch
  // where the colours mix.
  expectColor(engine.pixelAt(18, 10), 0, 255, 0);
  // The flipped sprite must still cover x 20 to 40: flipping swaps the colours within the rect and
  // does not swing the sprite about its left-hand anchor.
  expectColor(engine.pixelAt(22, 10), 0, 255, 0);
  expectColor(engine.pixelAt(38, 10), 255, 0, 0);
}

TEST(RenderTest, QuadsMeetingAtAFractionalPixelLeaveNoGap) {
  // As the pieces of a nine-slice at a fractional scale: one ends where the next begins,
  // between two pixels.
  HeadlessEngine engine({30, 10}, {30, 10});
  Texture2D* white = HeadlessEngine::solidTexture(4, 4, {255, 255, 255, 255});
  // The first piece runs from 0.6 to 0.6 + 10.6 = 11.2, just where the second begins.
  for (float x : {0.6f, 11.2f}) {
    Sprite* piece = Sprite::createWithTexture(white);
    piece->setAnchorPoint({0, 0});
    piece->setPosition(x, 0);
    piece->setScale(10.6f / 4, 10.0f / 4);
    engine.scene()->addChild(piece);
  }
  engine.step();
  // The join at 11.2 falls inside pixel column 11. The samples at 10.5 and 11.5 are the centres of
  // the columns on either side of it, and the outer two check the body of each piece.
  for (float x : {5.5f, 10.5f, 11.5f, 20.5f}) {
    SCOPED_TRACE(x);
    expectColor(engine.pixelAt(x, 5), 255, 255, 255);
  }
}

TEST(RenderTest, TranslucentQuadsMeetingNearAWholePixelCoverItOnce) {
  // The tiles of a nine-slice run: one tile's right edge and the next one's left edge come
  // out of different sums, equal but for float error. When they fell either side of a whole
  // pixel, that pixel column was drawn twice (a dark line) or not at all (a light one).
  struct Case {
    float firstStart, firstWidth, secondStart;
  };
  // In each case the quads should meet at x = 32. std::nextafter moves one edge by a single float
  // step, the smallest error that a different order of sums could leave.
  const Case cases[] = {
      {24, 8, std::nextafter(32.0f, 0.0f)},   // the second starts a hair early
      {std::nextafter(24.0f, 0.0f), 8, 32},   // the first ends a hair early
      {24, 8, std::nextafter(32.0f, 64.0f)},  // the second starts a hair late
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondStart);
    HeadlessEngine engine({64, 8}, {64, 8});
    Texture2D* white = HeadlessEngine::solidTexture(4, 4, {255, 255, 255, 255});
    for (const auto& [start, width] : {std::pair(c.firstStart, c.firstWidth), std::pair(c.secondStart, 8.0f)}) {
      Sprite* quad = Sprite::createWithTexture(white);
      quad->setAnchorPoint({0, 0});
      quad->setPosition(start, 0);
      quad->setScale(width / 4, 2);
      // Half opacity makes the coverage countable over black: white drawn once gives 128, drawn
      // twice about 192, and not at all 0. Opaque quads would hide a column drawn twice.
      quad->setOpacity(128);
      engine.scene()->addChild(quad);
    }
    engine.step();
    // Runs through the inside of both quads, so the columns on each side of the join, 31 and 32,
    // are both read.
    for (int x = 25; x < 40; ++x) {
      SCOPED_TRACE(x);
      expectColor(engine.pixelAt(x + 0.5f, 4), 128, 128, 128);
    }
  }
}

TEST(RenderTest, TextureRectStartsOnItsOwnColumn) {
  // 13 / 22 x 22 is 12.999999 in float: read back by truncation it names column 12.
  std::vector<uint32_t> row(22, 0x0000FFFF);
  // The neighbour on the left is red and the rest of the row is blue, so the colour that comes out
  // tells which column was taken.
  row[12] = 0xFF0000FF;
  row[13] = 0x00FF00FF;
  HeadlessEngine engine({10, 10}, {10, 10});
  Sprite* sprite = Sprite::createWithTexture(pictureTexture(22, 1, row), engine::Rect(13, 0, 1, 1));
  sprite->setAnchorPoint({0, 0});
  sprite->setScale(10);
  engine.scene()->addChild(sprite);
  engine.step();
  // This is the middle of the single enlarged pixel, where its neighbours have no share in the
  // filtered colour.
  expectColor(engine.pixelAt(5, 5), 0, 255, 0);
}

TEST(RenderTest, PremultipliedQuadColoursMatchTheirBlendFunction) {
  HeadlessEngine engine({40, 20}, {40, 20});
  Texture2D* white = HeadlessEngine::solidTexture(4, 4, {255, 255, 255, 255});
  // Blue ground under x 20 to 40. It is added before the quads so that it is drawn first; the quad
  // at x = 1 stays over black.
  solidSprite(engine.scene(), 30, 10, 20, {0, 0, 255}, 255);

  // Hands ready-made quads straight to the renderer, so their vertex colours go in without a
  // sprite working them out. The quads and commands are members because the renderer is given
  // their addresses, which must stay valid after draw() returns.
  struct Submitter : engine::Node {
    Texture2D* texture = nullptr;
    engine::Quad quads[3];
    engine::QuadCommand commands[3];
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override {
      const BlendFunc blends[3] = {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED,
                                   BlendFunc::ADDITIVE_PREMULTIPLIED};
      for (int i = 0; i < 3; ++i) {
        commands[i].init(texture, blends[i], &quads[i], 1, transform);
        renderer->addCommand(&commands[i]);
      }
    }
  };
  auto* node = engine::createAutoreleased<Submitter>();
  node->texture = white;
  // Builds an 8 x 8 quad from its bottom left corner. The texture's v is 1 at the bottom and 0 at
  // the top, because texture rows count downwards.
  auto square = [](float x, float y, Color4B color) {
    engine::Quad q;
    q.bl = {{x, y, 0}, color, {0, 1}};
    q.br = {{x + 8, y, 0}, color, {1, 1}};
    q.tl = {{x, y + 8, 0}, color, {0, 0}};
    q.tr = {{x + 8, y + 8, 0}, color, {1, 0}};
    return q;
  };
  // A particle of colour (255, 255, 255) at alpha 128, as the particle bridge builds it:
  // channels x 128 / 255, alpha 128 x 128 / 255.
  node->quads[0] = square(1, 6, {128, 128, 128, 64});
  // A true premultiplied half-transparent red, over blue.
  node->quads[1] = square(21, 6, {64, 0, 0, 128});
  node->quads[2] = square(31, 6, {64, 0, 0, 128});
  engine.scene()->addChild(node);
  engine.step();

  // The colour passes through unchanged. Multiplying it by its alpha of 64 a second time would
  // leave about 32.
  expectColor(engine.pixelAt(5, 10), 128, 128, 128);
  // Red is added as it stands, and the blue below is cut to 255 x 127 / 255 = 127. The next quad
  // has the same colour but is additive, so there blue stays at 255.
  expectColor(engine.pixelAt(25, 10), 64, 0, 127);
  expectColor(engine.pixelAt(35, 10), 64, 0, 255);
}

TEST(RenderTest, TextureCacheSharesOnePictureAndReportsMissingOnes) {
  HeadlessEngine engine({8, 8}, {8, 8});
  TempDir dir;
  // The pixels are left as SDL made them; the two files matter for their size and format.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(surface, (dir.path() + "pic.png").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(surface, (dir.path() + "photo.jpg").c_str(), 90), 0);
  SDL_FreeSurface(surface);
  auto* files = engine::FileUtils::getInstance();
  // The search paths belong to a shared object that outlives this test, so the old ones are kept
  // here and put back at the end.
  std::vector<std::string> savedPaths = files->getSearchPaths();
  files->setSearchPaths({dir.path()});

  auto* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache->addImage("pic.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 3);
  EXPECT_EQ(texture->getPixelsHigh(), 2);
  // dir.path() already ends in a separator, so this spelling has a doubled one. It must still lead
  // to the same cached texture, as must the short name and the clean full path.
  EXPECT_EQ(cache->addImage(dir.path() + "/pic.png"), texture);
  EXPECT_EQ(cache->addImage(dir.path() + "pic.png"), texture);
  Texture2D* photo = cache->addImage("photo.jpg");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->getPixelsWide(), 3);
  EXPECT_EQ(cache->addImage("missing.png"), nullptr);
  // This file exists but cannot be decoded, which must give null just as a missing file does.
  dir.write("broken.png", "not a picture");
  EXPECT_EQ(cache->addImage("broken.png"), nullptr);
  // A sprite made from a picture that cannot be loaded is null too, rather than an empty sprite,
  // so callers have to check the result.
  EXPECT_EQ(Sprite::create("missing.png"), nullptr);
  Sprite* sprite = Sprite::create("pic.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(3, 2));
  files->setSearchPaths(savedPaths);
}

// Nine sprites cut from a 3 x 3 picture fill a box: corners stay corner x corner, the edges
// and the centre stretch.
void addNinePiece(engine::Node* parent, Texture2D* picture, float x, float y, float side,
                  float corner) {
  // For side 60 and corner 10 the cells are 10, 40, 10 and start at 0, 10, 50. Row 0 then sits at
  // y + 60 - 0 - 10 = y + 50, the top band, and row 2 at y + 60 - 50 - 10 = y.
  const float cell[3] = {corner, side - 2 * corner, corner};
  const float start[3] = {0, corner, side - corner};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Sprite* piece = Sprite::createWithTexture(picture, engine::Rect(col, row, 1, 1));
      piece->setAnchorPoint({0, 0});
      // Texture rows count down from the top; design y counts up from the bottom.
      piece->setPosition(x + start[col], y + side - start[row] - cell[row]);
      // Each piece is a single picture pixel, so its scale is also its size in design units.
      piece->setScale(cell[col], cell[row]);
      parent->addChild(piece);
    }
  }
}

// Nine different colours, so that a piece cut from the wrong cell or put in the wrong place shows
// up.
const std::vector<uint32_t> kNinePixels = {
    0xFF0000FF, 0x00FF00FF, 0x0000FFFF,  // top row
    0xFFFF00FF, 0xFFFFFFFF, 0x00FFFFFF,  //
    0xFF00FFFF, 0x808080FF, 0x000000FF,  // bottom row
};

TEST(RenderTest, NinePiecesOfOnePictureByTextureRects) {
  HeadlessEngine engine({60, 60}, {60, 60});
  addNinePiece(engine.scene(), pictureTexture(3, 3, kNinePixels), 0, 0, 60, 10);
  engine.step();
  // The middles of the three bands 0 to 10, 10 to 50 and 50 to 60. Each is also the middle of a
  // picture pixel, where the colour is unmixed.
  const float mid[3] = {5, 30, 55};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      uint32_t p = kNinePixels[static_cast<size_t>(row * 3 + col)];
      SCOPED_TRACE(testing::Message() << "piece " << row << "," << col);
      // 60 - mid[row] turns a row counted from the top into a design y: row 0 is read at 55.
      expectColor(engine.pixelAt(mid[col], 60 - mid[row]), p >> 24, (p >> 16) & 0xFF,
                  (p >> 8) & 0xFF);
    }
  }
}

TEST(RenderTest, SmallSceneSavedAsPng) {
  HeadlessEngine engine({80, 40}, {80, 40});
  engine::Scene* scene = engine.scene();
  solidSprite(scene, 10, 10, 16, {255, 0, 0}, 128);
  solidSprite(scene, 40, 30, 20, {0, 0, 255}, 255);
  solidSprite(scene, 35, 30, 6, {0, 255, 0}, 128);
  solidSprite(scene, 45, 30, 6, {0, 255, 0}, 128, BlendFunc::ADDITIVE);
  addNinePiece(scene, pictureTexture(3, 3, kNinePixels), 56, 0, 24, 4);
  engine::DrawNode* curve = engine::DrawNode::create(2);
  // With 8 segments the point at t = 0.5 is the end of the fourth one, so the straight pieces pass
  // exactly through the curve there.
  curve->drawCubicBezier({0, 36}, {10, 20}, {20, 20}, {30, 36}, 8, {1, 1, 1, 1});
  scene->addChild(curve);
  engine.step();

  TempDir dir;
  std::string path = dir.path() + "scene.png";
  ASSERT_TRUE(engine.view()->saveFrameToPNG(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loaded surface has whatever format the file led to; converting it lets at() rely on four
  // bytes per pixel in RGBA order.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(png->w, 80);
  ASSERT_EQ(png->h, 40);
  // Takes y counted up like the scene does, while the rows of the PNG count down: yUp 0 is row 39,
  // the last of 40.
  auto at = [&](int x, int yUp) {
    const uint8_t* p = static_cast<const uint8_t*>(png->pixels) + (39 - yUp) * png->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  expectColor(at(10, 10), 128, 0, 0);       // opacity over black
  expectColor(at(35, 30), 0, 128, 127);     // normal over blue
  expectColor(at(45, 30), 0, 128, 255);     // additive over blue
  expectColor(at(57, 22), 255, 0, 0);       // nine-piece corners
  expectColor(at(78, 1), 0, 0, 0);
  expectColor(at(68, 22), 0, 255, 0);       // top edge
  expectColor(at(68, 12), 255, 255, 255);   // centre
  expectColor(at(15, 24), 255, 255, 255);   // Bezier at t = 0.5: (15, 24)
  // Between the arms of the curve and above its lowest point: the curve is a line, and the space
  // it encloses is not filled.
  expectColor(at(15, 30), 0, 0, 0);
  // Nothing was drawn in this corner, yet it is saved opaque.
  EXPECT_EQ(at(0, 0).a, 255);
  SDL_FreeSurface(png);
  // Saving does not create missing directories; it reports the failure by returning false.
  EXPECT_FALSE(engine.view()->saveFrameToPNG(dir.path() + "no/such/dir/frame.png"));
}

TEST(RenderTest, CubicBezierLineFollowsItsCurve) {
  HeadlessEngine engine({64, 64}, {64, 64});
  engine::DrawNode* curve = engine::DrawNode::create(3);
  curve->drawCubicBezier({4, 32}, {20, 60}, {44, 60}, {60, 32}, 16, {1, 1, 0, 1});
  // One line for each segment, so asking for 16 segments gives 16 lines.
  EXPECT_EQ(curve->getLineCount(), 16u);
  engine.scene()->addChild(curve);
  engine.step();
  // B(0.5) = (32, 53), B(0.25) = (17.25, 47.75).
  expectColor(engine.pixelAt(32, 53), 255, 255, 0);
  expectColor(engine.pixelAt(17.25f, 47.75f), 255, 255, 0);
  expectColor(engine.pixelAt(32, 32), 0, 0, 0);
  // Above the curve's peak of 53 but below the control points at 60, so a line drawn through the
  // control points would be caught here.
  expectColor(engine.pixelAt(32, 58), 0, 0, 0);
  curve->clear();
  engine.step();
  expectColor(engine.pixelAt(32, 53), 0, 0, 0);
}

TEST(RenderTest, RenderTextureDrawsATreeOffScreenAndSavesStraightAlpha) {
  HeadlessEngine engine({32, 32}, {32, 32});
  TempDir dir;
  auto* files = engine::FileUtils::getInstance();
  std::string savedWritable = files->getWritablePath();
  files->setWritablePath(dir.path());

  // The tree is never added to the scene, so it can reach a picture through the visit below and
  // not through step().
  engine::Node* tree = engine::Node::create();
  solidSprite(tree, 5, 5, 10, {255, 0, 0}, 128);
  solidSprite(tree, 15, 5, 10, {0, 255, 0}, 255);
  solidSprite(engine.scene(), 16, 16, 32, {0, 0, 255}, 255);
  engine::RenderTexture* target = engine::RenderTexture::create(20, 10);
  ASSERT_NE(target, nullptr);
  // A fully transparent start keeps the background from adding to the alpha that is read back.
  target->beginWithClear(0, 0, 0, 0);
  tree->visit();
  target->end();
  // Blending over the empty target leaves red at 128 with alpha 128. Reading back divides by the
  // alpha again, 128 x 255 / 128 = 255, and the match has to be exact.
  EXPECT_EQ(target->readPixel(2, 5), Color4B(255, 0, 0, 128));
  EXPECT_EQ(target->readPixel(17, 5), Color4B(0, 255, 0, 255));

  ASSERT_TRUE(target->saveToFile("shot.png"));
  SDL_Surface* loaded = IMG_Load((dir.path() + "shot.png").c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 20);
  EXPECT_EQ(loaded->h, 10);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Row 5, pixel 2, at 4 bytes a pixel. The red square fills the whole height, so the row may be
  // counted from either end.
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 5 * rgba->pitch + 2 * 4;
  EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), Color4B(255, 0, 0, 128));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);

  // The screen still gets its own drawing.
  engine.step();
  expectColor(engine.pixelAt(16, 16), 0, 0, 255);
  // A target without any width is refused with null.
  EXPECT_EQ(engine::RenderTexture::create(0, 10), nullptr);
  files->setWritablePath(savedWritable);
}

TEST(RenderTest, DesignResolutionPolicies) {
  {
    // The frame is 100 x 200 and the design 50 x 50. Fixing the width gives a scale of 100 / 50 =
    // 2, so the design height becomes 200 / 2 = 100. The braces end this engine before the next
    // one is built, as both set up the one Director.
    HeadlessEngine engine({100, 200}, {50, 50}, engine::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size(50, 100));
    EXPECT_EQ(Director::getInstance()->getWinSizeInPixels(), engine::Size(50, 100));
    EXPECT_EQ(engine.view()->getFrameSize(), engine::Size(100, 200));
    // Frame pixels count down from the top, so the design origin at the bottom left is pixel row
    // 200.
    EXPECT_EQ(engine.view()->designToPixel({0, 0}), engine::Vec2(0, 200));
    EXPECT_EQ(engine.view()->pixelToDesign({100, 0}), engine::Vec2(50, 100));
  }
  {
    HeadlessEngine engine({100, 200}, {50, 50}, engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size(50, 50));
    // The smaller scale wins, 2 rather than 4, so the picture is 100 x 100 in a frame 200 high.
    // That leaves borders of (200 - 100) / 2 = 50, and the design's bottom edge falls at 200 - 50
    // = 150.
    EXPECT_EQ(engine.view()->designToPixel({0, 0}), engine::Vec2(0, 150));
    EXPECT_EQ(engine.view()->designToPixel({50, 50}), engine::Vec2(100, 50));
    solidSprite(engine.scene(), 25, 25, 50, {255, 255, 255}, 255);
    engine.step();
    // These coordinates are frame pixels and not design units: row 100 is mid-picture, and row 10
    // lies within the 50 rows of border.
    EXPECT_EQ(engine.view()->readPixel(50, 100).r, 255);
    EXPECT_EQ(engine.view()->readPixel(50, 10).r, 0);  // border
  }
}

TEST(RenderTest, LayerFillsTheWindowAndScalesAboutItsCentre) {
  HeadlessEngine engine({64, 96}, {64, 96});
  engine::Layer* layer = engine::Layer::create();
  EXPECT_EQ(layer->getContentSize(), engine::Size(64, 96));
  layer->setPosition(0, 0);
  layer->setScale(0.5f);
  // Scaling by half about the centre (32, 48) moves the corner from 0 to 32 - 32 x 0.5 = 16 and 48
  // - 48 x 0.5 = 24.
  engine::Vec2 corner = layer->convertToWorldSpace({0, 0});
  EXPECT_FLOAT_EQ(corner.x, 16);
  EXPECT_FLOAT_EQ(corner.y, 24);
  layer->setScale(1);
  layer->setPosition(10, 0);
  // The position places the layer's bottom left corner even though scaling works about the centre.
  // Were it to place the centre, the corner would be at 10 - 32 = -22.
  EXPECT_FLOAT_EQ(layer->convertToWorldSpace({0, 0}).x, 10);
}

}  // namespace

TEST(RenderTest, AViewThatDrawsNoFramesKeepsItsLastPictureWhileTheSceneStillRuns) {
  HeadlessEngine engine({40, 40}, {40, 40});
  Sprite* sprite = solidSprite(engine.scene(), 20, 20, 10, {255, 0, 0}, 255);
  engine.step();
  expectColor(engine.pixelAt(20, 20), 255, 0, 0);

  engine.view()->setDrawsFrames(false);
  // Changed while frames are off: the screen must stay red, while the off-screen picture below
  // must already show blue.
  sprite->setColor({0, 0, 255});
  int updates = 0;
  engine.scene()->schedule([&](float) { ++updates; }, "count");
  engine.step(2);
  // Both steps still ran the scheduler, so game logic goes on without drawing.
  EXPECT_EQ(updates, 2);
  expectColor(engine.pixelAt(20, 20), 255, 0, 0);
  // An off-screen picture is drawn as before.
  engine::RenderTexture* picture = engine::RenderTexture::create(40, 40);
  picture->begin();
  engine.scene()->visit();
  picture->end();
  expectColor(picture->readPixel(20, 19), 0, 0, 255);

  engine.view()->setDrawsFrames(true);
  engine.step();
  expectColor(engine.pixelAt(20, 20), 0, 0, 255);
}
