#pragma once

#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/platform/GLView.h"

struct SDL_Surface;

namespace engine {

// No window: SDL's software renderer draws into a picture in memory, the clock moves only
// when told, and input comes from the test. A quit request (SIGTERM or SIGINT, once SDL's
// event subsystem is up) ends the loop as closing a window does.
class HeadlessView : public GLView {
 public:
  // Null when SDL cannot make the renderer.
  static HeadlessView* create(const Size& frameSize);
  ~HeadlessView() override;

  SDL_Renderer* getRenderer() const override { return renderer_; }
  void pollEvents() override;
  void present() override;
  double getClock() const override { return clock_; }
  bool isOpen() const override { return open_; }
  void end() override { open_ = false; }
  void advanceClock(double seconds) { clock_ += seconds; }
  // A run that only wants off-screen pictures saves the cost of its frames' pixels; the last
  // drawn frame stays as it was.
  void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
  bool drawsFrames() const override { return drawsFrames_; }
  void waitForNextFrame(double, double interval) override { clock_ += interval; }

  // Input delivered in the next frame's input phase, in design units.
  void injectTouchBegan(int id, const Vec2& location);
  void injectTouchMoved(int id, const Vec2& location);
  void injectTouchesMoved(const std::vector<std::pair<int, Vec2>>& moves);
  void injectTouchEnded(int id, const Vec2& location);
  void injectTouchCancelled(int id, const Vec2& location);
  void injectKey(EventKeyboard::KeyCode key, bool pressed);
  void injectScroll(float scrollX, float scrollY, const Vec2& cursor);

  // A pixel of the last drawn frame, (0, 0) at the top-left.
  Color4B readPixel(int x, int y) const;
  // The same in design coordinates (y up).
  Color4B readPixelAt(const Vec2& designPoint) const;

 private:
  HeadlessView() = default;
  bool init(const Size& frameSize);

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  double clock_ = 0;
  bool open_ = true;
  bool drawsFrames_ = true;
  std::vector<std::function<void()>> pendingInput_;
};

}  // namespace engine
