/*
 * Maps between device pixels (y down) and design units (y up), and turns raw input into events for
 * the director's dispatcher. A change of frame size or design resolution recomputes the scale,
 * design size and viewport origin together, and the conversions read those three. Touches live in
 * a map by id that owns one reference to each, from began until ended or cancelled.
 */
#include "engine/platform/GLView.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventMouse.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/render/PngFile.h"

namespace engine {

namespace {
GLContextAttrs contextAttrs;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

GLView::~GLView() {
  // Touches still down are released without a cancelled event.
  for (auto& entry : touches_) entry.second->release();
}

void GLView::setFrameSize(const Size& size) {
  frameSize_ = size;
  // Until a design resolution is set, the first frame size stands in for it; later resizes keep
  // that size and only change the scale.
  if (requestedDesignSize_.width <= 0 || requestedDesignSize_.height <= 0) {
    requestedDesignSize_ = size;
  }
  updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) {
    log("GLView: design resolution %gx%g ignored", width, height);
    return;
  }
  requestedDesignSize_ = Size(width, height);
  policy_ = policy;
  updateDesignResolution();
}

void GLView::updateDesignResolution() {
  const Size& design = requestedDesignSize_;
  // Scale 1 keeps pixelToDesign from dividing by zero while either size is still unset.
  if (frameSize_.width <= 0 || frameSize_.height <= 0 || design.width <= 0 ||
      design.height <= 0) {
    designSize_ = design;
    scale_ = 1;
    viewportOrigin_ = {0, 0};
    return;
  }
  // The width is kept and the height follows the window: a 1280x720 frame with a 640x960 design
  // gives scale 2 and a design size of 640x360.
  if (policy_ == ResolutionPolicy::FIXED_WIDTH) {
    scale_ = frameSize_.width / design.width;
    designSize_ = Size(design.width, frameSize_.height / scale_);
    viewportOrigin_ = {0, 0};
  } else {
    // The smaller ratio fits the whole design and centres it: a 1280x720 frame with a 640x480
    // design gives scale 1.5 and an origin of (160, 0), leaving bars of 160 pixels left and right.
    scale_ = std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    designSize_ = design;
    viewportOrigin_ = {(frameSize_.width - design.width * scale_) / 2,
                       (frameSize_.height - design.height * scale_) / 2};
  }
}

Vec2 GLView::designToPixel(const Vec2& point) const {
  // With that 640x480 design in a 1280x720 frame, (0, 0) lands on pixel (160, 720) and (640, 480)
  // on (1120, 0).
  return {viewportOrigin_.x + point.x * scale_,
          frameSize_.height - (viewportOrigin_.y + point.y * scale_)};
}

AffineTransform GLView::getProjection() const {
  // The same mapping as designToPixel in matrix form; the two, and the inverse in pixelToDesign,
  // must change together.
  return {scale_, 0, 0, -scale_, viewportOrigin_.x, frameSize_.height - viewportOrigin_.y};
}

Vec2 GLView::pixelToDesign(const Vec2& pixel) const {
  return {(pixel.x - viewportOrigin_.x) / scale_,
          (frameSize_.height - pixel.y - viewportOrigin_.y) / scale_};
}

bool GLView::saveFrameToPNG(const std::string& fullPath) const {
  SDL_Renderer* renderer = getRenderer();
  if (!renderer) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  // The file is written only if the pixels could be read; the surface is freed either way.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                 surface->pitch) == 0 &&
            savePngFile(surface, fullPath);
  SDL_FreeSurface(surface);
  return ok;
}

namespace {

void dispatchTouch(EventTouch::EventCode code, Touch* touch) {
  EventTouch event(code, {touch});
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

void GLView::handleTouchBegan(int id, const Vec2& location) {
  // An id that is already down is cancelled first, at its last location; overwriting its map entry
  // would leak the old touch and leave listeners without an end to the gesture.
  if (touches_.count(id)) handleTouchCancelled(id, touches_[id]->getLocation());
  auto* touch = new Touch(id, location);
  touches_[id] = touch;
  dispatchTouch(EventTouch::EventCode::BEGAN, touch);
}

void GLView::handleTouchMoved(int id, const Vec2& location) { handleTouchesMoved({{id, location}}); }

// All touches are moved before the single event goes out, so a listener sees every finger at its
// new place. Ids that are not down are skipped.
void GLView::handleTouchesMoved(const std::vector<std::pair<int, Vec2>>& moves) {
  std::vector<Touch*> moved;
  for (const auto& move : moves) {
    auto it = touches_.find(move.first);
    if (it == touches_.end()) continue;
    it->second->moveTo(move.second);
    // A listener may end or cancel a touch during the dispatch, which drops the map's reference;
    // this one keeps the touch alive until the loop below.
    it->second->retain();
    moved.push_back(it->second);
  }
  if (moved.empty()) return;
  EventTouch event(EventTouch::EventCode::MOVED, moved);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  for (Touch* touch : moved) touch->release();
}

void GLView::finishTouch(int id, const Vec2& location, EventTouch::EventCode code) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch* touch = it->second;
  // Erased before the dispatch, so a listener that cancels all touches or begins the same id does
  // not meet this one again. The map's reference passes to this function, which releases it after
  // the event.
  touches_.erase(it);
  touch->moveTo(location);
  dispatchTouch(code, touch);
  touch->release();
}

void GLView::handleTouchEnded(int id, const Vec2& location) {
  finishTouch(id, location, EventTouch::EventCode::ENDED);
}

void GLView::handleTouchCancelled(int id, const Vec2& location) {
  finishTouch(id, location, EventTouch::EventCode::CANCELLED);
}

void GLView::handleAllTouchesCancelled() {
  // The ids are copied because each cancel erases from the map, and looked up again because a
  // listener may already have finished some of them.
  std::vector<int> ids;
  for (const auto& entry : touches_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = touches_.find(id);
    if (it != touches_.end()) handleTouchCancelled(id, it->second->getLocation());
  }
}

void GLView::handleKey(EventKeyboard::KeyCode key, bool pressed) {
  EventKeyboard event(key, pressed);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleScroll(float scrollX, float scrollY, const Vec2& cursor) {
  // Shifts the y-up cursor to the event's negative range: y 100 in a design 480 high becomes -380.
  EventMouse event(scrollX, scrollY, cursor.x, cursor.y - designSize_.height);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace engine
