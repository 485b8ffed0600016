#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void Renderer::beginFrame(const AffineTransform& projection) {
  queue_.vertices.clear();
  queue_.indices.clear();
  queue_.batches.clear();
  queue_.projection = projection;
  saved_.clear();
}

int Renderer::beginBatch(Texture2D* texture, SDL_BlendMode mode, size_t vertexCount) {
  if (queue_.batches.empty() || queue_.batches.back().texture != texture ||
      queue_.batches.back().mode != mode) {
    queue_.batches.push_back(
        {texture, mode, queue_.vertices.size(), 0, queue_.indices.size(), 0});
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
  SDL_BlendMode mode = resolveBlend(blend, Color4B(), premultipliedColors).mode;
  AffineTransform full = queue_.projection * transform;
  int base = beginBatch(texture, mode, vertexCount);
  for (size_t i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    Color4B color = resolveBlend(blend, v.color, premultipliedColors).color;
    queue_.vertices.push_back(toSDL(full.apply(v.position), color, v.texCoords.x, v.texCoords.y));
  }
  for (size_t i = 0; i < indexCount; ++i) queue_.indices.push_back(base + indices[i]);
  queue_.batches.back().indexCount += indexCount;
}

void Renderer::addQuad(Texture2D* texture, const BlendFunc& blend, bool premultipliedColors,
                       const AffineTransform& transform, const Vertex corners[4]) {
  static const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
  addTriangles(texture, blend, premultipliedColors, transform, corners, 4, kQuadIndices, 6);
}

void Renderer::addLine(const AffineTransform& transform, const Vec2& from, const Vec2& to,
                       const Color4B& color, float pixelWidth) {
  AffineTransform full = queue_.projection * transform;
  Vec2 a = full.apply(from);
  Vec2 b = full.apply(to);
  Vec2 d = b - a;
  float length = d.length();
  if (length == 0) return;
  Vec2 n = Vec2(-d.y, d.x) * (pixelWidth / 2 / length);
  int base = beginBatch(nullptr, SDL_BLENDMODE_BLEND, 4);
  for (const Vec2& p : {a - n, a + n, b - n, b + n}) queue_.vertices.push_back(toSDL(p, color, 0, 0));
  for (int i : {0, 1, 2, 2, 1, 3}) queue_.indices.push_back(base + i);
  queue_.batches.back().indexCount += 6;
}

void Renderer::appendQuad(Texture2D* texture, SDL_BlendMode mode, const AffineTransform& full,
                          const QuadVertex* const corners[4], const Color4B colors[4]) {
  int base = beginBatch(texture, mode, 4);
  for (int i = 0; i < 4; ++i) {
    const QuadVertex* v = corners[i];
    queue_.vertices.push_back(toSDL(full.apply({v->vertices.x, v->vertices.y}), colors[i],
                                    v->texCoords.u, v->texCoords.v));
  }
  for (int i : {0, 1, 2, 2, 1, 3}) queue_.indices.push_back(base + i);
  queue_.batches.back().indexCount += 6;
}

void Renderer::addCommand(const QuadCommand* command) {
  const BlendFunc& blend = command->getBlendFunc();
  bool premultiplied = command->hasPremultipliedColors();
  SDL_BlendMode mode = resolveBlend(blend, Color4B(), premultiplied).mode;
  AffineTransform full = queue_.projection * command->getModelView();
  for (size_t q = 0; q < command->getQuadCount(); ++q) {
    const Quad& quad = command->getQuads()[q];
    const QuadVertex* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    Color4B colors[4];
    bool brighterThanAlpha = false;
    for (int i = 0; i < 4; ++i) {
      const Color4B& c = corners[i]->colors;
      brighterThanAlpha = brighterThanAlpha || std::max({c.r, c.g, c.b}) > c.a;
      colors[i] = resolveBlend(blend, c, premultiplied).color;
    }
    if (premultiplied && mode == SDL_BLENDMODE_BLEND && brighterThanAlpha) {
      // No straight colour gives src x colour + dst x (1 - alpha) when the colour exceeds
      // the alpha: darken by the alpha, then add the colour, quad by quad to keep the order.
      Color4B darken[4];
      Color4B add[4];
      for (int i = 0; i < 4; ++i) {
        const Color4B& c = corners[i]->colors;
        darken[i] = Color4B(0, 0, 0, c.a);
        add[i] = Color4B(c.r, c.g, c.b, 255);
      }
      appendQuad(command->getTexture(), SDL_BLENDMODE_BLEND, full, corners, darken);
      appendQuad(command->getTexture(), SDL_BLENDMODE_ADD, full, corners, add);
    } else {
      appendQuad(command->getTexture(), mode, full, corners, colors);
    }
  }
}

void Renderer::renderQueue(SDL_Renderer* renderer, Queue& queue) {
  lastDrawCalls_ = 0;
  for (const Batch& batch : queue.batches) {
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
      texture = batch.texture->getSDLTexture(renderer);
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, batch.mode);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, batch.mode);
    }
    SDL_RenderGeometry(renderer, texture, queue.vertices.data() + batch.firstVertex,
                       static_cast<int>(batch.vertexCount), queue.indices.data() + batch.firstIndex,
                       static_cast<int>(batch.indexCount));
    ++lastDrawCalls_;
  }
  queue.vertices.clear();
  queue.indices.clear();
  queue.batches.clear();
}

void Renderer::render(SDL_Renderer* renderer) {
  if (renderer) {
    renderQueue(renderer, queue_);
  } else {
    queue_.vertices.clear();
    queue_.indices.clear();
    queue_.batches.clear();
  }
}

void Renderer::pushTarget(const AffineTransform& projection) {
  saved_.push_back(std::move(queue_));
  queue_ = Queue();
  queue_.projection = projection;
}

void Renderer::popTarget(SDL_Renderer* renderer, SDL_Texture* target) {
  if (renderer && target) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    renderQueue(renderer, queue_);
    SDL_SetRenderTarget(renderer, previous);
  }
  if (saved_.empty()) {
    queue_ = Queue();
  } else {
    queue_ = std::move(saved_.back());
    saved_.pop_back();
  }
}

}  // namespace engine
