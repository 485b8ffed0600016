#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/BusyFrame.h"
#include "support/HeadlessEngine.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::Director;
using engine::Renderer;
using engine::Sprite;
using engine::Texture2D;

namespace {

// Restores the renderer's run limit (the director's renderer outlives a test).
struct RunLimit {
  explicit RunLimit(size_t quads) { Director::getInstance()->getRenderer()->setTwoPassRunLimit(quads); }
  ~RunLimit() { Director::getInstance()->getRenderer()->setTwoPassRunLimit(Renderer::kTwoPassRunLimit); }
};

int largestDifference(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    largest = std::max({largest, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                        std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)});
  }
  return largest;
}

engine::Quad square(float x, float y, float side, Color4B color) {
  engine::Quad q;
  q.bl = {{x, y, 0}, color, {0, 1}};
  q.br = {{x + side, y, 0}, color, {1, 1}};
  q.tl = {{x, y + side, 0}, color, {0, 0}};
  q.tr = {{x + side, y + side, 0}, color, {1, 0}};
  return q;
}

}  // namespace

// Particles brighter than their alpha draw in two passes; neighbours that share no pixel share
// the passes, and a quad over an earlier one waits for that one's passes to finish first.
TEST(RenderBatchTest, TwoPassQuadsShareDrawCallsOnlyWhereTheyDoNotOverlap) {
  HeadlessEngine engine({40, 20}, {40, 20});
  auto* background = Sprite::createWithTexture(HeadlessEngine::solidTexture(4, 4, {0, 0, 160, 255}));
  background->setPosition(20, 10);
  background->setScale(10, 5);
  engine.scene()->addChild(background);

  struct Submitter : engine::Node {
    Texture2D* texture = nullptr;
    ~Submitter() override { texture->release(); }
    engine::Quad quads[3];
    engine::QuadCommand commands[3];
    void draw(Renderer* renderer, const engine::AffineTransform& transform) override {
      for (int i = 0; i < 3; ++i) {
        commands[i].init(texture, BlendFunc::ALPHA_PREMULTIPLIED, &quads[i], 1, transform);
        renderer->addCommand(&commands[i]);
      }
    }
  };
  auto* node = engine::createAutoreleased<Submitter>();
  node->texture = HeadlessEngine::solidTexture(4, 4, {255, 255, 255, 255});
  node->texture->retain();
  const Color4B particle(128, 100, 64, 64);
  node->quads[0] = square(1, 6, 8, particle);
  node->quads[1] = square(5, 6, 8, particle);  // over the first one's right half
  node->quads[2] = square(21, 6, 8, particle);
  engine.scene()->addChild(node);

  // One pass over (0, 0, 160): channel x (1 - 64 / 255) + colour; two passes, that twice.
  const struct {
    size_t runLimit;
    size_t drawCalls;  // the background, then darken and add per run
  } cases[] = {{1, 7}, {Renderer::kTwoPassRunLimit, 5}};
  for (const auto& c : cases) {
    RunLimit limit(c.runLimit);
    engine.step();
    SCOPED_TRACE(c.runLimit);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getLastDrawCalls(), c.drawCalls);
    for (float x : {2.0f, 11.0f, 25.0f}) {
      Color4B once = engine.pixelAt(x, 10);
      EXPECT_NEAR(once.r, 128, 2) << x;
      EXPECT_NEAR(once.g, 100, 2) << x;
      EXPECT_NEAR(once.b, 184, 2) << x;
    }
    Color4B twice = engine.pixelAt(7, 10);
    EXPECT_NEAR(twice.r, 224, 3);
    EXPECT_NEAR(twice.g, 175, 3);
    EXPECT_NEAR(twice.b, 202, 3);
  }
}

// The benchmark's busy frame looks the same with each quad's two passes drawn on their own
// (as every quad was drawn before passes were shared) and with shared passes, in far fewer
// draw calls.
TEST(RenderBatchTest, BusyFrameLooksTheSameInFewerDrawCalls) {
  BusyFrame frame;
  frame.update();
  Renderer* renderer = Director::getInstance()->getRenderer();
  std::vector<Color4B> separate;
  size_t separateCalls = 0;
  {
    RunLimit limit(1);
    visitRunningScene(frame.view());
    rasterizeFrame(frame.view());
    separate = framePixels(frame.view());
    separateCalls = renderer->getLastDrawCalls();
  }
  visitRunningScene(frame.view());
  rasterizeFrame(frame.view());
  std::vector<Color4B> shared = framePixels(frame.view());
  EXPECT_LE(largestDifference(separate, shared), 2);
  EXPECT_LT(renderer->getLastDrawCalls() * 10, separateCalls);
}

TEST(RenderBatchTest, ComposedBlendModesKeepPremultipliedColours) {
  const Color4B bright(128, 100, 64, 64);
  const struct {
    BlendFunc blend;
    bool premultiplied;
    bool composed;
    SDL_BlendMode mode;
    Color4B color;
  } cases[] = {
      {BlendFunc::ALPHA_PREMULTIPLIED, true, true, engine::premultipliedBlendMode(), bright},
      {BlendFunc::ALPHA_PREMULTIPLIED, true, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 64}},
      {BlendFunc::ALPHA_NON_PREMULTIPLIED, false, true, SDL_BLENDMODE_BLEND, bright},
      {BlendFunc::ADDITIVE_PREMULTIPLIED, true, true, SDL_BLENDMODE_ADD, {128, 100, 64, 255}},
  };
  for (const auto& c : cases) {
    engine::ResolvedBlend resolved = engine::resolveBlend(c.blend, bright, c.premultiplied, c.composed);
    SCOPED_TRACE(testing::Message() << c.premultiplied << c.composed);
    EXPECT_EQ(resolved.mode, c.mode);
    EXPECT_EQ(resolved.color.r, c.color.r);
    EXPECT_EQ(resolved.color.g, c.color.g);
    EXPECT_EQ(resolved.color.b, c.color.b);
    EXPECT_EQ(resolved.color.a, c.color.a);
  }
  HeadlessEngine engine({4, 4}, {4, 4});
  EXPECT_FALSE(engine::supportsComposedBlendModes(engine.view()->getRenderer()));
  EXPECT_FALSE(engine.view()->hasComposedBlendModes());
}

TEST(RenderBatchTest, PremultipliedCopyOfATextureIsMadeOnceBesideTheStraightOne) {
  HeadlessEngine engine({2, 1}, {2, 1});
  Texture2D* texture = HeadlessEngine::solidTexture(1, 1, {200, 100, 50, 128});
  SDL_Renderer* target = engine.view()->getRenderer();
  SDL_Texture* straight = texture->getSDLTexture(target);
  SDL_Texture* multiplied = texture->getSDLTexture(target, true);
  ASSERT_NE(straight, nullptr);
  ASSERT_NE(multiplied, nullptr);
  EXPECT_NE(straight, multiplied);
  EXPECT_EQ(texture->getSDLTexture(target, true), multiplied);
  for (SDL_Texture* copy : {straight, multiplied}) SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
  SDL_Rect left = {0, 0, 1, 1}, right = {1, 0, 1, 1};
  SDL_RenderCopy(target, straight, nullptr, &left);
  SDL_RenderCopy(target, multiplied, nullptr, &right);
  SDL_RenderFlush(target);
  Color4B a = engine.view()->readPixel(0, 0);
  Color4B b = engine.view()->readPixel(1, 0);
  EXPECT_EQ(a.r, 200);
  EXPECT_EQ(a.g, 100);
  EXPECT_EQ(a.b, 50);
  EXPECT_NEAR(b.r, 100, 1);
  EXPECT_NEAR(b.g, 50, 1);
  EXPECT_NEAR(b.b, 25, 1);
  EXPECT_EQ(b.a, 128);
}

// An opaque picture stretched over the whole frame (in tiles, or cut by the frame's edges)
// hides what was drawn before it: a software renderer leaves that out, and the clear. Where a
// pixel is left uncovered or the picture is blended, everything is drawn; the pixels are those
// drawn in full either way.
TEST(RenderBatchTest, WhatAnOpaqueBackgroundCoversWholeIsLeftOut) {
  struct Tile {
    float x, y, w, h;
  };
  const struct {
    const char* name;
    std::vector<Tile> tiles;
    uint8_t opacity;
    bool leftOut;
  } cases[] = {
      {"two tiles meeting", {{0, 0, 20, 30}, {20, 0, 20, 30}}, 255, true},
      {"cut by the frame's edges", {{-5, -7, 50, 40}}, 255, true},
      {"a column between the tiles", {{0, 0, 19, 30}, {20, 0, 20, 30}}, 255, false},
      {"short of the top row", {{0, 0, 40, 29}}, 255, false},
      {"short of the right column", {{0, 0, 39, 30}}, 255, false},
      {"blended", {{0, 0, 40, 30}}, 200, false},
  };
  const std::string opaque = std::string(ASSET_DIR) + "/gfx/BG/bg_2.png";
  Renderer* renderer = Director::getInstance()->getRenderer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessEngine engine({40, 30}, {40, 30});
    auto* under = Sprite::createWithTexture(HeadlessEngine::solidTexture(4, 4, {200, 30, 40, 255}));
    under->setPosition(10, 15);  // the left half: the clear shows on the right
    under->setScale(5, 7.5f);
    engine.scene()->addChild(under);
    Texture2D* texture = Texture2D::createWithFile(opaque);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->isOpaque());
    for (const Tile& tile : c.tiles) {
      auto* sprite = Sprite::createWithTexture(texture);
      sprite->setAnchorPoint({0, 0});
      sprite->setPosition(tile.x, tile.y);
      sprite->setScale(tile.w / texture->getPixelsWide(), tile.h / texture->getPixelsHigh());
      sprite->setOpacity(c.opacity);
      engine.scene()->addChild(sprite);
    }
    auto draw = [&](bool keep) { return drawnFrame(engine.view(), keep); };
    const std::vector<Color4B> full = draw(false);
    const size_t allDraws = renderer->getLastDrawCalls();
    // The first frame drawn with copies kept, and the next.
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      SDL_SetRenderDrawColor(engine.view()->getRenderer(), 255, 0, 255, 255);
      SDL_RenderClear(engine.view()->getRenderer());
      EXPECT_TRUE(draw(true) == full);
      EXPECT_EQ(renderer->getLastDrawCalls() < allDraws, c.leftOut);
    }
    renderer->setStretchedCopies(true);
  }
}

// Parts of a picture (slices, glyphs) stretched are drawn from copies kept for them too, one
// per part: two parts of one size at one place on screen keep a copy each. The pixels are
// those the renderer's own stretch gives, cut by the frame's edges or not; a flipped part and
// one drawn at its own size are left to the renderer.
TEST(RenderBatchTest, StretchedPartsOfAPictureDrawAsTheRendererStretches) {
  HeadlessEngine engine({60, 40}, {60, 40});
  Texture2D* picture = Texture2D::createWithFile(std::string(ASSET_DIR) + "/gfx/ui/topbar.png");
  ASSERT_NE(picture, nullptr);
  auto* under = Sprite::createWithTexture(HeadlessEngine::solidTexture(4, 4, {20, 90, 200, 255}));
  under->setPosition(30, 20);
  under->setScale(15, 10);
  engine.scene()->addChild(under);
  const struct {
    engine::Rect part;
    float x, y, scale;
    bool flipped;
  } parts[] = {
      {{10, 20, 30, 24}, 12, 20, 1.37f, false},
      {{60, 50, 30, 24}, 12, 20, 1.37f, false},  // same size at the same place
      {{0, 0, 40, 30}, 58, 5, 0.61f, false},     // cut by the frame's right and bottom edges
      {{70, 10, 20, 20}, 40, 30, 1.5f, true},
      {{30, 60, 16, 16}, 50, 20, 1, false},
  };
  for (const auto& p : parts) {
    auto* sprite = Sprite::createWithTexture(picture, p.part);
    sprite->setPosition(p.x, p.y);
    sprite->setScale(p.scale);
    sprite->setFlippedX(p.flipped);
    engine.scene()->addChild(sprite);
  }
  Renderer* renderer = Director::getInstance()->getRenderer();
  auto draw = [&](bool keep) { return drawnFrame(engine.view(), keep); };
  const std::vector<Color4B> stretchedAtTheDraw = draw(false);
  draw(true);  // makes the copies
  EXPECT_TRUE(draw(true) == stretchedAtTheDraw);
  EXPECT_EQ(picture->getStretchedCopyCount(), 3u);
  renderer->setStretchedCopies(true);
}

// A stretched picture is copied at its draw's second time, in the same frame or the next, and
// the copy goes at the end of the first frame that does not draw it: a size drawn once, as an
// animation's are, is left to the renderer's own stretch.
TEST(RenderBatchTest, StretchedCopyIsMadeWhenTheDrawComesAgain) {
  const struct {
    const char* name;
    int firstFrameDraws;
    int secondFrameDraws;
    size_t copiesAfterFirst;
    size_t copiesAfterSecond;
    size_t copiesAfterThird;  // drawn by nothing
  } cases[] = {
      {"once", 1, 0, 0, 0, 0},
      {"twice in one frame", 2, 0, 1, 0, 0},
      {"once in each of two frames", 1, 1, 0, 1, 0},
      {"twice in each of two frames", 2, 2, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessEngine engine({40, 20}, {40, 20});
    Texture2D* picture = HeadlessEngine::solidTexture(4, 4, {30, 140, 90, 255});
    Sprite* sprites[2];
    for (int i = 0; i < 2; ++i) {
      sprites[i] = Sprite::createWithTexture(picture);
      sprites[i]->setPosition(10 + 20 * i, 10);
      sprites[i]->setScale(4);
      engine.scene()->addChild(sprites[i]);
    }
    auto show = [&](int draws) {
      for (int i = 0; i < 2; ++i) sprites[i]->setVisible(i < draws);
    };
    show(c.firstFrameDraws);
    engine.step();
    EXPECT_EQ(picture->getStretchedCopyCount(), c.copiesAfterFirst);
    show(c.secondFrameDraws);
    engine.step();
    EXPECT_EQ(picture->getStretchedCopyCount(), c.copiesAfterSecond);
    show(0);
    engine.step();
    EXPECT_EQ(picture->getStretchedCopyCount(), c.copiesAfterThird);
  }
}
