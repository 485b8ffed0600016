/*
 * Checks the items that show pictures: plain sprites, nine-slice sprites and progress bars, along
 * with the texture lookup and picture replacement beneath them. The tests write image files of
 * known sizes first and then build a layout that names them, so expected sizes and scales follow
 * from the file dimensions. Progress bars split their work: SetValue stores a target, update moves
 * the shown value and the fill width, and Colorize tints the fill. A missing picture leaves an
 * item that exists but shows nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LayoutTestFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutProgressBar.h"
#include "QeLayout/QelLayoutResizeableSprite.h"
#include "QeLayout/QelLayoutSprite.h"
#include "QeLayout/QelResourcesManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::Size;
using engine::Vec2;

using LayoutPicturesTest = LayoutTest;

TEST_F(LayoutPicturesTest, PictureLookupPrefersPngThenJpeg) {
  WritePicture("only_jpeg.jpg", 8, 4);
  WritePicture("both.png", 6, 6);
  // The two files differ in size so that the width tells which one was picked.
  WritePicture("both.jpg", 2, 2);
  auto* pictures = QelResourcesManager::GetInstance();
  engine::Texture2D* jpeg = pictures->GetTextureForName("only_jpeg");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->getPixelsWide(), 8);
  engine::Texture2D* png = pictures->GetTextureForName("both");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->getPixelsWide(), 6);
  // A second lookup returns the same texture object, not a newly loaded one.
  EXPECT_EQ(pictures->GetTextureForName("both"), png);
  EXPECT_EQ(pictures->GetTextureForName("nowhere"), nullptr);
}

TEST_F(LayoutPicturesTest, PlainPictureTakesThePictureSizeNineSliceTheLayoutSize) {
  WritePicture("pic.png", 64, 32);
  QelLayout* layout = Build(
      "<layout size=\"768|1024\">"
      "<obj class=\"image\" var=\"PIC\" image0=\"pic\" size=\"30|30\" flip=\"1|0\">"
      "<obj class=\"group\" var=\"ON_PIC\" center=\"10|20\"/></obj>"
      "<obj class=\"slider\" var=\"NINE\" image0=\"pic\" resize=\"1\" size=\"200|90\" "
      "flip=\"0|1\" color=\"10|20|30|40\"/>"
      "<obj class=\"image\" var=\"MISSING\" image0=\"absent\"/></layout>");
  auto* pic = dynamic_cast<QelLayoutSprite*>(layout->GetLayoutItem("PIC"));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->layoutItem.type, QelLayoutItem::kPicture);
  EXPECT_EQ(pic->getContentSize(), Size(64, 32));
  // The size attribute is kept in layoutItem but does not affect the content size, which comes
  // from the 64 x 32 file.
  EXPECT_EQ(pic->layoutItem.size, Vec2(30, 30));
  EXPECT_TRUE(pic->isFlippedX());
  // The child is placed from the middle of the real picture, not of the 30 x 30 layout size: 64 /
  // 2 + 10 = 42 and 32 / 2 - 20 = -4.
  EXPECT_EQ(layout->GetLayoutItem("ON_PIC")->getPosition(), Vec2(42, -4));

  auto* nine = dynamic_cast<QelLayoutResizeableSprite*>(layout->GetLayoutItem("NINE"));
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->layoutItem.type, QelLayoutItem::kResizeablePicture);
  EXPECT_TRUE(nine->IsResizeable());
  EXPECT_EQ(nine->getContentSize(), Size(200, 90));
  // A nine-slice flips as a whole through the scale of its batch node, since flipping the pieces
  // one by one would leave them in the wrong places.
  EXPECT_EQ(nine->GetPieceBatch()->getScaleY(), -1);
  EXPECT_EQ(nine->GetPieceBatch()->getChildren().front()->getColor(), engine::Color3B(10, 20, 30));
  // The fourth number of color is the opacity; the first three are the tint.
  EXPECT_EQ(nine->GetPieceBatch()->getChildren().front()->getOpacity(), 40);

  auto* missing = dynamic_cast<QelLayoutSprite*>(layout->GetLayoutItem("MISSING"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getTexture(), nullptr);
}

namespace {

// Supplies a bar whose background and fill are both 200 wide, so a value maps to a fill width of
// value * 200.
class ProgressBarTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    WritePicture("back.png", 200, 20);
    WritePicture("fill.png", 200, 20);
    WritePicture("marker.png", 10, 30);
  }
  QelLayoutProgressBar* Bar(const std::string& attributes) {
    QelLayout* layout =
        Build("<layout size=\"768|1024\"><obj class=\"bar\" var=\"BAR\" " + attributes + "/></layout>");
    return dynamic_cast<QelLayoutProgressBar*>(layout->GetLayoutItem("BAR"));
  }
};

}  // namespace

TEST_F(ProgressBarTest, EasesTowardsTheTargetInSixtiethsOfASecond) {
  QelLayoutProgressBar* bar = Bar("image0=\"back\" image1=\"fill\" anim=\"marker\"");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->layoutItem.type, QelLayoutItem::kBar);
  EXPECT_EQ(bar->getContentSize(), Size(200, 20));
  EXPECT_EQ(bar->GetFillSprite()->getContentSize().width, 0);

  // The last argument is the number of sixtieths of a second the move takes: 0.5 over 5 gives 0.1
  // per frame.
  bar->SetValue(0.5f, false, 5);
  for (int frame = 1; frame <= 5; ++frame) {
    bar->update(1.0f / 60);
    EXPECT_NEAR(bar->GetCurrentValue(), 0.1f * frame, 1e-5f) << frame;
    // The marker has to ride on the right edge of the fill during the whole move, not just at its
    // end.
    EXPECT_FLOAT_EQ(bar->GetMarkerSprite()->getPositionX(),
                    bar->GetFillSprite()->getContentSize().width);
  }
  EXPECT_FLOAT_EQ(bar->GetCurrentValue(), 0.5f);
  EXPECT_NEAR(bar->GetFillSprite()->getContentSize().width, 100, 1e-3f);
  EXPECT_FLOAT_EQ(bar->GetMarkerSprite()->getPositionY(), 15);

  // 30 frames a second: twice the step, the target on the third frame.
  bar->SetValue(0, true, 5);
  // With the second argument true the value jumps, so a single update shows 0 with no easing from
  // 0.5.
  bar->update(1.0f / 60);
  EXPECT_EQ(bar->GetCurrentValue(), 0);
  EXPECT_EQ(bar->GetFillSprite()->getContentSize().width, 0);
  bar->SetValue(0.5f, false, 5);
  bar->update(1.0f / 30);
  // One thirtieth of a second counts as two steps of 0.1.
  EXPECT_NEAR(bar->GetCurrentValue(), 0.2f, 1e-5f);
  bar->update(1.0f / 30);
  bar->update(1.0f / 30);
  // Three such frames would add up to 0.6, so the move must stop at the target instead of passing
  // it.
  EXPECT_FLOAT_EQ(bar->GetCurrentValue(), 0.5f);

  bar->SetValue(1, true, 5);
  bar->update(0.1f);
  EXPECT_FLOAT_EQ(bar->GetCurrentValue(), 1);
  EXPECT_FLOAT_EQ(bar->GetFillSprite()->getContentSize().width, 200);
}

TEST_F(ProgressBarTest, ColorizeByValueClampedToTheUnitRange) {
  QelLayoutProgressBar* bar = Bar("image0=\"back\" image1=\"fill\"");
  struct Case {
    float value;
    engine::Color3B colour;
  };
  // From 0.4 up, green stays 255 and red falls from 255 to 100: at 0.7 it is 255 - 155 * 0.3 / 0.6
  // = 177.5, cut to 177. Below 0.4, red stays 255 and green is 255 * value / 0.4, so 0.2 gives
  // 127. The values 3 and -2 are clamped to 1 and 0.
  const Case cases[] = {{1, {100, 255, 0}},  {0.7f, {177, 255, 0}}, {0.5f, {229, 255, 0}},
                        {0.4f, {255, 255, 0}}, {0.2f, {255, 127, 0}}, {0, {255, 0, 0}},
                        {3, {100, 255, 0}},   {-2, {255, 0, 0}}};
  for (const Case& c : cases) {
    bar->SetValue(c.value, true, 5);
    // No update runs in between: the colour is available as soon as the value is set.
    bar->Colorize();
    EXPECT_EQ(bar->GetFillSprite()->getColor(), c.colour) << c.value;
  }
}

TEST_F(ProgressBarTest, ValueThatIsNoNumberReadsAsEmpty) {
  QelLayoutProgressBar* bar = Bar("image0=\"back\" image1=\"fill\"");
  bar->SetValue(0.5f, true, 5);
  bar->update(1.0f / 60);
  bar->SetValue(std::nanf(""), false, 5);
  // Ten frames are twice the five the move needs, so the value has settled by the end.
  for (int frame = 0; frame < 10; ++frame) bar->update(1.0f / 60);
  EXPECT_EQ(bar->GetCurrentValue(), 0);
  bar->Colorize();
  EXPECT_EQ(bar->GetFillSprite()->getColor(), engine::Color3B(255, 0, 0));
  bar->SetValue(0.5f, true, 5);
  bar->update(1.0f / 60);
  // A valid value works again afterwards, which shows that no NaN stayed behind in the shown
  // value. Once there, it would spread through every later sum.
  EXPECT_EQ(bar->GetCurrentValue(), 0.5f);
}

TEST_F(ProgressBarTest, BarWithoutItsPicturesShowsNothingAndIgnoresValues) {
  // The bar needs both pictures: either one absent, or a fill that is not named, leaves it without
  // children. The last entry repeats this for the nine-slice variant.
  for (const char* attributes : {"image0=\"back\" image1=\"absent\"", "image0=\"absent\" image1=\"fill\"",
                                 "image0=\"back\"", "resize=\"1\" image0=\"absent\" image1=\"fill\""}) {
    QelLayoutProgressBar* bar = Bar(attributes);
    ASSERT_NE(bar, nullptr) << attributes;
    EXPECT_TRUE(bar->getChildren().empty()) << attributes;
    bar->SetValue(0.5f, true, 5);
    bar->update(1.0f / 60);
    bar->Colorize();
    bar->setOpacity(10);
    // The value stays 0 even though SetValue asked for an immediate 0.5. Colorize and setOpacity
    // above must also cope with the absent sprites.
    EXPECT_EQ(bar->GetCurrentValue(), 0);
  }
}

TEST_F(ProgressBarTest, NineSliceFillShowsTheValueByItsWidth) {
  QelLayoutProgressBar* bar =
      Bar("image0=\"back\" image1=\"fill\" resizetype=\"scale\" size=\"300|20\"");
  ResizeableSprite* fill = bar->GetFillSprite();
  ASSERT_TRUE(fill->IsResizeable());
  // The fill cannot shrink to zero width because of its borders, so an empty bar hides it instead.
  EXPECT_FALSE(fill->isVisible());
  bar->SetValue(0.5f, true, 5);
  bar->update(1.0f / 60);
  EXPECT_TRUE(fill->isVisible());
  // The full width is the layout size of 300 rather than the picture's 200, so half is 150.
  EXPECT_FLOAT_EQ(fill->getContentSize().width, 150);
  // Never narrower than the two borders of the picture (20 each by default).
  bar->SetValue(0.01f, true, 5);
  bar->update(1.0f / 60);
  // 0.01 * 300 would be 3, which is raised to the border minimum of 20 + 20.
  EXPECT_FLOAT_EQ(fill->getContentSize().width, 40);
}

TEST_F(ProgressBarTest, SetBarValueEasesAndTintsOnRequest) {
  QelLayout* layout = Build(
      "<layout size=\"768|1024\"><obj class=\"bar\" var=\"BAR\" image0=\"back\" image1=\"fill\"/>"
      "<obj class=\"group\" var=\"GROUP\"/></layout>");
  auto* bar = dynamic_cast<QelLayoutProgressBar*>(layout->GetLayoutItem("BAR"));
  ASSERT_NE(bar, nullptr);
  layout->SetBarValue("BAR", 0.5f, false);
  EXPECT_FLOAT_EQ(bar->GetTargetValue(), 0.5f);
  // Without the tint flag the fill keeps its untinted white.
  EXPECT_EQ(bar->GetFillSprite()->getColor(), engine::Color3B(255, 255, 255));
  bar->update(1.0f / 60);
  // Five frames to the target.
  EXPECT_NEAR(bar->GetCurrentValue(), 0.1f, 1e-5f);
  layout->SetBarValue("BAR", 0.2f, true);
  // The colour follows the target of 0.2, not the shown value, which is still near 0.1 at this
  // point.
  EXPECT_EQ(bar->GetFillSprite()->getColor(), engine::Color3B(255, 127, 0));
  layout->SetBarValue("GROUP", 1, true);
  layout->SetBarValue("UNKNOWN", 1, true);
  // A group and an unknown key are ignored, and neither call disturbs the bar.
  EXPECT_FLOAT_EQ(bar->GetTargetValue(), 0.2f);
}

TEST_F(LayoutPicturesTest, ReplaceSpriteShowsTheNewPictureScaledToTheTarget) {
  WritePicture("old.png", 100, 100);
  WritePicture("small.png", 50, 40);
  WritePicture("large.png", 200, 100);
  struct Case {
    const char* file;
    float w, h;
    bool fit;
    // Scale of the item before the call. It matters when no target size is given, and when the
    // picture is left unscaled.
    float oldScale;
    Size shown;
    float scale;
  };
  // The scale is the smaller of target / picture over both axes, so the picture keeps its
  // proportions: 50 x 40 into 100 x 100 gives min(2, 2.5) = 2. A width or height of zero or less
  // switches to the item's shown size, 150 x 150 here, giving min(150 / 200, 150 / 100) = 0.75 for
  // the large picture. A smaller picture without fit keeps the old scale, as the last row shows
  // with 1.5.
  const Case cases[] = {
      // Smaller than the target on both axes: scaled up only with fit.
      {"small.png", 100, 100, false, 1, Size(50, 40), 1},
      {"small.png", 100, 100, true, 1, Size(50, 40), 2},
      // As large as the target on one axis: scaled down to fit either way.
      {"large.png", 100, 100, false, 1, Size(200, 100), 0.5f},
      {"large.png", 100, 100, true, 1, Size(200, 100), 0.5f},
      // No target size: the item's shown size, 100 x 100 at scale 1.5 is 150 x 150.
      {"large.png", 0, 100, false, 1.5f, Size(200, 100), 0.75f},
      {"small.png", 100, -1, true, 1.5f, Size(50, 40), 3},
      {"small.png", -1, -1, false, 1.5f, Size(50, 40), 1.5f},
  };
  for (const Case& c : cases) {
    // Built anew for each case, because ReplaceSprite changes the size and scale that the next
    // case would start from.
    QelLayout* layout = Build(
        "<layout size=\"768|1024\"><obj class=\"image\" var=\"PIC\" image0=\"old\"/></layout>");
    auto* pic = dynamic_cast<QelLayoutSprite*>(layout->GetLayoutItem("PIC"));
    ASSERT_NE(pic, nullptr);
    pic->setScale(c.oldScale);
    layout->ReplaceSprite("PIC", c.file, c.w, c.h, c.fit);
    EXPECT_EQ(pic->getContentSize(), c.shown) << c.file << " " << c.fit;
    // The texture rectangle has to change with the texture; otherwise the old 100 x 100 region
    // would be cut out of the new picture.
    EXPECT_EQ(pic->getTextureRect().size, c.shown) << c.file;
    EXPECT_EQ(pic->getTexture()->getPixelsWide(), c.shown.width) << c.file;
    EXPECT_FLOAT_EQ(pic->getScaleX(), c.scale) << c.file << " " << c.fit;
    EXPECT_FLOAT_EQ(pic->getScaleY(), pic->getScaleX()) << c.file;
  }
}

TEST_F(LayoutPicturesTest, ReplaceSpriteLeavesOtherItemsAndMissingPicturesAlone) {
  WritePicture("old.png", 100, 100);
  WritePicture("large.png", 200, 100);
  QelLayout* layout = Build(
      "<layout size=\"768|1024\"><obj class=\"image\" var=\"PIC\" image0=\"old\"/>"
      "<obj class=\"group\" var=\"GROUP\"/></layout>");
  auto* pic = dynamic_cast<QelLayoutSprite*>(layout->GetLayoutItem("PIC"));
  engine::Texture2D* old = pic->getTexture();
  layout->ReplaceSprite("PIC", "absent.png", 10, 10, true);
  layout->ReplaceSprite("PIC", nullptr, 10, 10, true);
  // A failed load must leave texture, size and scale as they were, so a wrong name does not blank
  // the item.
  EXPECT_EQ(pic->getTexture(), old);
  EXPECT_EQ(pic->getContentSize(), Size(100, 100));
  EXPECT_FLOAT_EQ(pic->getScaleX(), 1);
  engine::Node* group = layout->GetLayoutItem("GROUP");
  layout->ReplaceSprite("GROUP", "large.png", 10, 10, true);
  // 30 x 30 is the size a group gets when the layout gives none.
  EXPECT_EQ(group->getContentSize(), Size(30, 30));
  EXPECT_FLOAT_EQ(group->getScaleX(), 1);
  layout->ReplaceSprite("UNKNOWN", "large.png", 10, 10, true);
}
