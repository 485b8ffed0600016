// Says whether a PNG of the 768 x 1024 window shows the main menu: each of its big buttons in
// its own colour where the menu puts it, on the light background. A blank or black frame, or
// a menu drawn elsewhere, fails with the first place that looks wrong.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Mean {
  int r = 0, g = 0, b = 0;
};

// The mean colour of a 15 x 15 patch around a pixel (y down): one firefly drifting past
// changes it little.
Mean MeanAround(SDL_Surface* picture, int cx, int cy) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = cy - 7; y <= cy + 7; ++y) {
    for (int x = cx - 7; x <= cx + 7; ++x) {
      Uint32 pixel = 0;
      SDL_memcpy(&pixel, static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4, 4);
      Uint8 pr = 0, pg = 0, pb = 0, pa = 0;
      SDL_GetRGBA(pixel, picture->format, &pr, &pg, &pb, &pa);
      r += pr;
      g += pg;
      b += pb;
      ++n;
    }
  }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

struct Place {
  const char* what;
  int x, y;  // pixels, y down
  std::function<bool(const Mean&)> looksRight;
  const char* expected;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PICTURE.png\n", argv[0]);
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!picture || picture->w != 768 || picture->h != 1024) {
    std::fprintf(stderr, "%s is not a 768 x 1024 picture\n", argv[1]);
    return 1;
  }
  // From the menu's layout: the puzzles button is 480 x 150 around (384, 532), the study
  // button 480 x 130 around (384, 707), both looked at left of their icons and right of the
  // widest label; the settings button around (134, 874) holds a grey gear with a cream hub,
  // the prize wheel button around (634, 874) has a green rim.
  auto green = [](const Mean& m) { return m.g > m.r + 40 && m.g > m.b + 60; };
  auto orange = [](const Mean& m) { return m.r > 200 && m.r > m.g + 40 && m.g > m.b + 60; };
  auto light = [](const Mean& m) { return m.r > 200 && m.g > 140 && m.b > 80 && m.r >= m.g && m.g >= m.b; };
  auto cream = [](const Mean& m) { return m.r > 200 && m.g > 190 && m.b > 170; };
  auto grey = [](const Mean& m) {
    return m.r > 90 && m.r < 180 && std::abs(m.r - m.g) < 20 && std::abs(m.g - m.b) < 20;
  };
  const Place places[] = {
      {"puzzles button", 162, 532, green, "green"},
      {"puzzles button", 600, 532, green, "green"},
      {"study button", 162, 707, orange, "orange"},
      {"study button", 600, 707, orange, "orange"},
      {"settings button", 110, 874, grey, "grey"},
      {"settings button", 134, 874, cream, "cream"},
      {"prize wheel button", 634, 914, green, "green"},
      {"background", 40, 600, light, "light"},
      {"background", 384, 420, light, "light"},
  };
  int status = 0;
  for (const Place& place : places) {
    const Mean m = MeanAround(picture, place.x, place.y);
    if (!place.looksRight(m)) {
      std::fprintf(stderr, "%s: the %s at (%d, %d) is %d,%d,%d, not %s\n", argv[1], place.what, place.x, place.y,
                   m.r, m.g, m.b, place.expected);
      status = 1;
    }
  }
  SDL_FreeSurface(picture);
  if (status == 0) std::printf("%s shows the menu\n", argv[1]);
  return status;
}
