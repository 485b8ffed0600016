#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// Lines and curves in the node's space, kept until clear(). Lines are lineWidth target pixels
// wide at any scale.
class DrawNode : public Node {
 public:
  static DrawNode* create(float lineWidth = 1);
  using Node::init;
  bool init(float lineWidth);

  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  // A cubic Bezier curve from origin to destination as segments straight pieces.
  void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                       const Vec2& destination, unsigned int segments, const Color4F& color);
  void clear() { lines_.clear(); }

  void setLineWidth(float width) { lineWidth_ = width; }
  float getLineWidth() const { return lineWidth_; }
  size_t getLineCount() const { return lines_.size(); }

  void draw(Renderer* renderer, const AffineTransform& transform) override;

 private:
  struct Line {
    Vec2 from;
    Vec2 to;
    Color4B color;
  };
  std::vector<Line> lines_;
  float lineWidth_ = 1;
};

}  // namespace engine
