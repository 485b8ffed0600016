/*
 * Sets up the shared director with a software view for a test, and resets it before and after so
 * that tests do not inherit each other's scene. Time moves when step is called, which advances the
 * view's clock and then runs a director frame. A tap is built from such steps, and pixels are read
 * back from the view.
 */
#include "support/HeadlessEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using engine::Director;

HeadlessEngine::HeadlessEngine(engine::Size frame, engine::Size design,
                               engine::ResolutionPolicy policy) {
  Director::getInstance()->reset();
  view_ = engine::HeadlessView::create(frame);
  if (!view_) {
    // This marks the test failed without throwing, so the object lives on with a null view; step,
    // tap and pixelAt check for that.
    ADD_FAILURE() << "no headless view: " << SDL_GetError();
    return;
  }
  view_->setDesignResolutionSize(design.width, design.height, policy);
  Director::getInstance()->setOpenGLView(view_);
}

HeadlessEngine::~HeadlessEngine() { Director::getInstance()->reset(); }

engine::Scene* HeadlessEngine::scene() {
  Director* director = Director::getInstance();
  if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
  return director->getRunningScene();
}

void HeadlessEngine::step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves first, so the frame that follows already sees the new time.
    if (view_) view_->advanceClock(dt);
    Director::getInstance()->stepFrame(dt);
  }
}

void HeadlessEngine::tap(const engine::Vec2& point, int id) {
  if (!view_) return;
  view_->injectTouchBegan(id, point);
  // The step between the two events puts them in separate frames; the second lets the release be
  // handled before tap returns.
  step();
  view_->injectTouchEnded(id, point);
  step();
}

engine::Color4B HeadlessEngine::pixelAt(float x, float y) const {
  return view_ ? view_->readPixelAt({x, y}) : engine::Color4B(0, 0, 0, 0);
}

engine::Texture2D* HeadlessEngine::solidTexture(int w, int h, const engine::Color4B& color) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
  return engine::Texture2D::createWithSurface(surface);
}
