#pragma once

#include "engine/base/Geometry.h"

class QelFont;
namespace engine {
class Node;
}

// World boxes of what layout items draw, for checks that labels fit and keep apart.
namespace LayoutBoxes {

// The world box of the glyphs a label draws; empty when it draws none.
engine::Rect InkBox(const QelFont* label);
// The world box of a node's content.
engine::Rect WorldBox(const engine::Node* node);
bool Inside(const engine::Rect& inner, const engine::Rect& outer);
bool Overlap(const engine::Rect& a, const engine::Rect& b);

}  // namespace LayoutBoxes
