/*
 * Measures where labels and their holders lie in world space and words the faults it finds.
 * LabelFaults drives the rest: for each shown label it takes the glyph box, finds the holder,
 * shrinks the holder's box to its face, then checks margin, readable size and overlap with the
 * labels before it. Boxes are compared in world units, so labels under differently scaled parents
 * can be set against each other. An empty string means no fault.
 */
#include "support/LayoutBoxes.h"

#include <algorithm>
#include <cstdio>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/ResizeableSprite.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

namespace LayoutBoxes {

engine::Rect InkBox(const QelFont* label) {
  // Marks whether a corner has been taken yet. The first one sets all four bounds; starting from
  // the zeros instead would stretch the box to the world origin.
  bool any = false;
  float left = 0, right = 0, bottom = 0, top = 0;
  const engine::SpriteBatchNode* batch = label->GetBatch();
  if (!batch) return engine::Rect();
  for (const engine::Node* glyph : batch->getChildren()) {
    const engine::Rect box = glyph->getBoundingBox();
    // Both corners pass through min and max, so a mirrored batch, which swaps them, still gives a
    // box of non-negative size.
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
  // Shared edges count as inside, so a label that uses its margin to the full passes.
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

namespace {

// Picture units of frame, lip and shadow around each interface picture's face (see
// assets/art): corners keep their size when a nine-slice picture is resized.
struct Rims {
  const char* picture;
  float left, right, top, bottom;
};
// FaceBox takes the first entry whose text occurs in the picture's path. "gfx/ui/panel" also
// occurs in "gfx/ui/panel_header", so the longer name must stand before it.
const Rims kRims[] = {
    {"gfx/Buttons/btn_", 4, 4, 0, 18},       {"gfx/Buttons/lang_button", 4, 4, 2, 14},
    {"gfx/ui/panel_header", 24, 24, 4, 20},  {"gfx/ui/panel", 10, 10, 10, 16},
    {"gfx/ui/counter", 6, 6, 6, 10},
};

std::string PictureOf(const engine::Node* node) {
  // A button is judged by its normal sprite, whichever state it is in.
  if (auto* button = dynamic_cast<const QelLayoutButton*>(node)) node = button->GetNormalSprite();
  const engine::Texture2D* texture = nullptr;
  // A nine-slice sprite takes its texture from the batch of its pieces; without a batch it falls
  // through to the plain sprite case.
  if (auto* nine = dynamic_cast<const ResizeableSprite*>(node); nine && nine->GetPieceBatch()) {
    texture = nine->GetPieceBatch()->getTexture();
  } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
    texture = sprite->getTexture();
  }
  return texture ? texture->getPath() : std::string();
}

std::string Describe(const engine::Rect& box) {
  char text[96];
  std::snprintf(text, sizeof text, "x %.1f..%.1f, y %.1f..%.1f", box.getMinX(), box.getMaxX(), box.getMinY(),
                box.getMaxY());
  return text;
}

}  // namespace

const engine::Node* Holder(const QelFont* label) {
  for (const engine::Node* up = label->getParent(); up; up = up->getParent()) {
    // Plain nodes on the way up are passed over, since they draw no face to measure against.
    if (dynamic_cast<const QelLayoutButton*>(up) || dynamic_cast<const engine::Sprite*>(up)) return up;
  }
  return nullptr;
}

engine::Rect FaceBox(const engine::Node* holder) {
  const engine::Rect box = WorldBox(holder);
  const std::string picture = PictureOf(holder);
  for (const Rims& rims : kRims) {
    if (picture.find(rims.picture) == std::string::npos) continue;
    // World units per picture unit along each axis.
    const engine::Size& size = holder->getContentSize();
    // A holder 200 wide in its own units and 100 wide in the world gives 0.5, so a rim of 4 takes
    // 2 world units. An empty size falls back to 1 rather than dividing by zero.
    const float sx = size.width > 0 ? box.size.width / size.width : 1;
    const float sy = size.height > 0 ? box.size.height / size.height : 1;
    // World y points up, so the bottom rim raises the lower edge. A "gfx/Buttons/btn_" box of 100
    // x 60 at the origin, at scale 1, leaves a face from (4, 18) that is 92 wide and 42 high.
    return engine::Rect(box.getMinX() + rims.left * sx, box.getMinY() + rims.bottom * sy,
                        box.size.width - (rims.left + rims.right) * sx, box.size.height - (rims.top + rims.bottom) * sy);
  }
  return box;
}

std::string MarginFault(const QelFont* label, const engine::Rect& face, bool onButton) {
  const engine::Rect ink = InkBox(label);
  const float line = label->GetFontScale() * static_cast<float>(label->StringHeight());
  // Measuring between two converted points takes in the scale of the label and of every node above
  // it.
  const float drawnLine = label->convertToWorldSpace({0, line}).distance(label->convertToWorldSpace({0, 0}));
  // On a button with a drawn line of 40, the side margin is 0.3 x 40 = 12; for lines under 20 the
  // fixed 6 is the larger. Top and bottom keep the fixed margin in either case.
  const float side = onButton ? std::max(kLabelMargin, kSideMarginShare * drawnLine) : kLabelMargin;
  const engine::Rect room(face.getMinX() + side, face.getMinY() + kLabelMargin, face.size.width - 2 * side,
                          face.size.height - 2 * kLabelMargin);
  if (Inside(ink, room)) return "";
  return "'" + label->GetString() + "' spans " + Describe(ink) + ", room " + Describe(room);
}

std::string ReadableFault(const QelFont* label, float height) {
  // The label's own scales count here, not those of its parents, because `height` is given in the
  // units the label was laid out in.
  const float drawn = label->GetFontScale() * label->getScaleY() * static_cast<float>(label->StringHeight());
  // The 0.01 absorbs float rounding for a label drawn exactly at the limit.
  if (drawn + 0.01f >= QelFont::kReadableShare * height) return "";
  char text[64];
  std::snprintf(text, sizeof text, " drawn %.1f high of %.1f", drawn, height);
  return "'" + label->GetString() + "'" + text;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // Strict comparisons: boxes that merely touch do not overlap.
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

bool Shown(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

std::vector<std::string> LabelFaults(const std::vector<engine::Node*>& items,
                                     const std::function<const engine::Node*(const QelFont*)>& holderOf) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, engine::Rect>> inks;
  for (const engine::Node* item : items) {
    auto* label = dynamic_cast<const QelFont*>(item);
    if (!label || !Shown(label) || label->GetString().empty()) continue;
    const engine::Rect ink = InkBox(label);
    // With no ink there is nothing to place, so the other checks are skipped and the label is kept
    // out of the overlap list.
    if (ink.size.width <= 0) {
      faults.push_back("'" + label->GetString() + "' draws nothing");
      continue;
    }
    const engine::Node* holder = holderOf ? holderOf(label) : nullptr;
    if (!holder) holder = Holder(label);
    const engine::Rect face = holder ? FaceBox(holder) : engine::Rect(0, 0, win.width, win.height);
    // The cast of a null holder is null too, so a label held by the window gets the plain margin.
    std::string fault = MarginFault(label, face, dynamic_cast<const QelLayoutButton*>(holder) != nullptr);
    if (!fault.empty()) faults.push_back(fault + " in " + (holder ? PictureOf(holder) : "the window"));
    fault = ReadableFault(label, static_cast<float>(label->GetHeight()));
    if (!fault.empty()) faults.push_back(fault);
    // Comparing with earlier labels reports a pair once: the third label is set against the first
    // and second, which were already compared with each other.
    for (const auto& [other, box] : inks) {
      if (Overlap(ink, box)) faults.push_back("'" + label->GetString() + "' lies on '" + other + "'");
    }
    inks.emplace_back(label->GetString(), ink);
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace LayoutBoxes
