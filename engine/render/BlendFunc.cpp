/*
 * Turns a requested pair of blend factors and a vertex colour into an SDL blend mode and the
 * colour to draw with. The destination factor picks between add and blend; the source factor
 * matters only for premultiplied additive draws. The renderer probe at the end supplies the kind
 * of answer resolveBlend takes as composed.
 */
#include "engine/render/BlendFunc.h"

#include <algorithm>

namespace engine {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {BlendFactor::ONE,
                                                  BlendFactor::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {BlendFactor::SRC_ALPHA,
                                                      BlendFactor::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {BlendFactor::SRC_ALPHA, BlendFactor::ONE};
const BlendFunc BlendFunc::ADDITIVE_PREMULTIPLIED = {BlendFactor::ONE, BlendFactor::ONE};
const BlendFunc BlendFunc::DISABLE = {BlendFactor::ONE, BlendFactor::ZERO};

namespace {

uint8_t unpremultiply(uint8_t channel, uint8_t alpha) {
  // Adding alpha / 2 rounds to nearest: channel 64 at alpha 128 gives 16384 / 128 = 128. Channel
  // 200 at alpha 100 gives 510 and is capped at 255. Alpha must not be 0.
  return static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

ResolvedBlend resolveBlend(const BlendFunc& blend, const Color4B& color, bool premultiplied,
                           bool composed) {
  if (blend.dst == BlendFactor::ONE) {
    if (premultiplied && blend.src == BlendFactor::ONE) {
      // SDL's add multiplies the source by its alpha; 255 stops the channels being scaled a second
      // time.
      return {SDL_BLENDMODE_ADD, Color4B(color.r, color.g, color.b, 255)};
    }
    return {SDL_BLENDMODE_ADD, color};
  }
  if (!premultiplied) return {SDL_BLENDMODE_BLEND, color};
  if (composed) return {premultipliedBlendMode(), color};
  // Guards the divisions by alpha below.
  if (color.a == 0) return {SDL_BLENDMODE_BLEND, Color4B(0, 0, 0, 0)};
  return {SDL_BLENDMODE_BLEND,
          Color4B(unpremultiply(color.r, color.a), unpremultiply(color.g, color.a),
                  unpremultiply(color.b, color.a), color.a)};
}

SDL_BlendMode premultipliedBlendMode() {
  static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

bool supportsComposedBlendModes(SDL_Renderer* renderer) {
  if (!renderer) return false;
  SDL_Texture* probe =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  // SDL returns an error here when the renderer cannot take the mode.
  bool supported = SDL_SetTextureBlendMode(probe, premultipliedBlendMode()) == 0;
  SDL_DestroyTexture(probe);
  return supported;
}

}  // namespace engine
