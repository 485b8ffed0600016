/*
 * Shows frames in a desktop window and turns SDL events into touches, keys and scrolls. beginFrame
 * points the renderer at a texture of the frame's size and present copies that texture over the
 * window, so the two belong around the drawing of one frame. pollEvents drains SDL's queue through
 * handle, which converts positions to design units before passing them to the base class. Moves
 * are held in pendingMoves_ and merged by touch id; they go out before a press or release is
 * handled, before a cancel, and at the end of the poll.
 */
#include "engine/platform/WindowView.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"

namespace engine {

WindowView* WindowView::create(const std::string& title) {
  return createWithRect(title, Rect(0, 0, 640, 960));
}

WindowView* WindowView::createWithRect(const std::string& title, const Rect& rect,
                                       float frameZoom) {
  auto* view = new WindowView();
  if (!view->init(title, Rect(rect.origin, rect.size * frameZoom), frameZoom)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool WindowView::init(const std::string& title, const Rect& rect, float frameZoom) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log("WindowView: %s", SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(rect.size.width), static_cast<int>(rect.size.height),
                             0);
  if (!window_) {
    log("WindowView: %s", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the window still works on SDL's software one, which has no
  // vsync request here; waitForNextFrame then does the pacing.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    log("WindowView: %s", SDL_GetError());
    return false;
  }
  setComposedBlendModes(supportsComposedBlendModes(renderer_));
  // A window zoomed down keeps the frame of the full rectangle: the frame is drawn at that
  // size and scaled down whole (see present).
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // For a 640 x 960 rectangle at zoom 0.5 the output is 320 x 480 and unzoom is 2, so the frame is
  // 640 x 960 again. Zooms of 1 and above leave the frame at the output's size.
  const float unzoom = frameZoom > 0 && frameZoom < 1 ? 1 / frameZoom : 1;
  setFrameSize(Size(std::round(static_cast<float>(w) * unzoom), std::round(static_cast<float>(h) * unzoom)));
  clockStart_ = SDL_GetPerformanceCounter();
  return true;
}

WindowView::~WindowView() {
  // Destroying a renderer also destroys its textures, so the frame texture has to go first or this
  // call would get a dead pointer.
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) {
    Texture2D::releaseRendererCopies(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

double WindowView::getClock() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - clockStart_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowView::waitForNextFrame(double frameStart, double interval) {
  double left = frameStart + interval - getClock();
  // The cast drops the fraction of a millisecond: with 0.0127 s left it sleeps 12 ms. A frame that
  // overran its interval gives zero or less and does not sleep.
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
}

void WindowView::beginFrame() {
  // Creation is tried once, on the first frame; after a failure frame_ stays null, and the message
  // is not logged again on later frames.
  if (!frameTried_) {
    frameTried_ = true;
    const Size size = getFrameSize();
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               static_cast<int>(size.width), static_cast<int>(size.height));
    if (frame_) {
      SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
      // The copy in present has to replace the window's pixels; with blending, places where the
      // frame's alpha is below 255 would let the black clear show through.
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    } else {
      log("WindowView: the frame is drawn straight into the window: %s", SDL_GetError());
    }
  }
  // Only while drawing: the window's logical scaling is worked out on the window's own target.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
}

void WindowView::present() {
  if (frame_) {
    // A null target means the window again; SDL_RenderPresent shows the window's back buffer, not
    // a texture target. The null rectangles below stretch the whole frame over it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

Vec2 WindowView::toDesign(float windowX, float windowY) const {
  // With a logical size set (a window scaled to any size), SDL already reports mouse events
  // in logical pixels; otherwise in window points, which differ from renderer pixels on
  // high-density screens.
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  // The event position is scaled from the window's units to frame pixels: with w 320 and a frame
  // 640 wide, sx is 2 and x = 100 becomes pixel 200. A zero size falls back to a factor of 1
  // instead of dividing by it.
  float sx = w > 0 ? getFrameSize().width / static_cast<float>(w) : 1;
  float sy = h > 0 ? getFrameSize().height / static_cast<float>(h) : 1;
  return pixelToDesign({windowX * sx, windowY * sy});
}

Vec2 WindowView::mirrored(const Vec2& design) const {
  Size size = getDesignResolutionSize();
  // A point reflection through the centre: in a 640 x 960 design, (100, 200) becomes (540, 760),
  // so the two touches move in opposite directions.
  return {size.width - design.x, size.height - design.y};
}

void WindowView::setBackground(bool background) {
  // Hiding and minimising can both be reported for one action; only a real change of state reaches
  // the application.
  if (background == background_) return;
  background_ = background;
  Application* app = Application::getInstance();
  if (!app) return;
  if (background) {
    app->applicationDidEnterBackground();
  } else {
    app->applicationWillEnterForeground();
  }
}

void WindowView::pollEvents() {
  SDL_Event event;
  retain();  // a handler may drop the view from the director
  while (SDL_PollEvent(&event)) handle(event);
  flushMoves();
  release();
}

void WindowView::queueMove(int id, const Vec2& location) {
  for (auto& move : pendingMoves_) {
    if (move.first == id) {
      // A later move of the same touch overwrites the waiting one, so a poll with many motion
      // events sends only the newest location, in the slot the touch first took.
      move.second = location;
      return;
    }
  }
  pendingMoves_.emplace_back(id, location);
}

void WindowView::flushMoves() {
  if (pendingMoves_.empty()) return;
  std::vector<std::pair<int, Vec2>> moves;
  // Emptied before dispatch, so a move queued while handlers run starts a new batch instead of
  // changing the one being delivered.
  moves.swap(pendingMoves_);
  handleTouchesMoved(moves);
}

void WindowView::cancelTouches() {
  // Waiting moves go first, so the touches are cancelled at their newest location and no move is
  // left over for a touch that has gone.
  flushMoves();
  handleAllTouchesCancelled();
  // With these cleared, a late button or finger release is ignored rather than ending a touch that
  // was already cancelled.
  mouseDown_ = false;
  pinching_ = false;
  fingers_.clear();
}

void WindowView::handle(const SDL_Event& event) {
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
      event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP) {
    // Keeps the order of input: a release must not overtake the motion that led up to it.
    flushMoves();
  }
  switch (event.type) {
    case SDL_QUIT:
      open_ = false;
      Director::getInstance()->end();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          open_ = false;
          Director::getInstance()->end();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          cancelTouches();
          if (Application* app = Application::getInstance()) app->applicationDidLoseFocus();
          break;
        // An alt-tab is no pause: only a window out of sight is in the background.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          cancelTouches();
          setBackground(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          setBackground(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports fingers as a made-up mouse with this id; they arrive as finger events
      // below, so taking both would give two touches for one finger.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
          !mouseDown_) {
        mouseDown_ = true;
        Vec2 p = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        handleTouchBegan(kMouseTouchId, p);
        // Ctrl is read only at the press: letting go of it during the drag keeps the pinch until
        // the button comes up.
        pinching_ = (SDL_GetModState() & KMOD_CTRL) != 0;
        if (pinching_) handleTouchBegan(kPinchTouchId, mirrored(p));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        // Tracked with no button down too, since the wheel handler takes its cursor from here.
        lastMouse_ = toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      }
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        Vec2 p = lastMouse_;
        queueMove(kMouseTouchId, p);
        if (pinching_) queueMove(kPinchTouchId, mirrored(p));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
          event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        Vec2 p = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        handleTouchEnded(kMouseTouchId, p);
        if (pinching_) handleTouchEnded(kPinchTouchId, mirrored(p));
        pinching_ = false;
      }
      break;
    case SDL_MOUSEWHEEL: {
      // The vertical amount is negated: a wheel y of 1 goes out as -1, or as 1 when SDL marks the
      // direction as flipped.
      float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      handleScroll(direction * static_cast<float>(event.wheel.x),
                   -direction * static_cast<float>(event.wheel.y), lastMouse_);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window, not pixels: x = 0.25 in a frame 640 wide
      // is pixel 160.
      Vec2 p = pixelToDesign({event.tfinger.x * getFrameSize().width,
                              event.tfinger.y * getFrameSize().height});
      auto it = fingers_.find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        // Numbers count up from 100, clear of the mouse ids 0 and 1. A finger that lifts and
        // returns gets a new number, while a repeated down for a known finger keeps its old one.
        if (it == fingers_.end()) it = fingers_.emplace(event.tfinger.fingerId, nextFingerTouchId_++).first;
        handleTouchBegan(it->second, p);
      } else if (it != fingers_.end()) {
        if (event.type == SDL_FINGERMOTION) {
          queueMove(it->second, p);
        } else {
          handleTouchEnded(it->second, p);
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
           event.key.keysym.sym == SDLK_AC_BACK) &&
          !event.key.repeat) {
        handleKey(EventKeyboard::KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
