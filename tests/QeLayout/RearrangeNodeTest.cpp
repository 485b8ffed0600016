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
  static float Arrange(Node* row, bool fit = false, Size maxSize = Size(), int mode = 2) {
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
  EXPECT_EQ(first->getPosition(), Vec2(70, 25));
  EXPECT_EQ(second->getPosition(), Vec2(160, 40));

  // A maximum height only caps the row's height.
  Arrange(row, false, Size(0, 60));
  EXPECT_EQ(row->getContentSize(), Size(210, 60));
  EXPECT_EQ(second->getPosition(), Vec2(160, 40));

  // Mode 1 moves labels only.
  Arrange(row, false, Size(), 1);
  EXPECT_EQ(first->getPosition(), Vec2(70, 25));
}

TEST_F(RearrangeTest, HiddenChildrenTakeNoRoom) {
  Node* row = Row();
  first->setVisible(false);
  EXPECT_FLOAT_EQ(Arrange(row), 100);
  EXPECT_EQ(second->getPosition(), Vec2(50, 40));
  second->setVisible(false);
  EXPECT_FLOAT_EQ(Arrange(row), 30);
  EXPECT_FLOAT_EQ(QelLayout::RearrangeNodeHor(nullptr, 0, 0, 0, 0, 0, false, Size(), Size(), 2), 0);
}

TEST_F(RearrangeTest, FitsANineSliceOrButtonParentToTheRow) {
  WritePicture("panel.png", 100, 100);
  ResizeableSprite* panel = ResizeableSprite::resizeableSpriteWithFile("panel", 50, 50, 1);
  Node* row = Row(panel);
  Arrange(row, true);
  EXPECT_EQ(panel->getContentSize(), Size(210, 90));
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
  ASSERT_GT(text.width, 0);
  Node* row = Node::create();
  row->addChild(label);
  EXPECT_FLOAT_EQ(QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, Size(), Size(), 2),
                  text.width);
  EXPECT_EQ(row->getContentSize(), text);
  EXPECT_EQ(label->getContentSize(), text);
  EXPECT_EQ(label->getPosition(), Vec2(text.width / 2, text.height / 2));

  // Mode 3 stands the label on its own height, moved by its vertical code.
  label->SetVAlign(1);
  QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, Size(), Size(), 3);
  EXPECT_FLOAT_EQ(label->getPositionY(), text.height * 1.5f);
  label->SetVAlign(2);
  label->SetHAlign(0);
  QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, Size(), Size(), 1);
  EXPECT_EQ(label->getPosition(), Vec2(text.width, text.height * 0.5f));
}
