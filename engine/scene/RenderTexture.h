#pragma once

#include <string>

#include "engine/scene/Node.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// An off-screen RGBA picture of w x h pixels, one pixel per design unit, drawn by SDL's
// software renderer whatever the window uses, so saved pictures look the same everywhere.
// Between begin() and end(), visited nodes draw into it instead of the screen.
class RenderTexture : public Node {
 public:
  // Null when the size is not positive or SDL cannot make the renderer.
  static RenderTexture* create(int width, int height);
  ~RenderTexture() override;
  using Node::init;
  bool init(int width, int height);

  void begin();
  // Clears to the colour (channels 0..1) when end() draws.
  void beginWithClear(float r, float g, float b, float a);
  void end();

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // Colour of a pixel, (0, 0) at the top-left, with straight alpha.
  Color4B readPixel(int x, int y) const;

  // Writes a PNG with alpha into the writable directory under fileName; false on failure.
  bool saveToFile(const std::string& fileName) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool clearOnEnd_ = false;
  Color4B clearColor_;
  bool drawing_ = false;
};

}  // namespace engine
