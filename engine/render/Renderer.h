#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class QuadCommand;
struct QuadVertex;
class Texture2D;

// A vertex of a draw, in the space of the transform it is submitted with.
struct Vertex {
  Vec2 position;
  Color4B color;
  Vec2 texCoords;  // 0..1, rows counted from the top of the picture
};

// Collects textured, coloured triangles in draw order, already mapped to target pixels, and
// flushes them with SDL_RenderGeometry, one call per run of equal texture and blend mode.
class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The texture coordinate of a texel edge of a texture size texels long. SDL's software
  // renderer reads coordinates back into texels by truncating u x size in float, and
  // 13 / 22 x 22 is 12.999999: a rect would start a column early, in the neighbouring picture.
  // A whole texel gets the smallest u that reads back as itself.
  static float texCoord(float texel, int size);

  // Starts collecting for the screen; projection maps design units to frame pixels.
  // composedBlend: the screen's renderer takes composed blend modes (see resolveBlend).
  void beginFrame(const AffineTransform& projection, bool composedBlend = false);
  // texture null draws flat colour. Indices count from the first of these vertices.
  void addTriangles(Texture2D* texture, const BlendFunc& blend, bool premultipliedColors,
                    const AffineTransform& transform, const Vertex* vertices, size_t vertexCount,
                    const uint16_t* indices, size_t indexCount);
  // Four corners in the order bottom-left, bottom-right, top-left, top-right.
  void addQuad(Texture2D* texture, const BlendFunc& blend, bool premultipliedColors,
               const AffineTransform& transform, const Vertex corners[4]);
  // A line pixelWidth target pixels wide (rounded to whole pixels, at least one), whatever the
  // transform's scale. Drawn as pixel lines: thin triangles leave holes in SDL's software
  // rasteriser.
  void addLine(const AffineTransform& transform, const Vec2& from, const Vec2& to,
               const Color4B& color, float pixelWidth);
  // Premultiplied colours under normal blending that exceed their alpha (the particle
  // bridge's a x a / 255 alpha) need composed blend modes for one pass. Without them they are
  // drawn exactly in two passes, darken then add; consecutive such quads that share no pixel
  // share the passes, all darkened in one draw call and then all added in one.
  void addCommand(const QuadCommand* command);
  // How many quads at most share their two passes (each is checked against the others for
  // overlap); 1 draws every quad's two passes before the next quad's.
  static constexpr size_t kTwoPassRunLimit = 256;
  void setTwoPassRunLimit(size_t quads) { twoPassRunLimit_ = quads < 1 ? 1 : quads; }

  // Draws what was collected into the renderer's current target and empties the queue; with
  // no renderer, only empties it. clear: the target is cleared to opaque black first.
  void render(SDL_Renderer* renderer, bool clear = false);
  // Off-screen drawing: collects into a new queue with its own projection; popTarget draws
  // that queue into target (a render-target texture of renderer, or null for the renderer's
  // own surface) and returns to the previous queue.
  void pushTarget(const AffineTransform& projection);
  void popTarget(SDL_Renderer* renderer, SDL_Texture* target);

  // Off, a software renderer stretches every stretched picture at its draw, as it does by
  // itself (for the test that compares the two).
  void setStretchedCopies(bool keep) { stretchedCopies_ = keep; }

  // Draw calls made by the last render (for the benchmark and tests).
  size_t getLastDrawCalls() const { return lastDrawCalls_; }
  size_t getQueuedVertexCount() const { return queue_.vertices.size(); }

 private:
  struct Batch {
    Texture2D* texture;
    SDL_BlendMode mode;
    bool lines;  // vertex pairs, no indices
    size_t firstVertex;
    size_t vertexCount;
    size_t firstIndex;
    size_t indexCount;
  };
  struct PixelBox {
    float minX, minY, maxX, maxY;
  };
  // Two-pass quads whose darken passes are queued and whose add passes wait, to be queued
  // together before any other draw.
  struct TwoPassRun {
    Texture2D* texture = nullptr;
    std::vector<PixelBox> boxes;
    std::vector<SDL_Vertex> adds;  // four per quad
  };
  struct Queue {
    AffineTransform projection;
    bool composedBlend = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    TwoPassRun run;
  };
  // Opens room for a draw; returns the first vertex's index within its batch.
  int beginBatch(Texture2D* texture, SDL_BlendMode mode, size_t vertexCount, bool lines = false);
  // pixels: the corners' frame pixels, in the order of corners.
  void appendQuad(Texture2D* texture, SDL_BlendMode mode, const Vec2 pixels[4],
                  const QuadVertex* const corners[4], const Color4B colors[4]);
  void addTwoPassQuad(Texture2D* texture, const Vec2 pixels[4], const QuadVertex* const corners[4]);
  // Queues the waiting add passes.
  void flushRun();
  void renderQueue(SDL_Renderer* renderer, Queue& queue, bool clear = false);
  // The last batch a software renderer draws over the whole target from stretched copies
  // without blending, so that nothing before it shows; the batch count when there is none.
  size_t coveringBatch(SDL_Renderer* renderer, const Queue& queue) const;
  // Draws a batch's quads, those a software renderer would stretch from a kept stretched copy.
  void renderStretchedQuads(SDL_Renderer* renderer, const Queue& queue, const Batch& batch,
                            SDL_Texture* texture);

  Queue queue_;
  std::vector<Queue> saved_;
  size_t lastDrawCalls_ = 0;
  bool stretchedCopies_ = true;
  uint64_t frame_ = 0;  // counts the screen's renders, to let go of stretched copies not drawn
  size_t twoPassRunLimit_ = kTwoPassRunLimit;
};

}  // namespace engine
