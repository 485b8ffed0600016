/*
 * Checks how RearrangeNodeHor and RearrangeNodeVer measure a node's visible children, set them in
 * a row or a column and resize the node to the result. Row builds the same two plain children each
 * time, and Arrange and ArrangeColumn pass fixed spacing and margins, so the expected numbers can
 * be added up by hand. Separate tests cover a parent that is resized along with the node, and
 * labels, which are measured by their text and not by their content size.
 */
#include <gtest/gtest.h>

#include "LayoutTestFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/ResizeableSprite.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

class RearrangeTest : public LayoutTest {
 protected:
  // A row node holding two plain children of 100 x 50 and 60 x 80.
  Node* Row(Node* parent = nullptr) {
    // Each call makes new children and points first and second at them, so after a second call
    // these fields no longer reach the earlier row.
    Node* row = Node::create();
    first = Node::create();
    first->setContentSize(Size(100, 50));
    second = Node::create();
    second->setContentSize(Size(60, 80));
    row->addChild(first);
    row->addChild(second);
    if (parent) parent->addChild(row);
    return row;
  }
  static float Arrange(Node* row, bool fit = false, Size maxSize = Size(),
                       QelArrangeMode mode = eArrangeCentre) {
    // Spacing is 10, the margins above and below are 5 and those at the sides 20. The width is 20
    // + 100 + 10 + 60 + 20 = 210 and the height 5 + 80 + 5 = 90.
    return QelLayout::RearrangeNodeHor(row, 10, 5, 5, 20, 20, fit, Size(), maxSize, mode);
  }
  Node* first = nullptr;
  Node* second = nullptr;
};

}  // namespace

TEST_F(RearrangeTest, LaysChildrenOutLeftToRightOnTheBottomEdge) {
  Node* row = Row();
  EXPECT_FLOAT_EQ(Arrange(row), 210);
  EXPECT_EQ(row->getContentSize(), Size(210, 90));
  // x runs from the left margin to the middle of each child: 20 + 50 = 70, then 20 + 100 + 10 + 30
  // = 160. y is half the child's own height, with no bottom margin in it.
  EXPECT_EQ(first->getPosition(), Vec2(70, 25));
  EXPECT_EQ(second->getPosition(), Vec2(160, 40));

  // A maximum height only caps the row's height.
  Arrange(row, false, Size(0, 60));
  EXPECT_EQ(row->getContentSize(), Size(210, 60));
  EXPECT_EQ(second->getPosition(), Vec2(160, 40));

  // Mode 1 moves labels only.
  Arrange(row, false, Size(), eArrangeEdge);
  EXPECT_EQ(first->getPosition(), Vec2(70, 25));
}

TEST_F(RearrangeTest, HiddenChildrenTakeNoRoom) {
  Node* row = Row();
  first->setVisible(false);
  EXPECT_FLOAT_EQ(Arrange(row), 100);
  EXPECT_EQ(second->getPosition(), Vec2(50, 40));
  second->setVisible(false);
  // With nothing visible one spacing still comes off the side margins: 20 + 20 - 10 = 30.
  EXPECT_FLOAT_EQ(Arrange(row), 30);
  EXPECT_FLOAT_EQ(QelLayout::RearrangeNodeHor(nullptr, 0, 0, 0, 0, 0, false, Size(), Size(),
                                              eArrangeCentre),
                  0);
}

TEST_F(RearrangeTest, FitsANineSliceOrButtonParentToTheRow) {
  WritePicture("panel.png", 100, 100);
  ResizeableSprite* panel = ResizeableSprite::resizeableSpriteWithFile("panel", 50, 50, 1);
  Node* row = Row(panel);
  Arrange(row, true);
  EXPECT_EQ(panel->getContentSize(), Size(210, 90));
  // The row lands in the middle of the new size, raised by half a margin of 5: 210 / 2 = 105 and
  // 90 / 2 + 2.5 = 47.5.
  EXPECT_EQ(row->getPosition(), Vec2(105, 47.5f));

  QelLayoutButton* button = QelLayoutButton::create();
  button->initWithFileNames("panel", "", nullptr, nullptr, true, 50, 50, 1);
  Node* inButton = Row(button);
  Arrange(inButton, true);
  EXPECT_EQ(button->getContentSize(), Size(210, 90));
  EXPECT_EQ(button->GetNormalSprite()->getContentSize(), Size(210, 90));
  EXPECT_EQ(inButton->getPosition(), Vec2(105, 47.5f));

  // Any other parent is left alone.
  Node* plain = Node::create();
  Node* inPlain = Row(plain);
  inPlain->setPosition(3, 4);
  Arrange(inPlain, true);
  EXPECT_EQ(plain->getContentSize(), Size(0, 0));
  EXPECT_EQ(inPlain->getPosition(), Vec2(3, 4));
}

TEST_F(RearrangeTest, FitsLabelsToTheirText) {
  QelFontManager::GetInstance()->Load("fonts/tiny.fnt", "tiny");
  QelFont* label = QelFont::create();
  ASSERT_TRUE(label->Load("tiny"));
  label->SetHAlign(1);
  label->SetString("abcdefgh", false);
  const Size text = label->GetSize();
  // If the text measured zero, the comparisons below would hold without showing anything.
  ASSERT_GT(text.width, 0);
  Node* row = Node::create();
  row->addChild(label);
  EXPECT_FLOAT_EQ(
      QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, Size(), Size(), eArrangeCentre),
      text.width);
  EXPECT_EQ(row->getContentSize(), text);
  EXPECT_EQ(label->getContentSize(), text);
  EXPECT_EQ(label->getPosition(), Vec2(text.width / 2, text.height / 2));

  // Mode 3 stands the label on its own height, moved by its vertical code.
  label->SetVAlign(1);
  QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, Size(), Size(), eArrangeRowEdge);
  // Half a height puts the label's middle above the bottom edge, and vertical code 1 adds one
  // whole height.
  EXPECT_FLOAT_EQ(label->getPositionY(), text.height * 1.5f);
  label->SetVAlign(2);
  label->SetHAlign(0);
  QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, Size(), Size(), eArrangeEdge);
  EXPECT_EQ(label->getPosition(), Vec2(text.width, text.height * 0.5f));
}

namespace {

float ArrangeColumn(Node* column, bool fit = false, QelArrangeMode mode = eArrangeCentre) {
  // The limit of 1 would show up as a column 1 high if it were applied.
  return QelLayout::RearrangeNodeVer(column, 10, 5, 5, 20, 20, fit, Size(), Size(0, 1), mode);
}

}  // namespace

// At full scale the height is 5 + 50 + 10 + 80 + 5 = 150, and y counts down from the top: 150 - 5
// - 25 = 120, then 150 - 5 - 50 - 10 - 40 = 45. Scale 0.5 makes the second child 30 x 40, so the
// column shrinks to 110. In edge mode x is half the scaled width without the left margin, such as
// 30 / 2 = 15.
TEST_F(RearrangeTest, ColumnStacksChildrenTopToBottom) {
  struct Case {
    float secondScale;
    QelArrangeMode mode;
    Size column;
    Vec2 first;
    Vec2 second;
  };
  // Widest child plus side margins; heights, spacing and top and bottom margins. A maximum size
  // never caps a column.
  const Case cases[] = {
      {1, eArrangeCentre, Size(140, 150), Vec2(70, 120), Vec2(70, 45)},
      {0.5f, eArrangeCentre, Size(140, 110), Vec2(70, 80), Vec2(70, 25)},
      {1, eArrangeEdge, Size(140, 150), Vec2(50, 120), Vec2(30, 45)},
      {0.5f, eArrangeEdge, Size(140, 110), Vec2(50, 80), Vec2(15, 25)},
      {1, eArrangeRowEdge, Size(140, 150), Vec2(70, 120), Vec2(70, 45)},
  };
  for (const Case& c : cases) {
    Node* column = Row();
    second->setScale(c.secondScale);
    EXPECT_FLOAT_EQ(ArrangeColumn(column, false, c.mode), c.column.height) << c.mode;
    EXPECT_EQ(column->getContentSize(), c.column) << c.mode;
    EXPECT_EQ(first->getPosition(), c.first) << c.mode;
    EXPECT_EQ(second->getPosition(), c.second) << c.mode;
  }

  Node* column = Row();
  first->setVisible(false);
  EXPECT_FLOAT_EQ(ArrangeColumn(column), 90);
  EXPECT_EQ(second->getPosition(), Vec2(50, 45));
  second->setVisible(false);
  // The margins and the one spacing taken off cancel out, 5 + 5 - 10 = 0, while the side margins
  // still give a width of 40.
  EXPECT_FLOAT_EQ(ArrangeColumn(column), 0);
  EXPECT_EQ(column->getContentSize(), Size(40, 0));
  EXPECT_FLOAT_EQ(ArrangeColumn(nullptr), 0);
}

TEST_F(RearrangeTest, ColumnFitsANineSliceOrButtonParent) {
  WritePicture("panel.png", 100, 100);
  ResizeableSprite* panel = ResizeableSprite::resizeableSpriteWithFile("panel", 50, 50, 1);
  Node* column = Row(panel);
  ArrangeColumn(column, true);
  EXPECT_EQ(panel->getContentSize(), Size(140, 150));
  // A picture parent shifts the column by the left margin, a button by half the bottom one.
  EXPECT_EQ(column->getPosition(), Vec2(90, 75));

  QelLayoutButton* button = QelLayoutButton::create();
  button->initWithFileNames("panel", "", nullptr, nullptr, true, 50, 50, 1);
  Node* inButton = Row(button);
  ArrangeColumn(inButton, true);
  EXPECT_EQ(button->getContentSize(), Size(140, 150));
  EXPECT_EQ(button->GetNormalSprite()->getContentSize(), Size(140, 150));
  // For the button 150 / 2 + 5 / 2 = 77.5, while the picture parent above got 140 / 2 + 20 = 90
  // across.
  EXPECT_EQ(inButton->getPosition(), Vec2(70, 77.5f));

  Node* plain = Node::create();
  Node* inPlain = Row(plain);
  inPlain->setPosition(3, 4);
  ArrangeColumn(inPlain, true);
  EXPECT_EQ(plain->getContentSize(), Size(0, 0));
  EXPECT_EQ(inPlain->getPosition(), Vec2(3, 4));
}

TEST_F(RearrangeTest, ColumnMeasuresLabelsByTheirTextWithoutFittingThem) {
  QelFontManager::GetInstance()->Load("fonts/tiny.fnt", "tiny");
  QelFont* label = QelFont::create();
  ASSERT_TRUE(label->Load("tiny"));
  label->SetString("abcdefgh", false);
  const Size text = label->GetSize();
  ASSERT_GT(text.height, 0);
  // A content size unlike the text's tells the two apart: the column must take the text's size and
  // the label must keep 7 x 9, whereas RearrangeNodeHor sets the label to its text.
  label->setContentSize(Size(7, 9));
  Node* column = Node::create();
  column->addChild(label);

  struct Case {
    int vAlign;
    QelArrangeMode mode;
    Vec2 at;
  };
  const Case cases[] = {
      {0, eArrangeCentre, Vec2(text.width / 2, text.height / 2)},
      {1, eArrangeCentre, Vec2(text.width / 2, text.height)},
      {2, eArrangeCentre, Vec2(text.width / 2, text.height / 2)},
      // At the edge a label stands at its own content width.
      {1, eArrangeEdge, Vec2(7, text.height)},
  };
  for (const Case& c : cases) {
    label->SetVAlign(c.vAlign);
    EXPECT_FLOAT_EQ(
        QelLayout::RearrangeNodeVer(column, 0, 0, 0, 0, 0, false, Size(), Size(), c.mode),
        text.height);
    EXPECT_EQ(column->getContentSize(), text);
    EXPECT_EQ(label->getPosition(), c.at) << c.vAlign << " " << c.mode;
    EXPECT_EQ(label->getContentSize(), Size(7, 9));
  }
}
