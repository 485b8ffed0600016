/*
 * Checks the bridge through which particle code reaches the engine's textures, renderer and files.
 * BridgeTest writes a 4 x 2 picture to a temporary folder and keeps its handle in image for the
 * tests to draw with. DrawQuad uses the colour and blend mode last set on api and takes the next
 * slot of a static pool. That pool, its pointer and the renderer are shared by all CParticleAPI
 * objects, so SetUp and TearDown reset what a test may leave behind.
 */
#include "QeLayout/particles/CParticleAPI.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace {

// Returns void because gtest's ASSERT macros can only be used in such functions.
void WritePng(const std::string& path, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// The quad a particle of the engine hands over: a 10 x 20 rectangle with texture rows from the top.
engQuad ParticleQuad(unsigned long image) {
  return engQuad(rect2<float>(1, 2, 10, 20), image, vec2<float>(0, 0), vec2<float>(1, 1));
}

class BridgeTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the texture cache outlives the api and the folder.
  HeadlessEngine engine{{64, 64}, {64, 64}};
  TempDir dir;
  CParticleAPI api;
  unsigned long image = 0;

  void SetUp() override {
    CParticleAPI::InitPool();
    // InitPool keeps a pool that already exists, so the pointer has to be rewound here for each
    // test to start at slot 0.
    CParticleAPI::poolPointer = 0;
    CParticleAPI::renderer = engine::Director::getInstance()->getRenderer();
    CParticleAPI::node = nullptr;
    WritePng(dir.path() + "pic.png", 4, 2);
    api.SetAbsolutePaths(true);
    // The name is given without its extension; CreateImage finds pic.png.
    image = api.CreateImage((dir.path() + "pic").c_str());
  }
  void TearDown() override {
    api.DeleteImage(image);
    CParticleAPI::renderer = nullptr;
    CParticleAPI::poolPointer = 0;
  }
};

}  // namespace

TEST_F(BridgeTest, ImagesComeFromTheTextureCache) {
  ASSERT_NE(image, 0u);
  EXPECT_EQ(api.ImageSize(image), vec2<int>(4, 2));
  EXPECT_EQ(api.ImageSize(0), vec2<int>(0, 0));
  engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
  engine::Texture2D* texture = cache->addImage(dir.path() + "pic.png");
  // A handle is the texture's address as a number, which is why 0 can stand for no image.
  EXPECT_EQ(reinterpret_cast<engine::Texture2D*>(image), texture);

  // A doubled slash names the same file; one hold per handle.
  unsigned long again = api.CreateImage((dir.path() + "/pic").c_str());
  EXPECT_EQ(again, image);
  // Taken after the second CreateImage, so it includes both holds. Exactly one may go below,
  // because TearDown still gives back the fixture's own.
  unsigned held = texture->getReferenceCount();
  api.UncacheImage(again);  // releases nothing: DeleteImage gives the hold back
  EXPECT_EQ(texture->getReferenceCount(), held);
  api.DeleteImage(again);
  EXPECT_EQ(texture->getReferenceCount(), held - 1);
  EXPECT_TRUE(api.PrecacheImage(image));

  // Relative paths go through the engine's search paths.
  CParticleAPI relative;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  auto saved = files->getSearchPaths();
  files->setSearchPaths({dir.path()});
  unsigned long byName = relative.CreateImage("pic");
  EXPECT_EQ(byName, image);
  relative.DeleteImage(byName);
  EXPECT_EQ(relative.CreateImage("missing"), 0u);
  files->setSearchPaths(saved);
}

TEST_F(BridgeTest, QuadCornersColoursAndBlend) {
  api.SetColor(TBaseColor<int>(255, 255, 255, 255));
  api.DrawQuad(ParticleQuad(image));
  // Alpha 0 in additive mode: the quad still takes a slot, but its premultiplied colours are all
  // 0.
  api.SetColor(TBaseColor<int>(200, 100, 50, 0));
  api.SetAdditiveMode(true);
  api.DrawQuad(ParticleQuad(image));
  api.SetColor(TBaseColor<int>(255, 128, 0, 128));
  api.DrawQuad(ParticleQuad(image));
  api.DrawQuad(ParticleQuad(0));  // no image: not drawn
  ASSERT_EQ(CParticleAPI::poolPointer, 3);

  // The rectangle starts at (1, 2) and measures 10 x 20, so the top right corner is at (1 + 10, 2
  // + 20).
  const engine::Quad& q = CParticleAPI::mQuadPool[0];
  EXPECT_EQ(q.bl.vertices.x, 1);
  EXPECT_EQ(q.bl.vertices.y, 2);
  EXPECT_EQ(q.tr.vertices.x, 11);
  EXPECT_EQ(q.tr.vertices.y, 22);
  // The bottom-left corner shows the picture's bottom row (v = 1).
  EXPECT_EQ(q.bl.texCoords.v, 1);
  EXPECT_EQ(q.tl.texCoords.v, 0);
  EXPECT_EQ(q.br.texCoords.u, 1);
  EXPECT_EQ(q.bl.colors, engine::Color4B(255, 255, 255, 255));
  EXPECT_EQ(CParticleAPI::mQuadPool[1].bl.colors, engine::Color4B(0, 0, 0, 0));
  // Colours are multiplied by alpha: red is 255 * 128 / 255 = 128 and green is 128 * 128 / 255,
  // cut to 64. The stored alpha is 64 as well, not the 128 that was set.
  const engine::Color4B half = CParticleAPI::mQuadPool[2].tr.colors;
  EXPECT_EQ(half.a, 64);
  EXPECT_EQ(half.r, 128);
  EXPECT_EQ(half.g, 64);

  // Quads and commands share their index, so command 0 belongs to the quad drawn before additive
  // mode was switched on.
  EXPECT_EQ(CParticleAPI::mQuadCommandsPool[0].getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_EQ(CParticleAPI::mQuadCommandsPool[1].getBlendFunc(), engine::BlendFunc::ADDITIVE_PREMULTIPLIED);
  EXPECT_EQ(CParticleAPI::mQuadCommandsPool[0].getTexture(), reinterpret_cast<engine::Texture2D*>(image));
}

TEST_F(BridgeTest, QuadsBeyondThePoolWaitForTheNextFrame) {
  engine::Director* director = engine::Director::getInstance();
  CParticleAPI::RewindPoolAfterEachUpdate();
  api.SetColor(TBaseColor<int>(255, 255, 255, 255));
  size_t before = director->getRenderer()->getQueuedVertexCount();
  for (int i = 0; i < CParticleAPI::kPoolSize; ++i) api.DrawQuad(ParticleQuad(image));
  size_t full = director->getRenderer()->getQueuedVertexCount();
  EXPECT_EQ(CParticleAPI::poolPointer, 4096);
  // The pool is full, so this quad must be dropped: neither the pointer nor the number of queued
  // vertices may change, or the write would pass the end of the pool.
  api.DrawQuad(ParticleQuad(image));
  EXPECT_EQ(CParticleAPI::poolPointer, 4096);
  EXPECT_EQ(director->getRenderer()->getQueuedVertexCount(), full);
  EXPECT_GT(full, before);

  // One engine frame sends the update event that rewinds the pool.
  engine.step();
  EXPECT_EQ(CParticleAPI::poolPointer, 0);
  // Set again so that the draw does not depend on what the frame left in the static pointer.
  CParticleAPI::renderer = director->getRenderer();
  api.DrawQuad(ParticleQuad(image));
  EXPECT_EQ(CParticleAPI::poolPointer, 1);

  // A second InitPool keeps the pools.
  engine::Quad* pool = CParticleAPI::mQuadPool;
  CParticleAPI::InitPool();
  EXPECT_EQ(CParticleAPI::mQuadPool, pool);
}

TEST_F(BridgeTest, Files) {
  std::string path = dir.path() + "data.bin";
  {
    // The file is closed at the end of this block, so its bytes are on disk before the bridge
    // opens it.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("0123456789", f);
    std::fclose(f);
  }
  unsigned long file = api.OpenFile(path.c_str(), 0);
  ASSERT_NE(file, 0u);
  char buffer[8] = {};
  EXPECT_EQ(api.ReadFile(file, buffer, 1, 5), 5);
  // Asking for the size between two reads must not move the read position: the next two bytes are
  // still "56".
  EXPECT_EQ(api.FileSize(file), 10);
  EXPECT_EQ(api.ReadFile(file, buffer, 1, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "56");
  EXPECT_FALSE(api.FileEof(file));
  EXPECT_EQ(api.ReadFile(file, buffer, 4, 2), 0);  // three bytes left: no whole item of four
  api.CloseFile(file);
  EXPECT_EQ(api.OpenFile((dir.path() + "none").c_str(), 0), 0u);
  // Writes go nowhere, so opening for writing would only empty the file.
  EXPECT_EQ(api.OpenFile(path.c_str(), 1), 0u);
  EXPECT_EQ(dir.read("data.bin"), "0123456789");
  // The folder does hold files, yet the listing is empty: the bridge reports none.
  EXPECT_TRUE(api.FilesInDir(dir.path().c_str()).IsEmpty());

  // The two bytes C3 A9 are the UTF-8 form of U+00E9, and the conversion has to work both ways.
  EXPECT_EQ(api.MbsToWcs("h\xc3\xa9"), BaseString<wchar_t>(L"h\u00e9"));
  EXPECT_EQ(api.WcsToMbs(L"h\u00e9"), BaseString<char>("h\xc3\xa9"));
  // The byte FF cannot occur in UTF-8, so it turns into the replacement character U+FFFD instead
  // of ending the text.
  EXPECT_EQ(api.MbsToWcs("a\xff"), BaseString<wchar_t>(L"a\ufffd"));
}
