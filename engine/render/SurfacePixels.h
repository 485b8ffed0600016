#pragma once

#include "engine/base/Color.h"

struct SDL_Surface;

namespace engine {

// The pixel format of every picture the engine draws with and into: SDL's software renderer
// blends this one fastest.
extern const unsigned kDrawPixelFormat;

// The colour of a pixel of a 32-bit surface, (0, 0) at the top-left; transparent black
// outside it.
Color4B readSurfacePixel(const SDL_Surface* surface, int x, int y);

}  // namespace engine
