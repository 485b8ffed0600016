#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/platform/GLView.h"

namespace engine {
class HeadlessView;
class Scene;
class Texture2D;
}  // namespace engine

// The real engine, headless, for one test: a software-rendered frame with a design
// resolution, a running scene, frames stepped by hand; a fresh director afterwards.
class HeadlessEngine {
 public:
  explicit HeadlessEngine(engine::Size frame = {640, 960}, engine::Size design = {640, 960},
                          engine::ResolutionPolicy policy = engine::ResolutionPolicy::SHOW_ALL);
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  engine::HeadlessView* view() const { return view_; }
  // The running scene, made on first use.
  engine::Scene* scene();
  // Frames of dt seconds each, the clock moving with them.
  void step(int frames = 1, float dt = 1.0f / 60);

  // A touch down at a design point in one frame and up in the next.
  void tap(const engine::Vec2& point, int id = 0);

  // The drawn frame at a design point (y up).
  engine::Color4B pixelAt(float x, float y) const;

  // A w x h picture of one colour, for sprites that need a texture.
  static engine::Texture2D* solidTexture(int w, int h, const engine::Color4B& color);

 private:
  engine::HeadlessView* view_ = nullptr;
};
