#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GLView.h"

namespace engine {

// A desktop window. The left mouse button is touch 0 (with Ctrl held, a second touch 1
// mirrored about the window centre makes a pinch); fingers are touches by finger; the wheel
// scrolls; Escape and Backspace are the back key. Closing the window ends the loop;
// minimising or hiding it sends the application to the background, showing it again brings
// it to the foreground; losing the focus only tells the application so.
class WindowView : public GLView {
 public:
  static constexpr int kMouseTouchId = 0;
  static constexpr int kPinchTouchId = 1;

  // 640 x 960 pixels.
  static WindowView* create(const std::string& title);
  // The window is the rectangle's size times frameZoom; the frame keeps the rectangle's size
  // when frameZoom is below 1.
  static WindowView* createWithRect(const std::string& title, const Rect& rect,
                                    float frameZoom = 1.0f);
  ~WindowView() override;

  SDL_Renderer* getRenderer() const override { return renderer_; }
  void pollEvents() override;
  void beginFrame() override;
  void present() override;
  double getClock() const override;
  bool isOpen() const override { return open_; }
  void end() override { open_ = false; }
  void waitForNextFrame(double frameStart, double interval) override;

 private:
  WindowView() = default;
  bool init(const std::string& title, const Rect& rect, float frameZoom);
  void handle(const SDL_Event& event);
  // Moves wait until the next other touch event or the end of the poll, then go together.
  void queueMove(int id, const Vec2& location);
  void flushMoves();
  // The button or finger may come up where this window never hears of it: a drag cut off
  // is cancelled, and the next press starts afresh.
  void cancelTouches();
  void setBackground(bool background);
  Vec2 toDesign(float windowX, float windowY) const;
  Vec2 mirrored(const Vec2& design) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // The frame at its own size, scaled to the window as a whole when presented: drawn straight
  // into a smaller window, every glyph would be minified on its own and thin strokes drop out.
  // Null when the renderer cannot draw into a texture; the frame then goes straight there.
  SDL_Texture* frame_ = nullptr;
  bool frameTried_ = false;
  Uint64 clockStart_ = 0;
  bool open_ = true;
  bool background_ = false;
  bool mouseDown_ = false;
  Vec2 lastMouse_;  // design units, for the wheel's cursor
  bool pinching_ = false;
  std::map<SDL_FingerID, int> fingers_;
  std::vector<std::pair<int, Vec2>> pendingMoves_;
  int nextFingerTouchId_ = 100;
};

}  // namespace engine
