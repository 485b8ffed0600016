/*
 * Builds a heavy scene that is the same on each run, without a window, and splits a frame into
 * steps that can be run separately. The constructor fills the scene with sprites and a field of
 * quads, and update() advances it by a fixed time. visitRunningScene() then queues draw commands,
 * rasterizeFrame() carries them out and framePixels() reads the result; drawnFrame() does these
 * three in order. All of it goes through the shared Director, so a BusyFrame must be alive
 * meanwhile, and only one at a time.
 */
#include "support/BusyFrame.h"

#include <SDL.h>

#include <random>

#include "engine/actions/ActionManager.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kQuads = 4096;

engine::Texture2D* solidTexture(int size, engine::Color4B c) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
  return engine::Texture2D::createWithSurface(surface);
}

// Submits pooled quads every frame, like the particle node through its bridge.
class QuadField : public engine::Node {
 public:
  ~QuadField() override { texture_->release(); }
  // Call once, before draw() or destruction, since both use the texture without a check. The
  // retain here pairs with the destructor's release.
  void setUp(engine::Texture2D* texture, std::mt19937& rng) {
    texture->retain();
    texture_ = texture;
    // Sized once and never resized, because draw() hands out pointers to the elements.
    quads_.resize(kQuads);
    commands_.resize(kQuads);
    std::uniform_real_distribution<float> x(0, 640), y(0, 960), size(8, 24);
    for (engine::Quad& q : quads_) {
      float px = x(rng), py = y(rng), s = size(rng);
      engine::Color4B color(128, 100, 64, 64);
      // The v coordinate runs against y: the bottom corners take 1 and the top ones 0, so the
      // picture stands upright.
      q.bl = {{px, py, 0}, color, {0, 1}};
      q.br = {{px + s, py, 0}, color, {1, 1}};
      q.tl = {{px, py + s, 0}, color, {0, 0}};
      q.tr = {{px + s, py + s, 0}, color, {1, 0}};
    }
  }
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override {
    for (int i = 0; i < kQuads; ++i) {
      // The first 2048 quads blend normally and the rest additively, so the blend mode changes
      // just once within the field.
      const engine::BlendFunc& blend = i < kQuads / 2 ? engine::BlendFunc::ALPHA_PREMULTIPLIED
                                                      : engine::BlendFunc::ADDITIVE_PREMULTIPLIED;
      // The renderer gets only a pointer and uses it later, in render(), so the commands are
      // members and not locals.
      commands_[i].init(texture_, blend, &quads_[i], 1, transform);
      renderer->addCommand(&commands_[i]);
    }
  }

 private:
  engine::Texture2D* texture_ = nullptr;
  std::vector<engine::Quad> quads_;
  std::vector<engine::QuadCommand> commands_;
};

}  // namespace

BusyFrame::BusyFrame() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  view_ = engine::HeadlessView::create({640, 960});
  view_->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
  director->setOpenGLView(view_);
  auto* scene = engine::Scene::create();
  director->runWithScene(scene);
  // The constant seed gives the same layout each time. The quad field draws from this generator
  // after the sprites, so an extra draw in the loop would move the quads as well.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 640), y(0, 960), scale(0.5f, 1.5f);
  engine::Texture2D* picture = solidTexture(32, {200, 180, 90, 255});
  for (int i = 0; i < kSprites; ++i) {
    auto* sprite = engine::Sprite::createWithTexture(picture);
    sprite->setPosition(x(rng), y(rng));
    sprite->setScale(scale(rng));
    // Runs from 128 to 255 and starts over: sprite 130 gets 130.
    sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
    if (i % 2 == 0) sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    // Depths cycle through 0 to 4, so children arrive out of drawing order; the field at 10 lies
    // above them all.
    scene->addChild(sprite, i % 5);
  }
  auto* field = engine::createAutoreleased<QuadField>();
  field->setUp(solidTexture(16, {255, 255, 255, 255}), rng);
  scene->addChild(field, 10);
  // By now the scene holds what must live on. Clearing the pool earlier would destroy nodes not
  // yet added.
  engine::AutoreleasePool::getInstance()->clear();
}

BusyFrame::~BusyFrame() { engine::Director::getInstance()->reset(); }

// The fixed step keeps the motion independent of the clock: a sprite turning 90 degrees a second
// moves 1.5 degrees per call.
void BusyFrame::update() {
  engine::Director* director = engine::Director::getInstance();
  director->getActionManager()->update(1.0f / 60);
  director->getScheduler()->update(1.0f / 60);
}

void visitRunningScene(engine::HeadlessView* view) {
  engine::Director* director = engine::Director::getInstance();
  director->getRenderer()->beginFrame(view->getProjection());
  director->getRunningScene()->visit(director->getRenderer(), engine::AffineTransform::identity());
}

void rasterizeFrame(engine::HeadlessView* view) {
  SDL_Renderer* target = view->getRenderer();
  engine::Director::getInstance()->getRenderer()->render(target, /*clear=*/true);
  // SDL may batch drawing calls, so the flush makes the work happen inside this function.
  SDL_RenderFlush(target);
}

// Pixels are stored row by row: in a frame 640 wide, x 3 and y 2 is at index 2 * 640 + 3 = 1283.
std::vector<engine::Color4B> framePixels(const engine::HeadlessView* view) {
  int w = static_cast<int>(view->getFrameSize().width);
  int h = static_cast<int>(view->getFrameSize().height);
  std::vector<engine::Color4B> pixels;
  pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels.push_back(view->readPixel(x, y));
  }
  return pixels;
}

// The stretchedCopies setting stays on the shared renderer after the call.
std::vector<engine::Color4B> drawnFrame(engine::HeadlessView* view, bool stretchedCopies) {
  engine::Director::getInstance()->getRenderer()->setStretchedCopies(stretchedCopies);
  visitRunningScene(view);
  rasterizeFrame(view);
  return framePixels(view);
}
