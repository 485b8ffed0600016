#include "support/LayoutBoxes.h"

#include <algorithm>

#include "QeLayout/QelFont.h"
#include "engine/scene/SpriteBatchNode.h"

namespace LayoutBoxes {

engine::Rect InkBox(const QelFont* label) {
  bool any = false;
  float left = 0, right = 0, bottom = 0, top = 0;
  const engine::SpriteBatchNode* batch = label->GetBatch();
  if (!batch) return engine::Rect();
  for (const engine::Node* glyph : batch->getChildren()) {
    const engine::Rect box = glyph->getBoundingBox();
    for (const engine::Vec2& corner : {box.origin, engine::Vec2(box.getMaxX(), box.getMaxY())}) {
      const engine::Vec2 at = batch->convertToWorldSpace(corner);
      left = any ? std::min(left, at.x) : at.x;
      right = any ? std::max(right, at.x) : at.x;
      bottom = any ? std::min(bottom, at.y) : at.y;
      top = any ? std::max(top, at.y) : at.y;
      any = true;
    }
  }
  return engine::Rect(left, bottom, right - left, top - bottom);
}

engine::Rect WorldBox(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  const engine::Vec2 low = node->convertToWorldSpace({0, 0});
  const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

}  // namespace LayoutBoxes
