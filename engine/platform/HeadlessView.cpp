/*
 * Renders frames into an SDL surface in memory through a software renderer and replays input that
 * callers queue. An inject call stores a closure; pollEvents takes the whole batch and runs it in
 * order, so handlers see it inside the frame's input phase. Drawing ends up in the same surface
 * that readPixel samples, so colours can be checked without a window.
 */
#include "engine/platform/HeadlessView.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/SurfacePixels.h"
#include "engine/render/Texture2D.h"

namespace engine {

HeadlessView* HeadlessView::create(const Size& frameSize) {
  auto* view = new HeadlessView();
  if (!view->init(frameSize)) {
    // The destructor copes with a half-made view: it frees only what init got as far as creating.
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool HeadlessView::init(const Size& frameSize) {
  int w = static_cast<int>(frameSize.width);
  int h = static_cast<int>(frameSize.height);
  if (w <= 0 || h <= 0) return false;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawPixelFormat);
  if (!surface_) {
    log("HeadlessView: %s", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log("HeadlessView: %s", SDL_GetError());
    return false;
  }
  setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
  return true;
}

HeadlessView::~HeadlessView() {
  if (renderer_) {
    // This is handed the renderer, so it runs while that pointer is still live; the surface goes
    // last because the renderer draws into it.
    Texture2D::releaseRendererCopies(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessView::pollEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_PumpEvents();
    SDL_Event quit;
    if (SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
      open_ = false;
      Director::getInstance()->end();
    }
  }
  std::vector<std::function<void()>> input;
  // Input injected by a handler lands in the emptied vector and waits for the next poll, so the
  // loop below never walks a vector that is growing.
  input.swap(pendingInput_);
  retain();  // a handler may drop the view from the director
  for (auto& deliver : input) deliver();
  release();
}

void HeadlessView::injectTouchBegan(int id, const Vec2& location) {
  pendingInput_.push_back([this, id, location] { handleTouchBegan(id, location); });
}

void HeadlessView::injectTouchMoved(int id, const Vec2& location) {
  pendingInput_.push_back([this, id, location] { handleTouchMoved(id, location); });
}

void HeadlessView::injectTouchesMoved(const std::vector<std::pair<int, Vec2>>& moves) {
  pendingInput_.push_back([this, moves] { handleTouchesMoved(moves); });
}

void HeadlessView::injectTouchEnded(int id, const Vec2& location) {
  pendingInput_.push_back([this, id, location] { handleTouchEnded(id, location); });
}

void HeadlessView::injectTouchCancelled(int id, const Vec2& location) {
  pendingInput_.push_back([this, id, location] { handleTouchCancelled(id, location); });
}

void HeadlessView::injectKey(EventKeyboard::KeyCode key, bool pressed) {
  pendingInput_.push_back([this, key, pressed] { handleKey(key, pressed); });
}

void HeadlessView::injectScroll(float scrollX, float scrollY, const Vec2& cursor) {
  pendingInput_.push_back([this, scrollX, scrollY, cursor] { handleScroll(scrollX, scrollY, cursor); });
}

void HeadlessView::present() { SDL_RenderPresent(renderer_); }

Color4B HeadlessView::readPixel(int x, int y) const {
  // SDL batches render commands; without the flush the surface may lack draws that are still
  // queued.
  SDL_RenderFlush(renderer_);
  return readSurfacePixel(surface_, x, y);
}

Color4B HeadlessView::readPixelAt(const Vec2& designPoint) const {
  Vec2 pixel = designToPixel(designPoint);
  // Floor rather than a plain cast: pixel -0.4 becomes -1, outside the frame, where a cast would
  // give 0.
  return readPixel(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
}

}  // namespace engine
