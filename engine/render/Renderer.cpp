#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/QuadCommand.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

SDL_Vertex toSDL(const Vec2& pixel, const Color4B& color, float u, float v) {
  SDL_Vertex out;
  out.position = {pixel.x, pixel.y};
  out.color = {color.r, color.g, color.b, color.a};
  out.tex_coord = {u, v};
  return out;
}

// floor() without the library call, for the coordinates of a frame; a value too large for an
// int is whole already (or NaN, left as it is).
float floorFast(float x) {
  if (!(std::fabs(x) < 8388608.0f)) return x;
  const float whole = static_cast<float>(static_cast<int>(x));
  return whole > x ? whole - 1 : whole;
}

// Whole pixels: SDL's software renderer cuts an upright quad's corner and its width to whole
// pixels apart, so two quads meeting at a fractional x (the pieces of a nine-slice at a
// fractional scale) left a one-pixel gap between them. Cut the same way everywhere, corners
// that meet stay met. A shared edge reached by two different sums (one tile's start plus its
// width, the next tile's start) can differ by float error; just under a whole pixel it would
// cut to the pixel before and draw that column twice or never, so a hair below counts as on.
constexpr float kWholePixelSlack = 0.01f;
Vec2 wholePixel(const Vec2& pixel) {
  return {floorFast(pixel.x + kWholePixelSlack), floorFast(pixel.y + kWholePixelSlack)};
}

// A resolved colour that leaves the target as it is: transparent, and under premultiplied
// blending also black (there the channels are added whatever the alpha).
bool drawsNothing(SDL_BlendMode mode, const Color4B& color) {
  if (color.a != 0) return false;
  return mode != premultipliedBlendMode() || (color.r == 0 && color.g == 0 && color.b == 0);
}

constexpr uint16_t kQuadIndices[6] = {2, 3, 1, 2, 1, 0};  // in the order of Renderer::addQuad

// The quad's whole-pixel rect, and the part of the picture (pictureW x pictureH) it shows, when
// it is an upright, uniformly coloured quad showing that part stretched: the draws the
// software renderer stretches the picture for, into a scratch picture each time. vertices and
// indices: the quad's batch's. The part is read back from the texture coordinates as that
// renderer reads them, truncating u x size.
bool stretchedRect(const SDL_Vertex* vertices, const int* indices, size_t quad, int pictureW, int pictureH,
                   SDL_Rect* rect, SDL_Rect* part) {
  const size_t first = 4 * quad;
  for (size_t i = 0; i < 6; ++i) {
    if (indices[6 * quad + i] != static_cast<int>(first + kQuadIndices[i])) return false;
  }
  const SDL_Vertex* v = vertices + first;
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  int edges[4] = {-1, -1, -1, -1};  // the part's left and right columns, top and bottom rows
  for (int i = 0; i < 4; ++i) {
    const bool right = v[i].position.x == maxX;
    const bool bottom = v[i].position.y == maxY;
    if ((!right && v[i].position.x != minX) || (!bottom && v[i].position.y != minY)) return false;
    const int column = static_cast<int>(v[i].tex_coord.x * pictureW);
    const int row = static_cast<int>(v[i].tex_coord.y * pictureH);
    int& x = edges[right ? 1 : 0];
    int& y = edges[bottom ? 3 : 2];
    if ((x >= 0 && x != column) || (y >= 0 && y != row)) return false;
    x = column;
    y = row;
    if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
  }
  *rect = {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX),
           static_cast<int>(maxY - minY)};
  *part = {edges[0], edges[2], edges[1] - edges[0], edges[3] - edges[2]};
  // Flipped parts are left to the renderer, and parts drawn at their own size are not stretched.
  return part->w > 0 && part->h > 0 && rect->w > 0 && rect->h > 0 &&
         (rect->w != part->w || rect->h != part->h);
}

// The whole of the renderer's current target, in pixels.
SDL_Rect targetRect(SDL_Renderer* renderer) {
  SDL_Rect whole = {0, 0, 0, 0};
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
    SDL_QueryTexture(target, nullptr, nullptr, &whole.w, &whole.h);
  } else {
    SDL_GetRendererOutputSize(renderer, &whole.w, &whole.h);
  }
  return whole;
}

// Whether rects, each inside whole, cover all of whole.
bool coverWhole(const std::vector<SDL_Rect>& rects, const SDL_Rect& whole) {
  std::vector<int> rows = {whole.y, whole.y + whole.h};
  for (const SDL_Rect& r : rects) {
    rows.push_back(r.y);
    rows.push_back(r.y + r.h);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::pair<int, int>> spans;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    // Each band between two edges is covered by the rects spanning it whole.
    spans.clear();
    for (const SDL_Rect& r : rects) {
      if (r.y <= rows[i] && rows[i + 1] <= r.y + r.h) spans.emplace_back(r.x, r.x + r.w);
    }
    std::sort(spans.begin(), spans.end());
    int reached = whole.x;
    for (const auto& span : spans) {
      if (span.first > reached) break;
      reached = std::max(reached, span.second);
    }
    if (reached < whole.x + whole.w) return false;
  }
  return true;
}

}  // namespace

float Renderer::texCoord(float texel, int size) {
  const float extent = static_cast<float>(size);
  float u = texel / extent;
  if (texel == floorFast(texel)) {
    while (u * extent < texel) u = std::nextafter(u, 2.0f);
  }
  return u;
}

void Renderer::beginFrame(const AffineTransform& projection, bool composedBlend) {
  queue_.vertices.clear();
  queue_.indices.clear();
  queue_.batches.clear();
  queue_.run.boxes.clear();
  queue_.run.adds.clear();
  queue_.projection = projection;
  queue_.composedBlend = composedBlend;
  saved_.clear();
}

int Renderer::beginBatch(Texture2D* texture, SDL_BlendMode mode, size_t vertexCount, bool lines) {
  if (queue_.batches.empty() || queue_.batches.back().texture != texture ||
      queue_.batches.back().mode != mode || queue_.batches.back().lines != lines) {
    queue_.batches.push_back(
        {texture, mode, lines, queue_.vertices.size(), 0, queue_.indices.size(), 0});
  }
  Batch& batch = queue_.batches.back();
  int base = static_cast<int>(batch.vertexCount);
  batch.vertexCount += vertexCount;
  return base;
}

void Renderer::addTriangles(Texture2D* texture, const BlendFunc& blend, bool premultipliedColors,
                            const AffineTransform& transform, const Vertex* vertices,
                            size_t vertexCount, const uint16_t* indices, size_t indexCount) {
  if (vertexCount == 0 || indexCount == 0) return;
  const bool composed = queue_.composedBlend;
  SDL_BlendMode mode = resolveBlend(blend, Color4B(), premultipliedColors, composed).mode;
  // Fully transparent draws change nothing (an invisible effect box at opacity 0, say).
  bool seen = false;
  for (size_t i = 0; i < vertexCount && !seen; ++i) {
    seen = !drawsNothing(mode, resolveBlend(blend, vertices[i].color, premultipliedColors, composed).color);
  }
  if (!seen) return;
  flushRun();
  AffineTransform full = queue_.projection * transform;
  int base = beginBatch(texture, mode, vertexCount);
  for (size_t i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    Color4B color = resolveBlend(blend, v.color, premultipliedColors, composed).color;
    queue_.vertices.push_back(toSDL(wholePixel(full.apply(v.position)), color, v.texCoords.x, v.texCoords.y));
  }
  for (size_t i = 0; i < indexCount; ++i) queue_.indices.push_back(base + indices[i]);
  queue_.batches.back().indexCount += indexCount;
}

void Renderer::addQuad(Texture2D* texture, const BlendFunc& blend, bool premultipliedColors,
                       const AffineTransform& transform, const Vertex corners[4]) {
  // Top-left, top-right, bottom-right and top-left, bottom-right, bottom-left: two triangles
  // on the top-left to bottom-right diagonal, which SDL's software renderer recognises as an
  // upright rectangle and blits instead of rasterising.
  addTriangles(texture, blend, premultipliedColors, transform, corners, 4, kQuadIndices, 6);
}

void Renderer::addLine(const AffineTransform& transform, const Vec2& from, const Vec2& to,
                       const Color4B& color, float pixelWidth) {
  AffineTransform full = queue_.projection * transform;
  Vec2 a = full.apply(from);
  Vec2 b = full.apply(to);
  Vec2 d = b - a;
  if (d.x == 0 && d.y == 0) return;
  flushRun();
  // Copies one pixel apart across the line's main axis make up the width: each column (or
  // row) gets that many pixels, with no holes on diagonals.
  int strands = std::max(1, static_cast<int>(std::lround(pixelWidth)));
  Vec2 across = std::fabs(d.x) >= std::fabs(d.y) ? Vec2(0, 1) : Vec2(1, 0);
  beginBatch(nullptr, SDL_BLENDMODE_BLEND, 2 * static_cast<size_t>(strands), true);
  for (int i = 0; i < strands; ++i) {
    Vec2 offset = across * (static_cast<float>(i) - static_cast<float>(strands - 1) / 2);
    queue_.vertices.push_back(toSDL(a + offset, color, 0, 0));
    queue_.vertices.push_back(toSDL(b + offset, color, 0, 0));
  }
}

void Renderer::appendQuad(Texture2D* texture, SDL_BlendMode mode, const Vec2 pixels[4],
                          const QuadVertex* const corners[4], const Color4B colors[4]) {
  if (drawsNothing(mode, colors[0]) && drawsNothing(mode, colors[1]) &&
      drawsNothing(mode, colors[2]) && drawsNothing(mode, colors[3])) {
    return;
  }
  int base = beginBatch(texture, mode, 4);
  for (int i = 0; i < 4; ++i) {
    const QuadVertex* v = corners[i];
    queue_.vertices.push_back(toSDL(pixels[i], colors[i], v->texCoords.u, v->texCoords.v));
  }
  for (int i : kQuadIndices) queue_.indices.push_back(base + i);
  queue_.batches.back().indexCount += 6;
}

void Renderer::addTwoPassQuad(Texture2D* texture, const Vec2 pixels[4],
                              const QuadVertex* const corners[4]) {
  // Closed boxes: quads that only touch along an edge count as overlapping, whatever the
  // rasteriser does with the edge.
  PixelBox box = {pixels[0].x, pixels[0].y, pixels[0].x, pixels[0].y};
  for (int i = 1; i < 4; ++i) {
    box.minX = std::min(box.minX, pixels[i].x);
    box.minY = std::min(box.minY, pixels[i].y);
    box.maxX = std::max(box.maxX, pixels[i].x);
    box.maxY = std::max(box.maxY, pixels[i].y);
  }
  TwoPassRun& run = queue_.run;
  bool joins = run.boxes.empty() ||
               (run.texture == texture && run.boxes.size() < twoPassRunLimit_ &&
                std::none_of(run.boxes.begin(), run.boxes.end(), [&box](const PixelBox& other) {
                  return box.minX <= other.maxX && other.minX <= box.maxX &&
                         box.minY <= other.maxY && other.minY <= box.maxY;
                }));
  if (!joins) flushRun();
  // No straight colour gives src x colour + dst x (1 - alpha) when the colour exceeds the
  // alpha: darken by the alpha, then add the colour.
  Color4B darken[4];
  for (int i = 0; i < 4; ++i) darken[i] = Color4B(0, 0, 0, corners[i]->colors.a);
  appendQuad(texture, SDL_BLENDMODE_BLEND, pixels, corners, darken);
  run.texture = texture;
  run.boxes.push_back(box);
  for (int i = 0; i < 4; ++i) {
    const QuadVertex* v = corners[i];
    const Color4B& c = v->colors;
    run.adds.push_back(toSDL(pixels[i], Color4B(c.r, c.g, c.b, 255), v->texCoords.u, v->texCoords.v));
  }
}

void Renderer::flushRun() {
  TwoPassRun& run = queue_.run;
  if (run.boxes.empty()) return;
  int base = beginBatch(run.texture, SDL_BLENDMODE_ADD, run.adds.size());
  queue_.vertices.insert(queue_.vertices.end(), run.adds.begin(), run.adds.end());
  for (size_t q = 0; q < run.boxes.size(); ++q) {
    for (int i : kQuadIndices) queue_.indices.push_back(base + static_cast<int>(4 * q) + i);
  }
  queue_.batches.back().indexCount += 6 * run.boxes.size();
  run.boxes.clear();
  run.adds.clear();
}

void Renderer::addCommand(const QuadCommand* command) {
  const BlendFunc& blend = command->getBlendFunc();
  const bool premultiplied = command->hasPremultipliedColors();
  const bool composed = queue_.composedBlend;
  const SDL_BlendMode mode = resolveBlend(blend, Color4B(), premultiplied, composed).mode;
  const bool twoPassCandidate = premultiplied && mode == SDL_BLENDMODE_BLEND;
  AffineTransform full = queue_.projection * command->getModelView();
  Texture2D* texture = command->getTexture();
  for (size_t q = 0; q < command->getQuadCount(); ++q) {
    const Quad& quad = command->getQuads()[q];
    const QuadVertex* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    Vec2 pixels[4];
    bool brighterThanAlpha = false;
    for (int i = 0; i < 4; ++i) {
      const QuadVertex* v = corners[i];
      pixels[i] = wholePixel(full.apply({v->vertices.x, v->vertices.y}));
      const Color4B& c = v->colors;
      brighterThanAlpha = brighterThanAlpha || std::max({c.r, c.g, c.b}) > c.a;
    }
    if (twoPassCandidate && brighterThanAlpha) {
      addTwoPassQuad(texture, pixels, corners);
      continue;
    }
    Color4B colors[4];
    for (int i = 0; i < 4; ++i) colors[i] = resolveBlend(blend, corners[i]->colors, premultiplied, composed).color;
    if (drawsNothing(mode, colors[0]) && drawsNothing(mode, colors[1]) &&
        drawsNothing(mode, colors[2]) && drawsNothing(mode, colors[3])) {
      continue;
    }
    flushRun();
    appendQuad(texture, mode, pixels, corners, colors);
  }
}

size_t Renderer::coveringBatch(SDL_Renderer* renderer, const Queue& queue) const {
  const SDL_Rect whole = targetRect(renderer);
  std::vector<SDL_Rect> opaque;
  for (size_t b = queue.batches.size(); b-- > 0;) {
    const Batch& batch = queue.batches[b];
    // The quads renderStretchedQuads draws from their copies without blending.
    const bool unblended = batch.mode == SDL_BLENDMODE_NONE ||
                           (batch.mode == SDL_BLENDMODE_BLEND && batch.texture && batch.texture->isOpaque());
    if (batch.lines || !batch.texture || !unblended || !batch.texture->getSDLTexture(renderer)) continue;
    const SDL_Vertex* vertices = queue.vertices.data() + batch.firstVertex;
    const int* indices = queue.indices.data() + batch.firstIndex;
    const size_t quads = batch.indexCount == batch.vertexCount / 4 * 6 ? batch.vertexCount / 4 : 0;
    const int pictureW = batch.texture->getPixelsWide();
    const int pictureH = batch.texture->getPixelsHigh();
    opaque.clear();
    for (size_t quad = 0; quad < quads; ++quad) {
      SDL_Rect rect, part, shown;
      if (!stretchedRect(vertices, indices, quad, pictureW, pictureH, &rect, &part) ||
          !SDL_IntersectRect(&rect, &whole, &shown)) {
        continue;
      }
      if (batch.mode == SDL_BLENDMODE_NONE || vertices[4 * quad].color.a == 255) opaque.push_back(shown);
    }
    if (!opaque.empty() && coverWhole(opaque, whole)) return b;
  }
  return queue.batches.size();
}

void Renderer::renderQueue(SDL_Renderer* renderer, Queue& queue, bool clear) {
  lastDrawCalls_ = 0;
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A software renderer leaves out what a later draw covers whole (a screen's opaque
  // background), the clear too: drawing it takes milliseconds there.
  const size_t covering =
      software && stretchedCopies_ ? coveringBatch(renderer, queue) : queue.batches.size();
  const bool covered = covering < queue.batches.size();
  if (clear && !covered) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  for (size_t b = covered ? covering : 0; b < queue.batches.size(); ++b) {
    const Batch& batch = queue.batches[b];
    if (batch.lines) {
      SDL_SetRenderDrawBlendMode(renderer, batch.mode);
      for (size_t i = 0; i + 1 < batch.vertexCount; i += 2) {
        const SDL_Vertex& a = queue.vertices[batch.firstVertex + i];
        const SDL_Vertex& b = queue.vertices[batch.firstVertex + i + 1];
        SDL_SetRenderDrawColor(renderer, a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderDrawLineF(renderer, a.position.x, a.position.y, b.position.x, b.position.y);
      }
      ++lastDrawCalls_;
      continue;
    }
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
      texture = batch.texture->getSDLTexture(renderer, batch.mode == premultipliedBlendMode());
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, batch.mode);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, batch.mode);
    }
    if (texture && software && stretchedCopies_ &&
        (batch.mode == SDL_BLENDMODE_BLEND || batch.mode == SDL_BLENDMODE_NONE)) {
      renderStretchedQuads(renderer, queue, batch, texture);
    } else {
      SDL_RenderGeometry(renderer, texture, queue.vertices.data() + batch.firstVertex,
                         static_cast<int>(batch.vertexCount), queue.indices.data() + batch.firstIndex,
                         static_cast<int>(batch.indexCount));
    }
    ++lastDrawCalls_;
  }
  queue.vertices.clear();
  queue.indices.clear();
  queue.batches.clear();
}

void Renderer::renderStretchedQuads(SDL_Renderer* renderer, const Queue& queue, const Batch& batch,
                                    SDL_Texture* texture) {
  const SDL_Vertex* vertices = queue.vertices.data() + batch.firstVertex;
  const int* indices = queue.indices.data() + batch.firstIndex;
  const SDL_Rect whole = targetRect(renderer);
  const int pictureW = batch.texture->getPixelsWide();
  const int pictureH = batch.texture->getPixelsHigh();
  const size_t quads = batch.indexCount == batch.vertexCount / 4 * 6 ? batch.vertexCount / 4 : 0;
  size_t runStart = 0;  // the first quad not drawn yet
  auto drawRun = [&](size_t end) {
    if (end > runStart) {
      SDL_RenderGeometry(renderer, texture, vertices, static_cast<int>(batch.vertexCount),
                         indices + 6 * runStart, static_cast<int>(6 * (end - runStart)));
    }
  };
  for (size_t quad = 0; quad < quads; ++quad) {
    SDL_Rect rect, part, shown;
    if (!stretchedRect(vertices, indices, quad, pictureW, pictureH, &rect, &part) ||
        !SDL_IntersectRect(&rect, &whole, &shown)) {
      continue;
    }
    SDL_Texture* copy = batch.texture->getStretchedCopy(renderer, part, rect, shown, frame_);
    if (!copy) continue;
    drawRun(quad);
    const SDL_Color& color = vertices[4 * quad].color;
    // Blending an opaque picture drawn opaque gives its own pixels.
    const bool opaque = batch.texture->isOpaque() && color.a == 255;
    SDL_SetTextureBlendMode(copy, opaque ? SDL_BLENDMODE_NONE : batch.mode);
    SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(copy, color.a);
    SDL_RenderCopy(renderer, copy, nullptr, &shown);
    runStart = quad + 1;
  }
  if (quads == 0) {
    SDL_RenderGeometry(renderer, texture, vertices, static_cast<int>(batch.vertexCount), indices,
                       static_cast<int>(batch.indexCount));
  } else {
    drawRun(quads);
  }
}

void Renderer::render(SDL_Renderer* renderer, bool clear) {
  flushRun();
  if (renderer) {
    renderQueue(renderer, queue_, clear);
    Texture2D::releaseStretchedCopies(renderer, frame_++);
  } else {
    queue_.vertices.clear();
    queue_.indices.clear();
    queue_.batches.clear();
  }
}

void Renderer::pushTarget(const AffineTransform& projection) {
  flushRun();
  saved_.push_back(std::move(queue_));
  queue_ = Queue();
  queue_.projection = projection;
}

void Renderer::popTarget(SDL_Renderer* renderer, SDL_Texture* target) {
  flushRun();
  if (renderer) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    renderQueue(renderer, queue_);
    SDL_SetRenderTarget(renderer, previous);
    // Only the copies drawn neither in this frame nor the last: the screen's may come after.
    Texture2D::releaseStretchedCopies(renderer, frame_ == 0 ? 0 : frame_ - 1);
  }
  if (saved_.empty()) {
    queue_ = Queue();
  } else {
    queue_ = std::move(saved_.back());
    saved_.pop_back();
  }
}

}  // namespace engine
