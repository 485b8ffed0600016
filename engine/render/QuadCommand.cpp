/*
 * Keeps the texture and quads as bare pointers without copying, so both must stay valid until the
 * command is read.
 */
#include "engine/render/QuadCommand.h"

namespace engine {

void QuadCommand::init(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t quadCount,
                       const AffineTransform& modelView, bool premultipliedColors) {
  texture_ = texture;
  blend_ = blend;
  quads_ = quads;
  quadCount_ = quadCount;
  modelView_ = modelView;
  premultipliedColors_ = premultipliedColors;
}

}  // namespace engine
