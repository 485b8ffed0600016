/*
 * Checks how RectangleBinPack splits its free space as rectangles are inserted. Init starts a tree
 * with one node for the whole bin, and Insert returns the node that took the rectangle, or null
 * when nothing fits. A node that was filled gets two children for the space left over, and the
 * tests read these to see which way the cut went.
 */
#include "puzzle/RectangleBinPack.h"

#include <gtest/gtest.h>

namespace {

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Takes the place and size out of a node so that one comparison covers all four numbers. The node
// must not be null.
Rect Of(const RectangleBinPack::PackNode* n) { return {n->x, n->y, n->width, n->height}; }

}  // namespace

TEST(RectangleBinPack, FullBinTakesNothingMore) {
  RectangleBinPack pack;
  pack.Init(6, 6);
  const auto* whole = pack.Insert(6, 6);
  // The first rectangle goes into the root node itself, not into a child.
  ASSERT_EQ(whole, pack.root);
  EXPECT_EQ(Of(whole), (Rect{0, 0, 6, 6}));
  // Exact fit: two children of zero area.
  ASSERT_TRUE(whole->left && whole->right);
  EXPECT_EQ(whole->left->width * whole->left->height, 0);
  EXPECT_EQ(whole->right->width * whole->right->height, 0);
  EXPECT_EQ(pack.Insert(1, 1), nullptr);
  EXPECT_EQ(pack.usedWidth, 6);
  EXPECT_EQ(pack.usedHeight, 6);
}

// The leftovers are dw = 6 - 2 = 4 and dh = 6 - 3 = 3. The larger one gets the strip that runs the
// full length of the bin.
TEST(RectangleBinPack, CutsAlongTheLongerLeftover) {
  RectangleBinPack pack;
  pack.Init(6, 6);
  // dw 4 > dh 3: strip below, full-height strip to the right.
  const auto* a = pack.Insert(2, 3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Of(a), (Rect{0, 0, 2, 3}));
  EXPECT_EQ(Of(a->left), (Rect{0, 3, 2, 3}));
  EXPECT_EQ(Of(a->right), (Rect{2, 0, 4, 6}));
  // This would fit the 4 x 6 strip on the right as well. Landing at 0,3 shows that the left child
  // is tried first.
  const auto* b = pack.Insert(2, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, 0);
  EXPECT_EQ(b->y, 3);

  pack.Init(6, 6);
  // dw 3 <= dh 4: strip to the right, full-width strip below.
  const auto* c = pack.Insert(3, 2);
  EXPECT_EQ(Of(c->left), (Rect{3, 0, 3, 2}));
  EXPECT_EQ(Of(c->right), (Rect{0, 2, 6, 4}));
}

// Both rectangles cover 6 cells, so 12 of the 36 are taken.
TEST(RectangleBinPack, OccupancyCountsPlacedArea) {
  RectangleBinPack pack;
  pack.Init(6, 6);
  EXPECT_EQ(pack.Occupancy(), 0.0f);
  ASSERT_NE(pack.Insert(2, 3), nullptr);
  ASSERT_NE(pack.Insert(3, 2), nullptr);
  EXPECT_FLOAT_EQ(pack.Occupancy(), 12.0f / 36.0f);
  EXPECT_EQ(pack.UsedSurfaceArea(pack.root), 12u);
}

TEST(RectangleBinPack, InitStartsAnEmptyTree) {
  RectangleBinPack pack;
  EXPECT_EQ(pack.Insert(1, 1), nullptr);  // before Init
  pack.Init(4, 4);
  // Four 2 x 2 squares fill the 4 x 4 bin, so the next Insert fails until Init replaces the tree.
  for (int i = 0; i < 4; ++i) ASSERT_NE(pack.Insert(2, 2), nullptr);
  EXPECT_EQ(pack.Insert(1, 1), nullptr);
  pack.Init(7, 5);
  EXPECT_EQ(pack.binWidth, 7);
  EXPECT_EQ(pack.binHeight, 5);
  EXPECT_EQ(pack.usedWidth, 0);
  EXPECT_EQ(pack.usedHeight, 0);
  EXPECT_EQ(Of(pack.root), (Rect{0, 0, 7, 5}));
  EXPECT_EQ(pack.root->left, nullptr);
  EXPECT_NE(pack.Insert(7, 5), nullptr);
}

TEST(RectangleBinPack, PlacedRectanglesNeverOverlapAndStayInside) {
  RectangleBinPack pack;
  pack.Init(10, 10);
  std::vector<Rect> placed;
  const int sizes[][2] = {{3, 2}, {4, 4}, {1, 5}, {2, 2}, {5, 1}, {3, 3}, {2, 4}, {1, 1}, {6, 2}};
  for (const auto& s : sizes) {
    // A rectangle that no longer fits is skipped. The minimum of six below keeps the test from
    // passing with hardly anything placed.
    if (const auto* n = pack.Insert(s[0], s[1])) placed.push_back(Of(n));
  }
  ASSERT_GE(placed.size(), 6u);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Rect& a = placed[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 10 && a.y + a.h <= 10);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Rect& b = placed[j];
      // Two rectangles are apart when one ends at or before the other's start on either axis, so
      // shared edges are allowed.
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}
