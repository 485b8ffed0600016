/*
 * Packs rectangles by splitting free space into a binary tree. Init makes the whole bin one free
 * leaf, and each Insert searches for a leaf that is large enough, shrinks it to the rectangle and
 * hangs the leftover space below it as two new leaves. A node with children is therefore occupied,
 * which both the search and the area sum rely on.
 */
#include "puzzle/RectangleBinPack.h"

#include <algorithm>

RectangleBinPack::PackNode* RectangleBinPack::NewNode(int x, int y, int width, int height) {
  // Each node has its own allocation, so node pointers stay valid while the vector grows.
  nodes_.push_back(std::make_unique<PackNode>());
  PackNode* node = nodes_.back().get();
  node->x = x;
  node->y = y;
  node->width = width;
  node->height = height;
  return node;
}

void RectangleBinPack::Init(int width, int height) {
  // Every node handed out earlier dies here, the old root included.
  nodes_.clear();
  binWidth = width;
  binHeight = height;
  usedWidth = 0;
  usedHeight = 0;
  root = NewNode(0, 0, width, height);
}

RectangleBinPack::PackNode* RectangleBinPack::Insert(int width, int height) {
  return root ? Insert(root, width, height) : nullptr;
}

RectangleBinPack::PackNode* RectangleBinPack::Insert(PackNode* node, int width, int height) {
  if (node->left || node->right) {
    if (node->left) {
      if (PackNode* placed = Insert(node->left, width, height)) return placed;
    }
    return node->right ? Insert(node->right, width, height) : nullptr;
  }
  if (width > node->width || height > node->height) return nullptr;

  const int dw = node->width - width;
  const int dh = node->height - height;
  // Placing 4x3 in a 10x6 leaf leaves dw 6 and dh 3, so left becomes the 4x3 below and right the
  // full-height 6x6 beside it. An exact fit still gets two children of zero area, which mark it as
  // taken.
  if (dw <= dh) {
    node->left = NewNode(node->x + width, node->y, dw, height);
    node->right = NewNode(node->x, node->y + height, node->width, dh);
  } else {
    node->left = NewNode(node->x, node->y + height, width, dh);
    node->right = NewNode(node->x + width, node->y, dw, node->height);
  }
  // Shrink only after the split, which still reads the leaf's full size.
  node->width = width;
  node->height = height;
  usedWidth = std::max(usedWidth, node->x + width);
  usedHeight = std::max(usedHeight, node->y + height);
  return node;
}

uint64_t RectangleBinPack::UsedSurfaceArea(const PackNode* node) const {
  // A leaf is free space and counts as nothing.
  if (!node || (!node->left && !node->right)) return 0;
  uint64_t area = static_cast<uint64_t>(node->width) * static_cast<uint64_t>(node->height);
  return area + UsedSurfaceArea(node->left) + UsedSurfaceArea(node->right);
}

float RectangleBinPack::Occupancy() const {
  return static_cast<float>(UsedSurfaceArea(root)) /
         (static_cast<float>(binWidth) * static_cast<float>(binHeight));
}
