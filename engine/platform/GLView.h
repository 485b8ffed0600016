#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"

struct SDL_Renderer;

namespace engine {

class Touch;

enum class ResolutionPolicy {
  // The design width fills the frame; the design height follows the frame's aspect.
  FIXED_WIDTH,
  // The whole design area fits in the frame, centred, with borders where aspects differ.
  SHOW_ALL,
};

// Bits of the original platform's GL surface; kept for the game to hand over, used by nothing.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

// The surface the game draws on: frame size in pixels and the design resolution mapped onto
// it. Backends (a window, or headless) derive from it.
class GLView : public Ref {
 public:
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size after the policy (with fixed width, its height follows the frame).
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // Pixels per design unit.
  float getScale() const { return scale_; }
  // Design point (y up) to frame pixel (y down from the top-left), and back.
  Vec2 designToPixel(const Vec2& point) const;
  Vec2 pixelToDesign(const Vec2& pixel) const;
  // designToPixel as a transform.
  AffineTransform getProjection() const;

  // The renderer of the frame; null when the backend has none.
  virtual SDL_Renderer* getRenderer() const = 0;
  // Whether getRenderer() takes composed blend modes (see resolveBlend); SDL's software
  // renderer does not.
  bool hasComposedBlendModes() const { return composedBlendModes_; }
  // Whether the frame loop puts its frames into pixels; off, a frame is still visited (every
  // node submits what it draws) but nothing is rasterised.
  virtual bool drawsFrames() const { return true; }
  // Reads pending input and window events and hands them to the director.
  virtual void pollEvents() = 0;
  // Called by the frame loop just before it draws a frame into getRenderer().
  virtual void beginFrame() {}
  // Shows the drawn frame.
  virtual void present() = 0;
  // Seconds since the view was made; headless views advance only when told.
  virtual double getClock() const = 0;
  // False once the user asked to close the window.
  virtual bool isOpen() const { return true; }
  // Called by the frame loop after a frame that began at frameStart (by getClock): a window
  // sleeps out the rest of the interval, a headless view moves its clock on by it.
  virtual void waitForNextFrame(double frameStart, double interval) = 0;
  virtual void end() {}
  // Frame pixels as a PNG file; false when it cannot be written.
  bool saveFrameToPNG(const std::string& fullPath) const;

  // Input from the backend, in design units, dispatched at once. One Touch object lives from
  // a touch's began to its end or cancel; a began for an id that is already down cancels
  // the old touch first, moves and ends of unknown ids are dropped.
  void handleTouchBegan(int id, const Vec2& location);
  void handleTouchMoved(int id, const Vec2& location);
  // Several fingers moved together: all touches are updated, then one event carries them (in
  // the order given), so a pinch sees both fingers' new and previous locations.
  void handleTouchesMoved(const std::vector<std::pair<int, Vec2>>& moves);
  void handleTouchEnded(int id, const Vec2& location);
  void handleTouchCancelled(int id, const Vec2& location);
  // Every touch that is down is cancelled where it last was (the window lost the focus).
  void handleAllTouchesCancelled();
  void handleKey(EventKeyboard::KeyCode key, bool pressed);
  // Scroll amounts as EventMouse reports them; the cursor in design units, y up.
  void handleScroll(float scrollX, float scrollY, const Vec2& cursor);
  size_t getActiveTouchCount() const { return touches_.size(); }

 protected:
  GLView() = default;
  ~GLView() override;
  void setFrameSize(const Size& size);
  void setComposedBlendModes(bool supported) { composedBlendModes_ = supported; }

 private:
  void updateDesignResolution();
  // Ends or cancels a touch that is down: it leaves the view, then goes out as that event.
  void finishTouch(int id, const Vec2& location, EventTouch::EventCode code);

  Size frameSize_;
  Size requestedDesignSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
  float scale_ = 1;
  Vec2 viewportOrigin_;
  std::map<int, Touch*> touches_;
  bool composedBlendModes_ = false;
};

}  // namespace engine
