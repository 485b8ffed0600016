/*
 * Builds layouts with buttons, drives them through the layout's touch calls, and checks which
 * handlers ran and which pictures show. The layout goes through its buttons in document order. A
 * push button is selected as the touch begins and fires as it ends, if the touch has not left it;
 * a check button toggles and fires at the beginning. Handlers are bound by key through
 * SetButtonCallback and receive the button as sender. What fired is read from a recorder or
 * counter on the test's stack.
 */
#include "QeLayout/QelLayoutButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/ResizeableSprite.h"
#include "engine/base/AutoreleasePool.h"
#include "support/LogCapture.h"

using engine::Size;
using engine::Vec2;

namespace {

// Records which buttons called it.
class ClickRecorder : public engine::Ref {
 public:
  // The senders are kept as bare pointers to compare with, so the recorder holds no reference to a
  // button.
  void FirstButtonClicked(engine::Ref* sender) { first.push_back(sender); }
  void SecondButtonClicked(engine::Ref* sender) { second.push_back(sender); }
  std::vector<engine::Ref*> first;
  std::vector<engine::Ref*> second;
};

// Two 100 x 60 buttons overlapping by 50 points, a third apart, and a group.
const char* kButtons =
    "<layout size=\"768|1024\">"
    "<obj class=\"button\" var=\"ONE\" center=\"100|100\" image0=\"btn\" image2=\"btn_pressed\"/>"
    "<obj class=\"button\" var=\"TWO\" center=\"150|100\" image0=\"btn\"/>"
    "<obj class=\"button\" var=\"FAR\" center=\"500|500\" image0=\"btn\" image3=\"btn_off\"/>"
    "<obj class=\"group\" var=\"GROUP\"/>"
    "</layout>";

class LayoutButtonTest : public LayoutTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the pictures have to exist before a test builds its
    // layout, since an image gives a button without a size its 100 x 60.
    LayoutTest::SetUp();
    WritePicture("btn.png", 100, 60);
    WritePicture("btn_pressed.png", 100, 60);
    WritePicture("btn_off.png", 100, 60);
  }
  // The cast is not checked, so the key must name a button; an unknown key gives null.
  QelLayoutButton* Button(QelLayout* layout, const char* key) {
    return static_cast<QelLayoutButton*>(layout->GetLayoutItem(key));
  }
  // World point of a layout point (the layout sits at the origin).
  static Vec2 At(float x, float y) { return Vec2(x, 1024 - y); }
};

}  // namespace

TEST_F(LayoutButtonTest, BuildsStatePicturesAndHitsOnlyStrictlyInside) {
  QelLayout* layout = Build(kButtons);
  QelLayoutButton* one = Button(layout, "ONE");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->layoutItem.type, QelLayoutItem::kButton);
  EXPECT_EQ(one->getContentSize(), Size(100, 60));
  EXPECT_TRUE(one->GetNormalSprite()->isVisible());
  EXPECT_FALSE(one->GetSelectedSprite()->isVisible());
  EXPECT_EQ(one->GetDisabledSprite(), nullptr);
  EXPECT_EQ(one->GetNormalSprite()->getPosition(), Vec2(50, 30));

  // Left edge of ONE is x = 50 in the layout, bottom edge y = 130 (file y down).
  EXPECT_FALSE(one->CheckTouch(At(50, 100)));
  EXPECT_FALSE(one->CheckTouch(At(100, 130)));
  // One point inside both edges is a hit; on the edges themselves it is not.
  EXPECT_TRUE(one->CheckTouch(At(51, 129)));
  // Hiding a button does not stop it from taking touches; disabling it does.
  one->setVisible(false);
  EXPECT_TRUE(one->CheckTouch(At(100, 100)));
  one->SetIsEnabled(false);
  EXPECT_FALSE(one->CheckTouch(At(100, 100)));
  // Without a disabled picture the look stays.
  EXPECT_TRUE(one->GetNormalSprite()->isVisible());

  QelLayoutButton* far = Button(layout, "FAR");
  far->SetIsEnabled(false);
  EXPECT_TRUE(far->GetDisabledSprite()->isVisible());
  EXPECT_FALSE(far->GetNormalSprite()->isVisible());
  far->SetIsEnabled(true);
  EXPECT_FALSE(far->GetDisabledSprite()->isVisible());
  EXPECT_TRUE(far->GetNormalSprite()->isVisible());
}

TEST_F(LayoutButtonTest, SelectShowsThePressedPictureWhenThereIsOne) {
  QelLayout* layout = Build(kButtons);
  QelLayoutButton* one = Button(layout, "ONE");
  one->Select();
  EXPECT_TRUE(one->GetIsSelected());
  EXPECT_FALSE(one->GetNormalSprite()->isVisible());
  EXPECT_TRUE(one->GetSelectedSprite()->isVisible());
  one->Unselect();
  EXPECT_TRUE(one->GetNormalSprite()->isVisible());
  EXPECT_FALSE(one->GetSelectedSprite()->isVisible());

  // TWO has no pressed picture, so selecting it changes its state but must not hide the one
  // picture it has.
  QelLayoutButton* two = Button(layout, "TWO");
  two->Select();
  EXPECT_TRUE(two->GetIsSelected());
  EXPECT_TRUE(two->GetNormalSprite()->isVisible());
}

TEST_F(LayoutButtonTest, ActivateCallsAnEnabledButtonsHandlerOnce) {
  QelLayout* layout = Build(kButtons);
  ClickRecorder recorder;
  QelLayoutButton* bound = layout->SetButtonCallback("ONE", &recorder, &ClickRecorder::FirstButtonClicked);
  QelLayoutButton* one = Button(layout, "ONE");
  EXPECT_EQ(bound, one);
  one->Select();
  // Activate ends the selection as well as calling the handler.
  one->Activate();
  EXPECT_FALSE(one->GetIsSelected());
  EXPECT_EQ(recorder.first, (std::vector<engine::Ref*>{one}));

  // A second binding replaces the first.
  layout->SetButtonCallback("ONE", &recorder, &ClickRecorder::SecondButtonClicked);
  one->Activate();
  EXPECT_EQ(recorder.first.size(), 1u);
  EXPECT_EQ(recorder.second.size(), 1u);

  one->SetIsEnabled(false);
  one->Activate();
  EXPECT_EQ(recorder.second.size(), 1u);
  Button(layout, "TWO")->Activate();  // no handler: nothing happens

  // Binding gives null both for an item that is no button and for an unknown key, so the result
  // tells a caller whether the key was usable.
  EXPECT_EQ(layout->SetButtonCallback("GROUP", &recorder, &ClickRecorder::FirstButtonClicked), nullptr);
  EXPECT_EQ(layout->SetButtonCallback("NONE", &recorder, &ClickRecorder::FirstButtonClicked), nullptr);
}

TEST_F(LayoutButtonTest, OverlappingButtonsFireOnlyTheEarlierOne) {
  QelLayout* layout = Build(kButtons);
  ClickRecorder recorder;
  layout->SetButtonCallback("ONE", &recorder, &ClickRecorder::FirstButtonClicked);
  layout->SetButtonCallback("TWO", &recorder, &ClickRecorder::SecondButtonClicked);
  // ONE covers x 50 to 150 and TWO 100 to 200, so 125 lies in both and both are selected. The end
  // of the touch stops at the first button that fires, and so TWO stays selected until a later
  // touch clears it.
  EXPECT_TRUE(layout->OnTouchBegan(At(125, 100)));
  EXPECT_TRUE(Button(layout, "ONE")->GetIsSelected());
  EXPECT_TRUE(Button(layout, "TWO")->GetIsSelected());
  EXPECT_FALSE(layout->OnTouchEnded(At(125, 100)));
  EXPECT_EQ(recorder.first.size(), 1u);
  EXPECT_TRUE(recorder.second.empty());
  EXPECT_TRUE(Button(layout, "TWO")->GetIsSelected());

  // A touch that misses every button unselects them all.
  EXPECT_FALSE(layout->OnTouchBegan(At(700, 900)));
  EXPECT_FALSE(Button(layout, "TWO")->GetIsSelected());
}

TEST_F(LayoutButtonTest, MovingOffCancelsThePressForGood) {
  QelLayout* layout = Build(kButtons);
  ClickRecorder recorder;
  layout->SetButtonCallback("FAR", &recorder, &ClickRecorder::FirstButtonClicked);
  EXPECT_TRUE(layout->OnTouchBegan(At(500, 500)));
  // FAR reaches from 450 to 550 across and from 470 to 530 down, so this point leaves it and drops
  // the selection. Coming back does not select it again; that takes a new touch. The move to (505,
  // 505) below stays inside.
  EXPECT_TRUE(layout->OnTouchMoved(At(700, 700)));
  EXPECT_TRUE(layout->OnTouchMoved(At(500, 500)));
  layout->OnTouchEnded(At(500, 500));
  EXPECT_TRUE(recorder.first.empty());

  layout->OnTouchBegan(At(500, 500));
  layout->OnTouchMoved(At(505, 505));
  layout->OnTouchEnded(At(505, 505));
  EXPECT_EQ(recorder.first.size(), 1u);

  Button(layout, "FAR")->SetIsEnabled(false);
  // A disabled button does not take the touch, and with no other button there the layout reports
  // it as not handled.
  EXPECT_FALSE(layout->OnTouchBegan(At(500, 500)));
  EXPECT_FALSE(Button(layout, "FAR")->GetIsSelected());
}

TEST_F(LayoutButtonTest, CancelledTouchDropsThePressWithoutFiring) {
  QelLayout* layout = Build(kButtons);
  ClickRecorder recorder;
  layout->SetButtonCallback("ONE", &recorder, &ClickRecorder::FirstButtonClicked);
  layout->OnTouchBegan(At(125, 100));
  layout->OnTouchCancelled();
  EXPECT_FALSE(Button(layout, "ONE")->GetIsSelected());
  EXPECT_FALSE(Button(layout, "TWO")->GetIsSelected());
  // An end that still arrives after the cancel finds nothing selected, so no handler runs.
  layout->OnTouchEnded(At(125, 100));
  EXPECT_TRUE(recorder.first.empty());
}

TEST_F(LayoutButtonTest, CheckButtonTogglesAndFiresOnTouchDown) {
  QelLayout* layout = Build(kButtons);
  ClickRecorder recorder;
  layout->SetButtonCallback("ONE", &recorder, &ClickRecorder::FirstButtonClicked);
  QelLayoutButton* one = Button(layout, "ONE");
  QelLayoutButton* two = Button(layout, "TWO");
  // TWO is selected beforehand because a touch that misses every button would clear that. At x 60
  // only ONE is hit, and once it has fired the layout stops going through the buttons.
  two->Select();
  one->SetIsCheckButton(true);
  EXPECT_TRUE(layout->OnTouchBegan(At(60, 100)));
  EXPECT_TRUE(one->GetIsChecked());
  EXPECT_TRUE(one->GetSelectedSprite()->isVisible());
  EXPECT_EQ(recorder.first.size(), 1u);
  // Later buttons are not visited, so TWO keeps its selection.
  EXPECT_TRUE(two->GetIsSelected());
}

TEST_F(LayoutButtonTest, ClosingTheScreenFromAHandlerIsSafe) {
  // The handler drops the last reference to its screen, so the layout and its buttons are
  // destroyed while the layout is still handling the touch.
  struct Closer : engine::Ref {
    QelLayout* layout = nullptr;
    int calls = 0;
    void CloseButtonClicked(engine::Ref*) {
      // Counted before the release, since the last reference goes there and the layout is
      // destroyed inside its own touch call.
      ++calls;
      layout->release();
    }
  };
  struct Case {
    const char* how;
    bool checkButton;
    bool firesOnTouchBegan;
  };
  const Case cases[] = {
      {"a push button fires as the touch ends", false, false},
      {"a check button fires as the touch begins", true, true},
  };
  for (const Case& c : cases) {
    Closer closer;
    QelLayout* layout = QelLayout::create();
    // create() leaves the new layout to the autorelease pool, so the test needs a reference of its
    // own to keep it alive past the clear() below. The handler gives that one up, and the pointer
    // must not be used afterwards.
    layout->retain();
    layout->Parse(Load(kButtons).c_str());
    layout->Render();
    closer.layout = layout;
    layout->SetButtonCallback("FAR", &closer, &Closer::CloseButtonClicked);
    Button(layout, "FAR")->SetIsCheckButton(c.checkButton);
    // Nothing but the test holds the layout once the pool has let go of it.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(layout->getReferenceCount(), 1u) << c.how;

    // Started after the setup, so that it collects only what the touches cause; the destructor's
    // line must appear exactly once.
    LogCapture log;
    EXPECT_TRUE(layout->OnTouchBegan(At(500, 500))) << c.how;
    EXPECT_EQ(closer.calls, c.firesOnTouchBegan ? 1 : 0) << c.how;
    if (!c.firesOnTouchBegan) {
      EXPECT_TRUE(log.lines().empty()) << c.how;
      EXPECT_FALSE(layout->OnTouchEnded(At(500, 500))) << c.how;
    }
    EXPECT_EQ(closer.calls, 1) << c.how;
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Layout destructor"}) << c.how;
    engine::AutoreleasePool::getInstance()->clear();
  }
}

TEST_F(LayoutButtonTest, SetSizeResizesNineSlicePicturesOnly) {
  QelLayout* layout = Build(
      "<layout size=\"768|1024\">"
      "<obj class=\"button\" var=\"NINE\" image0=\"btn\" image2=\"btn_pressed\" resize=\"1\" "
      "size=\"200|80\" resizetype=\"scale\"/>"
      "<obj class=\"button\" var=\"PLAIN\" image0=\"btn\"/>"
      "<obj class=\"button\" var=\"BARE\" image0=\"absent\" size=\"40|20\"/></layout>");
  QelLayoutButton* nine = Button(layout, "NINE");
  EXPECT_EQ(nine->getContentSize(), Size(200, 80));
  EXPECT_TRUE(nine->GetNormalSprite()->IsResizeable());
  // Nine-slice pictures follow the new size and are centred again, at 300 / 2 and 90 / 2.
  nine->SetSize(300, 90);
  EXPECT_EQ(nine->GetNormalSprite()->getContentSize(), Size(300, 90));
  EXPECT_EQ(nine->GetSelectedSprite()->getContentSize(), Size(300, 90));
  EXPECT_EQ(nine->GetSelectedSprite()->getPosition(), Vec2(150, 45));

  QelLayoutButton* plain = Button(layout, "PLAIN");
  // A plain picture keeps its 100 x 60 and its place at (50, 30), the centre of the old size; only
  // the button's own area grows.
  plain->SetSize(300, 90);
  EXPECT_EQ(plain->getContentSize(), Size(300, 90));
  EXPECT_EQ(plain->GetNormalSprite()->getContentSize(), Size(100, 60));
  EXPECT_EQ(plain->GetNormalSprite()->getPosition(), Vec2(50, 30));

  // No picture at all: the button keeps the layout's size and still reacts.
  QelLayoutButton* bare = Button(layout, "BARE");
  EXPECT_EQ(bare->GetNormalSprite(), nullptr);
  EXPECT_EQ(bare->getContentSize(), Size(40, 20));
  // Without "center" an item sits at the layout origin.
  EXPECT_TRUE(bare->CheckTouch(Vec2(1, 1)));
}
