/*
 * Records lines in the node's own space and hands them to the renderer each time the node is
 * drawn; a curve is cut into straight lines when it is added.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create(float lineWidth) { return createAutoreleased<DrawNode>(lineWidth); }

bool DrawNode::init(float lineWidth) {
  lineWidth_ = lineWidth;
  return true;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  lines_.push_back({from, to, color.toColor4B()});
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                               const Vec2& destination, unsigned int segments,
                               const Color4F& color) {
  if (segments == 0) return;
  Vec2 previous = origin;
  for (unsigned int i = 1; i <= segments; ++i) {
    // With 4 segments t runs 0.25, 0.5, 0.75, 1; the weights of the four points add up to 1 each
    // time.
    float t = static_cast<float>(i) / static_cast<float>(segments);
    float u = 1 - t;
    Vec2 point = origin * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
                 destination * (t * t * t);
    // Rounding must not leave the curve short of its end point.
    if (i == segments) point = destination;
    drawLine(previous, point, color);
    previous = point;
  }
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform) {
  if (!renderer) return;
  for (const Line& line : lines_) {
    renderer->addLine(transform, line.from, line.to, line.color, lineWidth_);
  }
}

}  // namespace engine
