/*
 * Draws nodes off screen into an SDL surface and reads the result back. init makes the surface and
 * a software renderer bound to it. begin pushes a target on the director's shared renderer, and
 * end pops it with this object's own renderer, so nothing needs to reach the surface before end.
 * readPixel and saveToFile then work straight on the surface memory.
 */
#include "engine/scene/RenderTexture.h"

#include <SDL.h>

#include "engine/base/Color.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfacePixels.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Blending onto transparent pixels leaves colour x alpha; pictures on file are straight.
Color4B straight(const Color4B& p) {
  // Full transparency has no colour to recover, and the division below would be by zero.
  if (p.a == 0) return Color4B(0, 0, 0, 0);
  auto channel = [&](uint8_t c) {
    // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. A channel above its alpha would pass 255, hence the clamp.
    int v = (c * 255 + p.a / 2) / p.a;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
  };
  return Color4B(channel(p.r), channel(p.g), channel(p.b), p.a);
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("RenderTexture: bad size %dx%d", width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  // A failed surface leaves renderer_ null, so the one check below covers both failures; the
  // destructor frees whatever was made.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kDrawPixelFormat);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log("RenderTexture: %s", SDL_GetError());
    return false;
  }
  return true;
}

RenderTexture::~RenderTexture() {
  if (renderer_) {
    // Copies made for this renderer go before the renderer itself, and the surface it draws into
    // goes last.
    Texture2D::releaseRendererCopies(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

void RenderTexture::begin() {
  if (drawing_) return;
  drawing_ = true;
  clearOnEnd_ = false;
  // Flips y, since nodes count up and surface rows count down: at height 100, y = 0 maps to 100
  // and y = 100 to 0.
  AffineTransform projection{1, 0, 0, -1, 0, static_cast<float>(height_)};
  Director::getInstance()->getRenderer()->pushTarget(projection);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  // Set after begin(), which resets the flag.
  clearOnEnd_ = true;
  clearColor_ = Color4F(r, g, b, a).toColor4B();
}

void RenderTexture::end() {
  if (!drawing_) return;
  drawing_ = false;
  if (clearOnEnd_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
  }
  Director::getInstance()->getRenderer()->popTarget(renderer_, nullptr);
  // SDL may queue draw commands; flushing puts them into the surface, which readPixel reads
  // directly.
  SDL_RenderFlush(renderer_);
}

Color4B RenderTexture::readPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
  return straight(readSurfacePixel(surface_, x, y));
}

bool RenderTexture::saveToFile(const std::string& fileName) const {
  // RGBA32 means bytes in the order R, G, B, A on any byte order, matching the writes below. Rows
  // are stepped by pitch because SDL may pad them.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!picture) return false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color4B c = readPixel(x, y);
      uint8_t* out = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
    }
  }
  std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
  bool ok = savePngFile(picture, path);
  SDL_FreeSurface(picture);
  return ok;
}

}  // namespace engine
