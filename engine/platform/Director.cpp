/*
 * Drives the frame loop and owns the services that a frame uses. mainLoop turns the view's clock
 * into a step and stepFrame spends it, swapping scenes first and draining the autorelease pool
 * last. The running scene, the pending scene and the view are each held by one retained reference,
 * which moves or is released when the pointer changes.
 */
#include "engine/platform/Director.h"

#include <SDL.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: nodes still alive at exit reach the director from their destructors.
  static Director* instance = new Director();
  return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<Renderer>()),
      textureCache_(std::make_unique<TextureCache>()) {}

void Director::setOpenGLView(GLView* view) {
  if (view == view_) return;
  // The new view is retained before the old one is released. Clearing the clock makes the next
  // mainLoop step 0, since times from two views need not share a starting point.
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
  lastClock_ = -1;
}

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getWinSizeInPixels() const { return getWinSize(); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  // With a scene running or pending, this becomes a replacement and waits for the next frame.
  if (runningScene_ || nextScene_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  runningScene_ = scene;
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  // Asking again for the pending scene takes no second reference. A different scene displaces the
  // pending one, which is released without ever being entered.
  if (!scene || scene == nextScene_) return;
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
}

void Director::setNextScene() {
  if (!nextScene_) return;
  if (nextScene_ == runningScene_) {
    // Replaced by itself: it goes on running, its actions and callbacks kept.
    nextScene_->release();
    nextScene_ = nullptr;
    return;
  }
  Scene* old = runningScene_;
  // Both pointers are updated before any hook runs, so a replaceScene call from onExit or onEnter
  // queues for the next frame instead of being overwritten here. The pending reference becomes the
  // running one, with no extra retain.
  runningScene_ = nextScene_;
  nextScene_ = nullptr;
  if (old) {
    old->onExit();
    old->cleanup();
    old->release();
  }
  runningScene_->onEnter();
}

namespace {
constexpr float kLongestStep = 0.2f;
}

void Director::mainLoop() {
  if (!view_) return;
  double now = view_->getClock();
  // A negative lastClock_ marks the first frame. Later, a gap of 0.15 s passes unchanged, while
  // 0.5 s becomes 1/60 s at the default interval.
  float dt = lastClock_ < 0 ? 0.0f : static_cast<float>(now - lastClock_);
  lastClock_ = now;
  // After a stall (a debugger, a dragged window) one long step would fling everything that
  // moves by dt; step one frame's worth instead.
  if (dt > kLongestStep) dt = static_cast<float>(animationInterval_);
  stepFrame(dt);
}

void Director::stepFrame(float dt) {
  setNextScene();
  MainThreadQueue::getInstance()->runPending();
  if (view_) view_->pollEvents();
  if (animating_) {
    actionManager_->update(dt);
    scheduler_->update(dt);
    eventDispatcher_->dispatchCustomEvent(EVENT_AFTER_UPDATE);
    drawScene();
    ++totalFrames_;
  }
  // Runs even while animation is stopped, because queued work and input can still autorelease
  // objects.
  AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
  // With no target the scene is still visited and render still runs, with a null renderer.
  SDL_Renderer* target = view_ && view_->drawsFrames() ? view_->getRenderer() : nullptr;
  renderer_->beginFrame(view_ ? view_->getProjection() : AffineTransform::identity(),
                        view_ && view_->hasComposedBlendModes());
  if (runningScene_) runningScene_->visit(renderer_.get(), AffineTransform::identity());
  if (target) view_->beginFrame();
  renderer_->render(target, /*clear=*/true);
  if (view_) view_->present();
}

void Director::reset() {
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (runningScene_) {
    runningScene_->onExit();
    runningScene_->cleanup();
    runningScene_->release();
    runningScene_ = nullptr;
  }
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  AutoreleasePool::getInstance()->clear();
  setOpenGLView(nullptr);
  textureCache_->removeAllTextures();
  animationInterval_ = 1.0 / 60;
  animating_ = true;
  ending_ = false;
  totalFrames_ = 0;
}

}  // namespace engine
