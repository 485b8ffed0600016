#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Design units a label's glyphs keep from the face of what holds it; beside the text on a
// button, also a share of its drawn line height, so that a large text does not fill the
// button up to its rounded ends.
constexpr float kLabelMargin = 6;
constexpr float kSideMarginShare = 0.3f;
// What holds a label: the nearest button or picture above it; null when only groups are.
const engine::Node* Holder(const QelFont* label);
// The world box of the part of a picture or button that shows its face: the box less the
// frame, lip and shadow that our interface pictures draw around it.
engine::Rect FaceBox(const engine::Node* holder);
// Empty when the label's glyphs lie inside `face`, a button's when `onButton`, with its
// margins to spare, else what is wrong.
std::string MarginFault(const QelFont* label, const engine::Rect& face, bool onButton);
// Empty when the label is drawn at no less than the readable share of `height`, the height
// it was asked to show its text at, else what is wrong.
std::string ReadableFault(const QelFont* label, float height);
// Whether a node and every node above it are visible.
bool Shown(const engine::Node* node);
// What is wrong with the shown, non-empty labels among `items`: a label that draws nothing,
// leaves the face of its holder (the window's box when it has none) or its margin, is drawn
// below the readable share of its own height, or lies on another. `holderOf` may name
// another holder for a label (null: its own).
std::vector<std::string> LabelFaults(const std::vector<engine::Node*>& items,
                                     const std::function<const engine::Node*(const QelFont*)>& holderOf = nullptr);
// The faults one to a line, for a failure message.
std::string Joined(const std::vector<std::string>& faults);

}  // namespace LayoutBoxes
