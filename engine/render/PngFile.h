#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Encodes the surface as PNG (with alpha) and writes it whole through a temporary file, so a
// crash never leaves half a picture. False when encoding or writing fails.
bool savePngFile(SDL_Surface* surface, const std::string& fullPath);

}  // namespace engine
