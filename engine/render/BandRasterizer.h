#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine {

// Splits a software-rendered frame into horizontal bands drawn at once on several threads.
// Each band has its own SDL software renderer over a surface that shares the frame's rows, so
// no two threads touch the same SDL object or pixel.
class BandRasterizer {
 public:
  // target: the frame's surface, kept by the caller for the rasteriser's life. bands: how many
  // (fewer when the frame is too short for them).
  BandRasterizer(SDL_Surface* target, int bands);
  ~BandRasterizer();
  BandRasterizer(const BandRasterizer&) = delete;
  BandRasterizer& operator=(const BandRasterizer&) = delete;

  // Zero when the renderers could not be made: draw on the frame's own renderer then.
  int getBandCount() const { return static_cast<int>(bands_.size()); }
  SDL_Renderer* getRenderer(int band) const { return bands_[band].renderer; }
  // The band's first frame row.
  int getTop(int band) const { return bands_[band].top; }
  int getRows(int band) const { return bands_[band].surface->h; }
  // Calls draw(band) for every band, each on its own thread, and returns when all are done.
  void run(const std::function<void(int band)>& draw) const;

  // The band count for this machine's cores.
  static int defaultBandCount();

 private:
  struct Band {
    int top;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
  };
  void release();

  std::vector<Band> bands_;
};

}  // namespace engine
