/*
 * Checks the calls that move, scale and fade items after a layout has been built. Most of them
 * take an item's key, work on the node found under it and ignore an unknown key; others act on the
 * whole layout. Layout XML measures y downwards and offsets a child from its parent's centre,
 * while node positions run upwards, so the expected numbers include that conversion.
 */
#include <gtest/gtest.h>

#include "LayoutTestFixture.h"
#include "QeLayout/QelLayout.h"
#include "support/HeadlessEngine.h"

using engine::Node;

using LayoutPlacementTest = LayoutTest;

namespace {
// The group fills the whole design, so its middle is (384, 512). LOW then lands at x = 384 - 284 =
// 100 and y = 512 - 12 = 500, while MIDDLE sits exactly on the middle line.
const char* kCentre =
    "<layout size=\"768|1024\">"
    "<obj class=\"group\" var=\"GROUP_CENTER\" center=\"384|512\" size=\"768|1024\">"
    "<obj class=\"group\" var=\"LOW\" center=\"-284|12\"/>"
    "<obj class=\"group\" var=\"MIDDLE\" center=\"-284|0\">"
    "<obj class=\"group\" var=\"NESTED\" center=\"5|5\"/></obj>"
    "</obj></layout>";
}  // namespace

TEST_F(LayoutPlacementTest, RepositionScalesChildrenAboutTheVerticalMiddle) {
  QelLayout* layout = Build(kCentre);
  Node* nested = layout->GetLayoutItem("NESTED");
  const engine::Vec2 nestedBefore = nested->getPosition();
  EXPECT_FLOAT_EQ(layout->GetLayoutItem("LOW")->getPositionY(), 500);

  layout->RepositionForResolution("GROUP_CENTER", engine::Vec2(1, 0.8f));
  EXPECT_FLOAT_EQ(layout->GetLayoutItem("LOW")->getPositionX(), 100);
  // The distance to the middle is scaled, not the position: 512 + (500 - 512) * 0.8 = 502.4.
  // MIDDLE has no distance to scale and stays at 512.
  EXPECT_NEAR(layout->GetLayoutItem("LOW")->getPositionY(), 502.4f, 1e-3f);
  EXPECT_NEAR(layout->GetLayoutItem("MIDDLE")->getPositionY(), 512, 1e-3f);
  // Only direct children move.
  EXPECT_EQ(nested->getPosition(), nestedBefore);
  layout->RepositionForResolution("UNKNOWN", engine::Vec2(2, 2));
}

TEST_F(LayoutPlacementTest, RescaleMultipliesTheItemScale) {
  QelLayout* layout = Build(kCentre);
  Node* centre = layout->GetLayoutItem("GROUP_CENTER");
  layout->RescaleForResolution("GROUP_CENTER", 0.9f);
  EXPECT_FLOAT_EQ(centre->getScaleX(), 0.9f);
  EXPECT_FLOAT_EQ(centre->getScaleY(), 0.9f);
  layout->RescaleForResolution("GROUP_CENTER", 0.9f);
  // The factor multiplies the current scale, so repeated calls accumulate: 0.9 * 0.9 = 0.81.
  EXPECT_FLOAT_EQ(centre->getScaleX(), 0.81f);
  EXPECT_FLOAT_EQ(centre->getScaleY(), 0.81f);
  layout->RescaleForResolution("UNKNOWN", 0.5f);
}

TEST_F(LayoutPlacementTest, OpacityReachesEveryItem) {
  QelLayout* layout = Build(kCentre);
  layout->setOpacity(128);
  EXPECT_EQ(layout->getOpacity(), 128);
  for (Node* item : layout->GetItems()) EXPECT_EQ(item->getOpacity(), 128);
  // The item list is flat: the group, its two children and the nested one all count.
  EXPECT_EQ(layout->GetItems().size(), 4u);
}

TEST_F(LayoutPlacementTest, ItemsRemovedByAScreenStaySafeToReach) {
  QelLayout* layout = Build(kCentre);
  // This takes NESTED out of the scene tree along with its parent. The layout must still find it
  // by key and fade it, so its item list cannot rely on the tree to keep nodes alive.
  layout->GetLayoutItem("MIDDLE")->removeFromParent();
  layout->setOpacity(10);
  EXPECT_EQ(layout->GetLayoutItem("NESTED")->getOpacity(), 10);
}

TEST_F(LayoutPlacementTest, SnapsUseTheWindowInDesignUnits) {
  // A 384 x 512 pixel window showing the 768 x 1024 design.
  HeadlessEngine engine({384, 512}, {768, 1024});
  QelLayout* layout = Build(kCentre);
  Node* low = layout->GetLayoutItem("LOW");
  layout->SnapToCenter("GROUP_CENTER");
  // Half of the 768 x 1024 design; measured in window pixels it would be (192, 256).
  EXPECT_EQ(layout->GetLayoutItem("GROUP_CENTER")->getPosition(), engine::Vec2(384, 512));
  layout->SnapToRight("LOW");
  // A snap to an edge sets one coordinate and keeps the other, so each expected position below
  // builds on the one before.
  EXPECT_EQ(low->getPosition(), engine::Vec2(768, 500));
  layout->SnapToTop("LOW");
  EXPECT_EQ(low->getPosition(), engine::Vec2(768, 1024));
  layout->SnapToLeft("LOW");
  EXPECT_EQ(low->getPosition(), engine::Vec2(0, 1024));
  layout->SnapToBottom("LOW");
  EXPECT_EQ(low->getPosition(), engine::Vec2(0, 0));
  layout->SnapToTop("UNKNOWN");
}

TEST_F(LayoutPlacementTest, LayoutWideRepositionScalesEveryDirectChildAboutTheOrigin) {
  QelLayout* layout = Build(kCentre);
  Node* added = Node::create();
  added->setPosition(10, 20);
  // A node added by code, not by the XML, to show that the call goes over the layout's children
  // and not over its item list.
  layout->addChild(added);
  Node* low = layout->GetLayoutItem("LOW");
  const engine::Vec2 lowBefore = low->getPosition();
  layout->RepositionForResolution(engine::Vec2(0.5f, 2));
  // Unlike the call that takes a key, this one multiplies the position itself: (384 * 0.5, 512 *
  // 2).
  EXPECT_EQ(layout->GetLayoutItem("GROUP_CENTER")->getPosition(), engine::Vec2(192, 1024));
  EXPECT_EQ(added->getPosition(), engine::Vec2(5, 40));
  // LOW is a grandchild of the layout. Its own position stays the same, and it moves on screen
  // only through its parent.
  EXPECT_EQ(low->getPosition(), lowBefore);
}

TEST_F(LayoutPlacementTest, RescaleByAPointScalesEachAxis) {
  QelLayout* layout = Build(kCentre);
  Node* centre = layout->GetLayoutItem("GROUP_CENTER");
  // Unequal scales reveal any mix-up of the axes: 2 * 0.5 = 1 and 3 * 2 = 6.
  centre->setScale(2, 3);
  layout->RescaleForResolution("GROUP_CENTER", engine::Vec2(0.5f, 2));
  EXPECT_FLOAT_EQ(centre->getScaleX(), 1);
  EXPECT_FLOAT_EQ(centre->getScaleY(), 6);
  layout->RescaleForResolution("UNKNOWN", engine::Vec2(2, 2));
}

TEST_F(LayoutPlacementTest, AddPositionMovesByTheOffsets) {
  QelLayout* layout = Build(kCentre);
  Node* low = layout->GetLayoutItem("LOW");
  ASSERT_EQ(low->getPosition(), engine::Vec2(100, 500));
  layout->AddPositionX("LOW", 5);
  EXPECT_EQ(low->getPosition(), engine::Vec2(105, 500));
  layout->AddPositionY("LOW", -7);
  // Offsets use node coordinates, where y runs upwards, so -7 lowers the item from 500 to 493.
  EXPECT_EQ(low->getPosition(), engine::Vec2(105, 493));
  layout->AddPositionXY("LOW", -5, 7);
  EXPECT_EQ(low->getPosition(), engine::Vec2(100, 500));
  layout->AddPositionXY("UNKNOWN", 1, 1);
}

TEST_F(LayoutPlacementTest, SetSizeByLevelItemTakesTheItemSizeAndMovesItToTheOrigin) {
  QelLayout* layout = Build(
      "<layout size=\"768|1024\"><obj class=\"group\" var=\"BOARD\" center=\"100|100\" "
      "size=\"300|200\"/></layout>");
  layout->SetSizeByLevelItem("UNKNOWN");
  // An unknown key must leave the layout at its design size rather than reset it.
  EXPECT_EQ(layout->getContentSize(), engine::Size(768, 1024));
  layout->SetSizeByLevelItem("BOARD");
  EXPECT_EQ(layout->getContentSize(), engine::Size(300, 200));
  // The item moves to the origin so that it lines up with the layout, which now has the same 300 x
  // 200 size.
  EXPECT_EQ(layout->GetLayoutItem("BOARD")->getPosition(), engine::Vec2(0, 0));
}
