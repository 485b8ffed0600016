#pragma once

#include <vector>

#include "engine/base/Color.h"

namespace engine {
class HeadlessView;
}  // namespace engine

// A busy frame, headless on SDL's software renderer: 2,000 sprites (half of them turning under
// actions) and 4,096 particle quads submitted through quad commands as the particle bridge
// does, premultiplied colours with the bridge's a x a alpha, half normal and half additive.
// Owns the director while it lives.
class BusyFrame {
 public:
  BusyFrame();
  ~BusyFrame();
  BusyFrame(const BusyFrame&) = delete;
  BusyFrame& operator=(const BusyFrame&) = delete;

  engine::HeadlessView* view() const { return view_; }
  // Actions and scheduled updates of one 60th of a second.
  void update();

 private:
  engine::HeadlessView* view_ = nullptr;
};

// The director's running scene visited into its renderer (the draw list built), then drawn
// into view over black: a frame without moving the clock.
void visitRunningScene(engine::HeadlessView* view);
void rasterizeFrame(engine::HeadlessView* view);
// Every pixel of view's last frame, row by row from the top.
std::vector<engine::Color4B> framePixels(const engine::HeadlessView* view);
// The running scene drawn into view, with the director's renderer keeping stretched copies or
// not, and the frame's pixels.
std::vector<engine::Color4B> drawnFrame(engine::HeadlessView* view, bool stretchedCopies);
