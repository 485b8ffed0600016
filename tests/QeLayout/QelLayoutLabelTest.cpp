/*
 * Checks text labels built from layout XML: how the attributes are read, how a string id becomes
 * the shown text, and how shrinking fits a width. The text comes from the shared LangManager
 * table, which the fixture saves, fills and restores around each test. SetString overrides the
 * text of a single label by key, while UpdateStrings goes back to the table for all of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutTestFixture.h"
#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "content/LangManager.h"

using engine::Vec2;

namespace {

class LayoutLabelTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    QelFontManager::GetInstance()->Load("fonts/tiny.fnt", "tiny");
    // A full copy, because the tests write into the singleton's table and later tests must find it
    // unchanged.
    strings_ = LangManager::GetInstance()->strings;
    auto& strings = LangManager::GetInstance()->strings;
    strings["012"] = "Level %1 of %2<br>next<br>%1";
    strings["013"] = "Hello";
  }
  void TearDown() override {
    LangManager::GetInstance()->strings = strings_;
    LayoutTest::TearDown();
  }
  static QelLayoutLabel* Label(QelLayout* layout, const char* key) {
    // Gives null both for an unknown key and for an item that is not a label.
    return dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem(key));
  }

 private:
  std::map<std::string, std::string> strings_;
};

// The string attribute is a bare number that is padded to three digits for the lookup, so 12 finds
// "012" and 7 finds "007". TEXT_FREE has no string attribute at all.
const char* kLabels =
    "<layout size=\"768|1024\">"
    "<obj class=\"text\" var=\"TEXT_LEVEL\" font=\"tiny\" align=\"32769\" string=\"12\" "
    "center=\"100|50\" size=\"200|40\">"
    "<obj class=\"group\" var=\"ON_TEXT\" center=\"10|20\"/></obj>"
    "<obj class=\"text\" var=\"TEXT_PLAIN\" font=\"tiny\" align=\"0\" string=\"7\" width=\"300\" "
    "height=\"40\" spacing=\"4\"/>"
    "<obj class=\"text\" var=\"TEXT_FREE\" font=\"tiny\" align=\"2\"/>"
    "<obj class=\"text\" var=\"TEXT_FIT\" font=\"tiny\" align=\"1\" string=\"13\" width=\"25\" shrink=\"1\"/>"
    "<obj class=\"text\" var=\"TEXT_NOFONT\" font=\"absent\" align=\"0\" string=\"13\"/>"
    "<obj class=\"group\" var=\"GROUP\"/>"
    "</layout>";

}  // namespace

TEST_F(LayoutLabelTest, ReadsTheLabelAttributesAndPlacesByCentreAndSize) {
  QelLayout* layout = Build(kLabels);
  QelLayoutLabel* level = Label(layout, "TEXT_LEVEL");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->layoutItem.type, 0);
  // The align value 32769 is 32768 + 1 and carries both alignments: the 1 gives the horizontal
  // one, the 32768 the vertical one.
  EXPECT_EQ(level->GetHAlign(), 1);
  EXPECT_EQ(level->GetVAlign(), 1);
  EXPECT_EQ(level->stringId, "012");
  // x is 100 + 200 / 2 = 200. y is flipped against the layout height and raised by half the label:
  // 1024 - 50 + 40 / 2 = 994.
  EXPECT_EQ(level->getPosition(), Vec2(200, 994));
  // Children of a label are placed against its origin, y down.
  EXPECT_EQ(layout->GetLayoutItem("ON_TEXT")->getPosition(), Vec2(10, -20));

  QelLayoutLabel* plain = Label(layout, "TEXT_PLAIN");
  EXPECT_EQ(plain->stringId, "007");
  EXPECT_EQ(plain->GetWidth(), 300);
  EXPECT_EQ(plain->GetHeight(), 40);
  EXPECT_EQ(plain->GetLineSpacing(), 4);
  EXPECT_EQ(plain->GetHAlign(), 0);
  EXPECT_FALSE(plain->GetShrinkToWidth());

  QelLayoutLabel* free = Label(layout, "TEXT_FREE");
  EXPECT_EQ(free->stringId, "");
  EXPECT_EQ(free->GetString(), "");
  // Building a label without an id must not insert an entry into the table as a side effect of the
  // lookup.
  EXPECT_EQ(LangManager::GetInstance()->strings.count(""), 0u);

  // A missing font leaves a quiet label; the build goes on.
  ASSERT_NE(Label(layout, "TEXT_NOFONT"), nullptr);
  EXPECT_NE(layout->GetLayoutItem("GROUP"), nullptr);
}

TEST_F(LayoutLabelTest, ReplacesTheFirstPlaceholdersAndLineBreakOnce) {
  QelLayout* layout = Build(kLabels);
  const std::string text = Label(layout, "TEXT_LEVEL")->GetString();
  // %1 and %2 each become %s at their first occurrence, and the first <br> becomes a newline. The
  // second %1 and the second <br> stay as plain text.
  EXPECT_EQ(text, "Level %s of %s\nnext<br>%1");
  // The screens fill such a text through the formatter, never through printf.
  EXPECT_EQ(QelHelpers::Format(text, 3, 10), "Level 3 of 10\nnext<br>%1");
}

TEST_F(LayoutLabelTest, SetStringReachesLabelsOnly) {
  QelLayout* layout = Build(kLabels);
  layout->SetString("TEXT_FREE", "Coins");
  EXPECT_EQ(Label(layout, "TEXT_FREE")->GetString(), "Coins");
  layout->SetString("GROUP", "Coins");
  layout->SetString("UNKNOWN", "Coins");
  // A null text clears the label instead of being passed on to the string.
  layout->SetString("TEXT_FREE", nullptr);
  EXPECT_EQ(Label(layout, "TEXT_FREE")->GetString(), "");
}

TEST_F(LayoutLabelTest, UpdateStringsRereadsEveryLabel) {
  QelLayout* layout = Build(kLabels);
  layout->SetString("TEXT_FREE", "1200");
  LangManager::GetInstance()->strings["012"] = "Niveau %1<br>suivant";
  LangManager::GetInstance()->strings["007"] = "Sept";
  layout->UpdateStrings();
  EXPECT_EQ(Label(layout, "TEXT_LEVEL")->GetString(), "Niveau %s\nsuivant");
  EXPECT_EQ(Label(layout, "TEXT_PLAIN")->GetString(), "Sept");
  // The text given by SetString is not remembered: with no id to look up, the label ends up empty.
  EXPECT_EQ(Label(layout, "TEXT_FREE")->GetString(), "");
}

TEST_F(LayoutLabelTest, AShrinkingLabelFitsItsWidthWhateverItIsGiven) {
  QelLayout* layout = Build(kLabels);
  QelLayoutLabel* fit = Label(layout, "TEXT_FIT");
  EXPECT_TRUE(fit->GetShrinkToWidth());
  // "Hello" is 50 wide at full size.
  EXPECT_EQ(fit->GetSize(), engine::Size(25, 10));
  layout->SetString("TEXT_FIT", "Hi");
  // "Hi" is 20 wide and fits into 25, so the earlier shrink is undone and the label returns to
  // full size.
  EXPECT_EQ(fit->GetSize(), engine::Size(20, 20));
}
