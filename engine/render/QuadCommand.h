#pragma once

#include <cstddef>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class Texture2D;

struct Tex2F {
  float u = 0;
  float v = 0;
};

struct QuadVertex {
  Vec3 vertices;  // z is ignored
  Color4B colors;
  Tex2F texCoords;
};

// Texture coordinates count rows from the top of the picture.
struct Quad {
  QuadVertex tl;
  QuadVertex bl;
  QuadVertex tr;
  QuadVertex br;
};

// Textured quads in a node's space, drawn in submission order among the other draws. The
// renderer copies the quads when the command is added, so a caller may reuse its quads and
// commands right after (the particle bridge keeps pools of both).
class QuadCommand {
 public:
  // Colours premultiplied by their alpha unless premultipliedColors is false.
  void init(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t quadCount,
            const AffineTransform& modelView, bool premultipliedColors = true);

  Texture2D* getTexture() const { return texture_; }
  const BlendFunc& getBlendFunc() const { return blend_; }
  const Quad* getQuads() const { return quads_; }
  size_t getQuadCount() const { return quadCount_; }
  const AffineTransform& getModelView() const { return modelView_; }
  bool hasPremultipliedColors() const { return premultipliedColors_; }

 private:
  Texture2D* texture_ = nullptr;
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
  const Quad* quads_ = nullptr;
  size_t quadCount_ = 0;
  AffineTransform modelView_;
  bool premultipliedColors_ = true;
};

}  // namespace engine
