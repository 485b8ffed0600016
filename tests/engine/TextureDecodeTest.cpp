#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/HeadlessView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Texture2D;

namespace {

// A w x h PNG of one colour in dir, as its whole file.
std::string WritePng(const TempDir& dir, const std::string& name, int w, int h, engine::Color4B c) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
  const std::string path = dir.path() + name;
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  return path;
}

}  // namespace

// A PNG decodes while the program goes on: its size is there at once and its first draw
// shows its pixels. One whose header is sound but whose pixels are not is logged once, at
// its first draw, and draws nothing, like a picture the renderer refuses.
TEST(TextureDecodeTest, PngSizeAtOnceAndPixelsAtTheFirstDraw) {
  HeadlessEngine engine({8, 4}, {8, 4});
  TempDir dir;
  const std::string good = WritePng(dir, "good.png", 4, 4, {250, 20, 10, 255});
  const std::string bad = WritePng(dir, "bad.png", 4, 4, {10, 250, 20, 255});
  {
    // Keep the signature and header, break the compressed pixels after them.
    std::string bytes = dir.read("bad.png");
    for (size_t i = 40; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(0xA5);
    dir.write("bad.png", bytes);
  }
  LogCapture log;
  Texture2D* shown = Texture2D::createWithFile(good);
  Texture2D* broken = Texture2D::createWithFile(bad);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->getContentSize(), engine::Size(4, 4));
  EXPECT_FALSE(log.contains("cannot load"));

  for (auto [texture, x] : {std::pair{shown, 2.0f}, std::pair{broken, 6.0f}}) {
    auto* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(x, 2);
    engine.scene()->addChild(sprite);
  }
  engine.step(2);
  const engine::Color4B red = engine.pixelAt(2, 2), empty = engine.pixelAt(6, 2);
  EXPECT_EQ(red.r, 250);
  EXPECT_EQ(red.g, 20);
  EXPECT_EQ(empty.g, 0);
  size_t reports = 0;
  for (const std::string& line : log.lines()) reports += line.find("cannot load " + bad) != std::string::npos;
  EXPECT_EQ(reports, 1u);
}

// Pictures let go before their first draw, some still waiting their turn and some under way,
// leave nothing behind (the sanitizer build checks); one drawn after them still shows.
TEST(TextureDecodeTest, PicturesLetGoBeforeTheirFirstDrawLeaveNothingBehind) {
  HeadlessEngine engine({4, 4}, {4, 4});
  TempDir dir;
  const std::string path = WritePng(dir, "many.png", 64, 64, {30, 60, 200, 255});
  for (int i = 0; i < 24; ++i) {
    ASSERT_NE(Texture2D::createWithFile(path), nullptr);
  }
  engine.step();  // the pool lets go of them
  auto* sprite = engine::Sprite::createWithTexture(Texture2D::createWithFile(path));
  sprite->setPosition(2, 2);
  engine.scene()->addChild(sprite);
  engine.step();
  EXPECT_EQ(engine.pixelAt(2, 2).b, 200);
}

// Once the screen has its copy, a picture from a file lets its pixels go: an off-screen
// picture drawn afterwards, and a premultiplied copy asked for afterwards, read the file again;
// a picture made from pixels in memory has no file and keeps them. All show the same picture.
TEST(TextureDecodeTest, RenderersAfterTheFirstStillGetThePicture) {
  HeadlessEngine engine({4, 4}, {4, 4});
  TempDir dir;
  const engine::Color4B colour(250, 120, 10, 200);
  const struct {
    const char* name;
    Texture2D* texture;
  } cases[] = {
      {"file", Texture2D::createWithFile(WritePng(dir, "picture.png", 4, 4, colour))},
      {"memory", HeadlessEngine::solidTexture(4, 4, colour)},
  };
  // Held past the frames that let autoreleased objects go.
  for (const auto& c : cases) {
    ASSERT_NE(c.texture, nullptr);
    c.texture->retain();
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sprite = engine::Sprite::createWithTexture(c.texture);
    sprite->setPosition(2, 2);
    engine.scene()->addChild(sprite);
    engine.step();
    engine::RenderTexture* offScreen = engine::RenderTexture::create(4, 4);
    ASSERT_NE(offScreen, nullptr);
    offScreen->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    offScreen->end();
    // Blending onto a clear picture rounds by a step.
    const engine::Color4B copied = offScreen->readPixel(1, 1);
    EXPECT_NEAR(copied.r, colour.r, 1);
    EXPECT_NEAR(copied.g, colour.g, 1);
    EXPECT_NEAR(copied.a, colour.a, 1);
    sprite->removeFromParent();

    SDL_Renderer* screen = engine.view()->getRenderer();
    SDL_Texture* multiplied = c.texture->getSDLTexture(screen, true);
    ASSERT_NE(multiplied, nullptr);
    SDL_SetTextureBlendMode(multiplied, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(screen, multiplied, nullptr, nullptr);
    const engine::Color4B drawn = engine.view()->readPixel(1, 1);
    EXPECT_NEAR(drawn.r, 250 * 200 / 255, 1);
    EXPECT_NEAR(drawn.g, 120 * 200 / 255, 1);
    EXPECT_EQ(drawn.a, 200);
  }
  for (const auto& c : cases) c.texture->release();
}

// A PNG without alpha is known to be opaque from its chunks, before it decodes; one with
// alpha, or with a transparency chunk, is not.
TEST(TextureDecodeTest, APictureWithoutAlphaIsKnownOpaque) {
  HeadlessEngine engine({4, 4}, {4, 4});
  TempDir dir;
  const std::string rgb = std::string(ASSET_DIR) + "/gfx/BG/bg_2.png";
  std::ifstream file(rgb, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::string keyed = bytes.str();
  ASSERT_GT(keyed.size(), 33u);
  // Right after the header; its check sum is not read for this.
  keyed.insert(33, std::string("\0\0\0\x06tRNS\0\0\0\0\0\0\0\0\0\0", 18));
  dir.write("keyed.png", keyed);
  const std::pair<std::string, bool> cases[] = {
      {rgb, true},
      {WritePng(dir, "alpha.png", 4, 4, {10, 20, 30, 255}), false},
      {dir.path() + "keyed.png", false},
  };
  LogCapture quiet;
  for (const auto& [path, opaque] : cases) {
    Texture2D* texture = Texture2D::createWithFile(path);
    ASSERT_NE(texture, nullptr) << path;
    EXPECT_EQ(texture->isOpaque(), opaque) << path;
  }
}
