#pragma once

#include <SDL.h>

#include "engine/base/Color.h"

namespace engine {

enum class BlendFactor {
  ZERO,
  ONE,
  SRC_COLOR,
  ONE_MINUS_SRC_COLOR,
  SRC_ALPHA,
  ONE_MINUS_SRC_ALPHA,
  DST_COLOR,
  ONE_MINUS_DST_COLOR,
  DST_ALPHA,
  ONE_MINUS_DST_ALPHA,
};

// A blend function as a draw asks for it (source and destination factors).
struct BlendFunc {
  BlendFactor src;
  BlendFactor dst;

  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  static const BlendFunc ALPHA_PREMULTIPLIED;      // {ONE, ONE_MINUS_SRC_ALPHA}
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}
  static const BlendFunc ADDITIVE;                 // {SRC_ALPHA, ONE}
  static const BlendFunc ADDITIVE_PREMULTIPLIED;   // {ONE, ONE}
  static const BlendFunc DISABLE;                  // {ONE, ZERO}
};

// What the renderer really does. Textures are straight alpha and SDL's software renderer has
// only its built-in modes, so every blend function becomes SDL blend or add with a straight
// vertex colour:
// - destination ONE (additive): add. A premultiplied colour keeps its channels and gets
//   alpha 255, since its channels already carry the alpha.
// - anything else: blend. A premultiplied colour is turned back into a straight one
//   (channel x 255 / alpha, at most 255).
// premultiplied says whether the vertex colour came premultiplied by its alpha (the particle
// bridge's quads); sprites and draw nodes give straight colours.
// composed says the renderer takes composed blend modes (not SDL's software one): there a
// premultiplied colour under normal blending keeps its channels and draws with
// premultipliedBlendMode() from the texture's premultiplied copy, exact in one pass even when
// its channels exceed its alpha.
struct ResolvedBlend {
  SDL_BlendMode mode;
  Color4B color;
};
ResolvedBlend resolveBlend(const BlendFunc& blend, const Color4B& color, bool premultiplied,
                           bool composed = false);

// {ONE, ONE_MINUS_SRC_ALPHA} on colour and alpha, for premultiplied pixels.
SDL_BlendMode premultipliedBlendMode();
// Whether draws on renderer can use premultipliedBlendMode(): tried once on a 1 x 1 texture.
bool supportsComposedBlendModes(SDL_Renderer* renderer);

}  // namespace engine
