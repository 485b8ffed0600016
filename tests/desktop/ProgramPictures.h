#pragma once

// What the game program leaves behind for a test to read: its screenshots and its save.
#include <SDL.h>
#include <SDL_image.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A screenshot as RGBA pixels, rows from the top; surface is null when it could not be read.
struct Picture {
  explicit Picture(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  const Uint8* at(int x, int y) const { return static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4; }
  SDL_Surface* surface = nullptr;
};

// Pixels of the box (edges included) whose colours differ by more than threshold, summed over
// red, green and blue.
inline int DifferingPixels(const Picture& a, const Picture& b, int left, int top, int right, int bottom,
                           int threshold) {
  int differing = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const Uint8* p = a.at(x, y);
      const Uint8* q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > threshold) ++differing;
    }
  }
  return differing;
}

// The save file of a data folder, parsed; not an object when missing or damaged.
inline rapidjson::Document ReadSave(const std::string& dataDir) {
  std::ifstream in(dataDir + "/com.brevala.zibbon.txt");
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document doc;
  doc.Parse(text.str().c_str());
  return doc;
}
