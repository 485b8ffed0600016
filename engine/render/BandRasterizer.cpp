/*
 * Cuts a surface into horizontal strips that share its pixel memory and draws them in parallel.
 * The constructor makes either all the strips or none, so callers can test the band count alone.
 * run uses the calling thread as well as workers, and blocks until they finish.
 */
#include "engine/render/BandRasterizer.h"

#include <algorithm>
#include <thread>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Bands thinner than this cost more in per-draw overhead than they save.
constexpr int kMinBandRows = 64;
constexpr int kMaxBands = 8;
}  // namespace

int BandRasterizer::defaultBandCount() {
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, which
  // gives no bands.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxBands);
}

BandRasterizer::BandRasterizer(SDL_Surface* target, int bands) {
  if (!target || bands < 2) return;
  bands = std::min(bands, target->h / kMinBandRows);
  if (bands < 2) return;
  for (int i = 0; i < bands; ++i) {
    // Taking both edges from the same formula leaves no gap or overlap: 200 rows in 3 bands start
    // at 0, 66 and 133, with 66, 67 and 67 rows.
    const int top = target->h * i / bands;
    const int bottom = target->h * (i + 1) / bands;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(top) * target->pitch, target->w,
        bottom - top, target->format->BitsPerPixel, target->pitch, target->format->format);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      log("BandRasterizer: %s", SDL_GetError());
      if (surface) SDL_FreeSurface(surface);
      // One failure undoes the bands already made, since a partial set would leave rows undrawn.
      release();
      return;
    }
    bands_.push_back({top, surface, renderer});
  }
}

BandRasterizer::~BandRasterizer() { release(); }

void BandRasterizer::release() {
  for (Band& band : bands_) {
    Texture2D::releaseRendererCopies(band.renderer);
    SDL_DestroyRenderer(band.renderer);
    SDL_FreeSurface(band.surface);
  }
  bands_.clear();
}

void BandRasterizer::run(const std::function<void(int band)>& draw) const {
  std::vector<std::thread> workers;
  workers.reserve(bands_.size());
  // Band 0 is left for the calling thread, so 4 bands start 3 threads.
  for (int i = 1; i < getBandCount(); ++i) workers.emplace_back(draw, i);
  if (!bands_.empty()) draw(0);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace engine
