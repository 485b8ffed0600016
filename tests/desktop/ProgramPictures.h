#pragma once

// What the game program leaves behind for a test to read: its screenshots and its save.
#include <SDL.h>
#include <SDL_image.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <map>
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

// Whether the mean colour of the patch around a point (design units, y up from the bottom)
// passes test: a firefly drifting past changes it little.
inline bool Looks(const Picture& picture, float x, float y, bool (*test)(int r, int g, int b)) {
  long r = 0, g = 0, b = 0, n = 0;
  const int cx = static_cast<int>(x), cy = picture.surface->h - static_cast<int>(y);
  for (int py = cy - 6; py <= cy + 6; ++py) {
    for (int px = cx - 6; px <= cx + 6; ++px) {
      const Uint8* p = picture.at(px, py);
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  }
  return test(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

inline bool Green(int r, int g, int b) { return g > r + 40 && g > b + 40; }
inline bool Red(int r, int g, int b) { return r > g + 60 && r > b + 60; }
// The tutorial's panel: its light text brightens it somewhat, the bare board is far lighter.
inline bool Dark(int r, int g, int b) { return r < 170 && g < 170 && b < 170; }

// Near-black pixels below the level's top bar: the hint links' dots and curves on the light
// board.
inline long DarkPixels(const Picture& picture) {
  long dark = 0;
  for (int y = 120; y < picture.surface->h; ++y) {
    for (int x = 0; x < picture.surface->w; ++x) {
      const Uint8* p = picture.at(x, y);
      if (p[0] < 70 && p[1] < 70 && p[2] < 70) ++dark;
    }
  }
  return dark;
}

// Where the wheel's middle is drawn (picture rows counted from the top), and how far out the
// zone's own colour shows between its number and its peg.
inline constexpr int kWheelX = 384, kWheelY = 440;
inline constexpr int kZoneFrom = 150, kZoneTo = 185;

// The fill of each zone of the wheel picture, by the coins it pays.
struct ZoneColour {
  int coins, r, g, b;
};
inline const ZoneColour kZoneColours[] = {{3, 0xff, 0xc4, 0x6b}, {1, 0xff, 0xf3, 0xdc},  {15, 0xf0, 0x7a, 0x66},
                                          {5, 0x7f, 0xd0, 0xa8}, {10, 0x6c, 0xb8, 0xf0}, {20, 0xff, 0xd2, 0x3d}};

// The coins of the zone whose colour most of the points right of the hub, under the pointer,
// are nearest to.
inline int CoinsUnderThePointer(const Picture& picture) {
  std::map<int, int> votes;
  for (int x = kWheelX + kZoneFrom; x <= kWheelX + kZoneTo; ++x) {
    const Uint8* p = picture.at(x, kWheelY);
    int best = 0, bestDistance = 1 << 30;
    for (const ZoneColour& z : kZoneColours) {
      const int d = (p[0] - z.r) * (p[0] - z.r) + (p[1] - z.g) * (p[1] - z.g) + (p[2] - z.b) * (p[2] - z.b);
      if (d < bestDistance) bestDistance = d, best = z.coins;
    }
    ++votes[best];
  }
  int coins = 0, most = 0;
  for (const auto& [value, count] : votes) {
    if (count > most) most = count, coins = value;
  }
  return coins;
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
