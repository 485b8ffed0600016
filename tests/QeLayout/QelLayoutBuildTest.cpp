/*
 * Builds layouts from small XML texts and checks the node tree that comes out. Group and Document
 * compose the text, Build, or Load with Make and Render, turns it into a QelLayout, and
 * GetLayoutItem finds nodes by their var key. Files count y downwards from the top and nodes
 * upwards from the bottom, so in a layout 1024 high a top-level y of 100 becomes 924. Nested items
 * are measured from the centre of their parent instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutTestFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutGroup.h"
#include "support/LogCapture.h"

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// A missing node ends only this helper, because ASSERT_NE returns from the function it stands in;
// the calling test goes on.
void ExpectAt(const Node* node, float x, float y) {
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->getPositionX(), x, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), y, 1e-3f);
}

std::string Group(const std::string& attributes, const std::string& inside = "") {
  return "<obj class=\"group\" " + attributes + ">" + inside + "</obj>";
}

std::string Document(const std::string& inside) {
  return "<layout size=\"768|1024\">" + inside + "</layout>";
}

}  // namespace

using LayoutBuildTest = LayoutTest;

TEST_F(LayoutBuildTest, PlacesGroupsAgainstTheLayoutAndTheirParent) {
  QelLayout* layout = Build(Document(Group(
      "center=\"384|100\" var=\"G\"",
      Group("center=\"0|0\" size=\"200|100\" var=\"BOX\"",
            Group("center=\"10|20\" var=\"CHILD\"")))));
  EXPECT_EQ(layout->getContentSize(), Size(768, 1024));

  Node* group = layout->GetLayoutItem("G");
  ExpectAt(group, 384, 924);
  EXPECT_EQ(group->getContentSize(), Size(30, 30));
  EXPECT_EQ(group->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(group->getParent(), layout);
  EXPECT_EQ(group->getLocalZOrder(), -1);
  EXPECT_EQ(static_cast<QelLayoutGroup*>(group)->layoutItem.type, QelLayoutItem::kGroup);

  // A child's file position is measured from its parent's centre, y down.
  Node* box = layout->GetLayoutItem("BOX");
  EXPECT_EQ(box->getParent(), group);
  EXPECT_EQ(box->getLocalZOrder(), 0);
  // Without a size a group is 30 x 30, so "0|0" puts BOX at its centre, (15, 15). CHILD lies in
  // the 200 x 100 BOX at 100 + 10 and 50 - 20.
  ExpectAt(box, 15, 15);
  Node* child = layout->GetLayoutItem("CHILD");
  EXPECT_EQ(child->getParent(), box);
  ExpectAt(child, 110, 30);
  // Items are listed in document order, a parent before its children.
  EXPECT_EQ(layout->GetItems(), (std::vector<Node*>{group, box, child}));
}

TEST_F(LayoutBuildTest, ReadsTheCommonAttributes) {
  QelLayout* layout = Build(Document(
      Group("var=\"A\" color=\"255|128|0\" angle=\"30\" scale=\"2|0.5\" visible=\"1\"") +
      Group("var=\"B\" color=\"300|0|0|128\" visible=\"0\"") + Group("var=\"C\" visible=\"2\"") +
      Group("var=\"D\" visible=\"01\" center=\"1|2|3\" size=\"7\"") +
      Group("var=\"E\" color=\"1|2\" scale=\"x|y\"")));
  auto record = [&](const char* key) {
    return static_cast<QelLayoutGroup*>(layout->GetLayoutItem(key))->layoutItem;
  };
  Node* a = layout->GetLayoutItem("A");
  EXPECT_EQ(a->getColor(), Color3B(255, 128, 0));
  EXPECT_EQ(a->getOpacity(), 255);
  // The file's angle has the opposite sign of the node's rotation.
  EXPECT_FLOAT_EQ(a->getRotation(), -30);
  EXPECT_FLOAT_EQ(a->getScaleX(), 2);
  EXPECT_FLOAT_EQ(a->getScaleY(), 0.5f);
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(record("A").var, "A");

  Node* b = layout->GetLayoutItem("B");
  // A colour part keeps its low 8 bits, 300 - 256 = 44, and a fourth part sets the opacity.
  EXPECT_EQ(b->getColor(), Color3B(44, 0, 0));
  EXPECT_EQ(b->getOpacity(), 128);
  EXPECT_FALSE(b->isVisible());
  // The value is compared as a number: "2" hides the item like "0", while "01" below shows it like
  // "1".
  EXPECT_FALSE(layout->GetLayoutItem("C")->isVisible());

  // Surplus parts are dropped, missing ones read as 0.
  Node* d = layout->GetLayoutItem("D");
  EXPECT_TRUE(d->isVisible());
  ExpectAt(d, 1, 1022);
  EXPECT_EQ(d->getContentSize(), Size(7, 0));
  Node* e = layout->GetLayoutItem("E");
  EXPECT_EQ(e->getColor(), Color3B(1, 2, 0));
  EXPECT_EQ(e->getScaleX(), 0);
  EXPECT_EQ(record("E").size, Vec2(30, 30));
}

TEST_F(LayoutBuildTest, LaterItemWinsADuplicateKeyAndUnknownKeysStayUnknown) {
  QelLayout* layout =
      Build(Document(Group("var=\"SAME\" center=\"1|1\"") + Group("var=\"SAME\" center=\"2|2\"") +
                     Group("center=\"3|3\"")));
  ExpectAt(layout->GetLayoutItem("SAME"), 2, 1022);
  // The earlier SAME is still built and listed; it is only the key that leads to the later one.
  EXPECT_EQ(layout->GetItems().size(), 3u);
  EXPECT_EQ(layout->GetLayoutItem("MISSING"), nullptr);
  // Asking twice shows that the first lookup leaves nothing behind that changes the second.
  EXPECT_EQ(layout->GetLayoutItem("MISSING"), nullptr);
  EXPECT_EQ(layout->GetLayoutItem(""), nullptr);
}

// An element that is no item leaves no node, and its children attach to the nearest built
// ancestor: the layout, or OUTER for DEEP.
TEST_F(LayoutBuildTest, ElementsThatAreNoItemsPassTheirChildrenOn) {
  QelLayout* layout = Build(Document(
      "<other>" + Group("var=\"IN_OTHER\"") + "</other>" +
      "<obj class=\"unknown\" center=\"0|0\">" + Group("var=\"IN_UNKNOWN\"") + "</obj>" +
      "<obj>" + Group("var=\"IN_CLASSLESS\"") + "</obj>" +
      Group("var=\"OUTER\"", "<obj class=\"nothing\">" + Group("var=\"DEEP\"") + "</obj>")));
  for (const char* key : {"IN_OTHER", "IN_UNKNOWN", "IN_CLASSLESS", "OUTER"}) {
    ASSERT_NE(layout->GetLayoutItem(key), nullptr) << key;
    EXPECT_EQ(layout->GetLayoutItem(key)->getParent(), layout) << key;
  }
  EXPECT_EQ(layout->GetLayoutItem("DEEP")->getParent(), layout->GetLayoutItem("OUTER"));
}

TEST_F(LayoutBuildTest, ExcludedNamesAreSkippedWithTheirSubtrees) {
  QelLayout* layout = Build(
      Document(Group("name=\"MenuItem\" var=\"TOP_ITEM\"", Group("var=\"INSIDE\"")) +
               Group("var=\"HOLDER\"", Group("name=\"MenuItem\" var=\"NESTED_ITEM\"")) +
               Group("var=\"NAMELESS\"") + Group("name=\"Other\" var=\"OTHER\"")),
      {"MenuItem", ""});
  EXPECT_EQ(layout->GetLayoutItem("TOP_ITEM"), nullptr);
  EXPECT_EQ(layout->GetLayoutItem("INSIDE"), nullptr);
  EXPECT_EQ(layout->GetLayoutItem("NESTED_ITEM"), nullptr);
  EXPECT_NE(layout->GetLayoutItem("HOLDER"), nullptr);
  // The empty string in the excluded list does not match an object without a name.
  EXPECT_NE(layout->GetLayoutItem("NAMELESS"), nullptr);
  EXPECT_NE(layout->GetLayoutItem("OTHER"), nullptr);
  EXPECT_EQ(layout->GetItems().size(), 3u);
}

TEST_F(LayoutBuildTest, RendersOneObjectByItsPath) {
  const std::string document = Document(
      Group("name=\"A\" var=\"A\"",
            Group("name=\"B\" var=\"B\" size=\"300|200\" center=\"50|20\"",
                  Group("var=\"B_CHILD\"")) +
                Group("name=\"D\" var=\"D\"")) +
      Group("name=\"C\" var=\"C\""));
  const std::string layoutName = Load(document);

  QelLayout* layout = Make(layoutName);
  // The chosen object is built as if it were top-level, and A itself is not created. With false
  // the layout takes over B's size, so y is 200 - 20 = 180; with true it keeps the document's 1024
  // and y is 1004.
  layout->Render("A/B", false);
  EXPECT_EQ(layout->getContentSize(), Size(300, 200));
  EXPECT_EQ(layout->GetItems().size(), 2u);
  Node* b = layout->GetLayoutItem("B");
  EXPECT_EQ(b->getParent(), layout);
  ExpectAt(b, 50, 180);
  EXPECT_NE(layout->GetLayoutItem("B_CHILD"), nullptr);

  QelLayout* kept = Make(layoutName);
  kept->Render("A/B", true);
  EXPECT_EQ(kept->getContentSize(), Size(768, 1024));
  ExpectAt(kept->GetLayoutItem("B"), 50, 1004);

  QelLayout* missing = Make(layoutName);
  missing->Render("A/X", false);
  EXPECT_TRUE(missing->GetItems().empty());
  EXPECT_EQ(missing->getContentSize(), Size(768, 1024));

  QelLayout* empty = Make(layoutName);
  // An empty path selects nothing, unlike Render() without arguments, which builds the whole
  // document.
  empty->Render("", false);
  EXPECT_TRUE(empty->GetItems().empty());
  EXPECT_EQ(empty->getContentSize(), Size(768, 1024));
}

TEST_F(LayoutBuildTest, PathStepStopsAtTheFirstNamelessChild) {
  const std::string layoutName =
      Load(Document(Group("var=\"FIRST\"") + Group("name=\"WANTED\" var=\"WANTED\"")));
  QelLayout* layout = Make(layoutName);
  layout->Render("WANTED", true);
  EXPECT_NE(layout->GetLayoutItem("FIRST"), nullptr);
  EXPECT_EQ(layout->GetLayoutItem("WANTED"), nullptr);

  // An empty step between two separators counts as a step.
  QelLayout* doubled = Make(Load(Document(Group("name=\"A\"", Group("name=\"B\" var=\"B\"")))));
  // The path has three steps, A, an empty one and B, so the B directly under A is not reached.
  doubled->Render("A//B", true);
  EXPECT_TRUE(doubled->GetItems().empty());
}

TEST_F(LayoutBuildTest, MissingDocumentOrRootBuildsNothing) {
  // The capture has to exist before the calls whose messages it collects.
  LogCapture log;
  QelLayout* unknown = Make("never_loaded_layout");
  unknown->Render();
  unknown->Render("A", false);
  EXPECT_TRUE(unknown->GetItems().empty());
  EXPECT_EQ(unknown->getContentSize(), Size(0, 0));

  QelLayout* rootless = Make(Load(""));
  rootless->Render();
  EXPECT_TRUE(rootless->GetItems().empty());
  EXPECT_TRUE(log.contains("Invalid node"));
}

TEST_F(LayoutBuildTest, NestingDeeperThanSixteenLevelsBuildsEveryLevel) {
  std::string nested;
  const int depth = 40;
  // The text grows from the inside out, so the loop counts down and L40 ends up innermost.
  for (int level = depth; level >= 1; --level) {
    nested = Group("var=\"L" + std::to_string(level) + "\"", nested);
  }
  QelLayout* layout = Build(Document(nested));
  ASSERT_EQ(layout->GetItems().size(), static_cast<size_t>(depth));
  Node* deepest = layout->GetLayoutItem("L" + std::to_string(depth));
  EXPECT_EQ(deepest->getParent(), layout->GetLayoutItem("L" + std::to_string(depth - 1)));
}

TEST_F(LayoutBuildTest, RootObjectIsBuiltLikeAnyOther) {
  // The root is an item itself here, and its size is also the layout's: y is 50 - 10 = 40.
  QelLayout* layout = Build("<obj class=\"group\" size=\"100|50\" var=\"ROOT\" center=\"10|10\"/>");
  Node* root = layout->GetLayoutItem("ROOT");
  ASSERT_NE(root, nullptr);
  ExpectAt(root, 10, 40);
}

TEST_F(LayoutBuildTest, ParsePointsReadsTwoPointsFromFourNumbers) {
  struct Case {
    const char* text;
    Vec2 first;
    Vec2 second;
  };
  const Case cases[] = {
      {"1|2|3|4", Vec2(1, 2), Vec2(3, 4)},
      {"1|2|3", Vec2(1, 2), Vec2(3, 0)},
      {"1.5|x|-2|4|9", Vec2(1.5f, 0), Vec2(-2, 4)},
      {"", Vec2(0, 0), Vec2(0, 0)},
  };
  for (const Case& c : cases) {
    // Starting from 7 shows that missing parts are written as 0 and not left alone.
    Vec2 first(7, 7);
    Vec2 second(7, 7);
    QelLayout::ParsePoints(c.text, &first, &second);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
  Vec2 only;
  QelLayout::ParsePoints("5|6|7|8", &only, nullptr);
  EXPECT_EQ(only, Vec2(5, 6));
}

TEST_F(LayoutBuildTest, ResetKeepsTheBuiltLayout) {
  QelLayout* layout = Build(Document(Group("var=\"A\" center=\"1|1\"")));
  // Reset returns the layout itself and leaves both items and keys in place, so it does not serve
  // to clear a layout before another Render.
  EXPECT_EQ(layout->Reset(), layout);
  EXPECT_EQ(layout->GetItems().size(), 1u);
  ExpectAt(layout->GetLayoutItem("A"), 1, 1023);
}
