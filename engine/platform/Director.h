#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// Runs the scene and the frame loop. One frame, always in this order: main-thread work and
// input, actions, scheduled updates and callbacks, the "after update" event, visit and draw,
// present, autorelease pool drained.
class Director {
 public:
  static constexpr const char* EVENT_AFTER_UPDATE = "director_after_update";

  static Director* getInstance();

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
  Renderer* getRenderer() const { return renderer_.get(); }
  TextureCache* getTextureCache() const { return textureCache_.get(); }

  // The view; null until a backend sets one. The director retains it.
  GLView* getOpenGLView() const { return view_; }
  void setOpenGLView(GLView* view);

  // Window size in design units (the design resolution after its policy), and in pixels:
  // the content scale factor is 1, so the two are equal (off-screen targets and the game's
  // layout count one pixel per design unit). The frame size in device pixels is the view's.
  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool) {}

  // The first scene starts at once; a replacement takes over at the start of the next frame.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_; }

  // Stopped, frames only read input: nothing updates or draws until started again.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // One frame with the view's clock (the frame loop calls it); a step longer than 0.2 s
  // becomes one frame interval.
  void mainLoop();
  // One frame of dt seconds (tests call it directly).
  void stepFrame(float dt);
  unsigned long long getTotalFrames() const { return totalFrames_; }

  // Asks the frame loop to end after this frame.
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }

  // Drops the scene, every action, callback, listener and cached texture, and the view:
  // back to a fresh director (tests call it between cases).
  void reset();

 private:
  Director();
  void setNextScene();
  void drawScene();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextureCache> textureCache_;
  GLView* view_ = nullptr;
  Scene* runningScene_ = nullptr;
  Scene* nextScene_ = nullptr;
  double animationInterval_ = 1.0 / 60;
  double lastClock_ = -1;
  bool animating_ = true;
  bool ending_ = false;
  unsigned long long totalFrames_ = 0;
};

}  // namespace engine
