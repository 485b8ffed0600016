/*
 * Reads single pixels of 32-bit surfaces and sets the format pictures are drawn in.
 */
#include "engine/render/SurfacePixels.h"

#include <SDL.h>

#include <cstring>

namespace engine {

const unsigned kDrawPixelFormat = SDL_PIXELFORMAT_ARGB8888;

Color4B readSurfacePixel(const SDL_Surface* surface, int x, int y) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color4B(0, 0, 0, 0);
  Uint32 pixel = 0;
  // Rows lie pitch bytes apart, which can be more than w * 4.
  std::memcpy(&pixel, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
  Color4B c;
  SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace engine
