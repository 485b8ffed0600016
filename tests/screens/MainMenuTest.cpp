/*
 * Checks the main menu on a headless engine: countdown text, buttons, layout on several window
 * shapes, drifting decoration and drawing. Touches go in through the view and take effect as
 * step() runs frames; the tests then read the layout's labels, RiddleManager's mode, the played
 * sounds or the scene's layers. Time has two sources that move apart from each other, the frame
 * lengths given to step() and the wall clock now_, and the countdown's refresh test needs both.
 */
#include <cstdlib>
#include <tuple>
#include <vector>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "support/ScreenFixture.h"
#include "app/GameApplication.h"
#include "engine/platform/Director.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Renderer.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/ThemesSelectLayer.h"
#include "support/BusyFrame.h"
#include "support/SeededRandom.h"

namespace {

class MainMenuTest : public ScreenTest {
 protected:
  MainMenu* Menu() {
    scene()->ShowMainMenu();
    return scene()->mainMenu;
  }
  std::string Text(MainMenu* menu, const char* key) {
    // A missing item and one that is no QelFont both give "<no label>", so a test that expects an
    // empty countdown cannot pass by looking up the wrong key.
    auto* label = dynamic_cast<QelFont*>(menu->layout->GetLayoutItem(key));
    return label ? label->GetString() : "<no label>";
  }
  engine::Vec2 Centre(MainMenu* menu, const char* key) {
    engine::Node* item = menu->layout->GetLayoutItem(key);
    engine::Size size = item->getContentSize();
    return item->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  void Tap(const engine::Vec2& at, bool cancel = false) {
    engine_->view()->injectTouchBegan(0, at);
    step();
    if (cancel) {
      engine_->view()->injectTouchCancelled(0, at);
    } else {
      engine_->view()->injectTouchEnded(0, at);
    }
    step();
  }
};

}  // namespace

TEST(MainMenuCountdownTest, TimeUntilTheNextFreeSpin) {
  // The wait is 28800 s: 10 s after a spin 28790 s are left, 7:59:50, and from 28800 s on nothing
  // is shown. A clock set back makes the elapsed time negative, so 28800 + 3600 s are left and the
  // text is 9:00:00.
  const double spin = 1.7e9;
  const std::tuple<double, double, const char*> cases[] = {
      {spin + 10, spin, "7:59:50"},
      {spin + 28800, spin, ""},
      {spin + 28799, spin, "0:00:01"},
      {spin + 40000, spin, ""},
      {spin - 3600, spin, "9:00:00"},  // the clock was set back an hour
      {spin, 0, ""},                   // never spun
  };
  for (const auto& [now, prev, text] : cases) EXPECT_EQ(MainMenu::WheelCountdown(now, prev), text) << now - prev;
}

TEST_F(MainMenuTest, BuildsTheStartLayoutWithItsButtonsAndLabels) {
  MainMenu* menu = Menu();
  ASSERT_NE(menu->layout, nullptr);
  for (const char* key : {"BUTTON_PUZZLES", "BUTTON_STUDY", "BUTTON_SETTINGS", "BUTTON_ROULETCA"}) {
    EXPECT_NE(dynamic_cast<QelLayoutButton*>(menu->layout->GetLayoutItem(key)), nullptr) << key;
  }
  EXPECT_EQ(Text(menu, "TEXT_LEVEL"), "Level 1");
  // The label is iterator + 1 and is written again when the menu is shown again.
  InfoManager::GetInstance()->GetPackDef(1)->iterator = 4;
  scene()->ShowMainMenu();
  EXPECT_EQ(Text(menu, "TEXT_LEVEL"), "Level 5");
}

TEST_F(MainMenuTest, CountdownRefreshesOnTheFirstFrameThenAboutOnceASecond) {
  Profile::GetInstance()->prevRouleteTime = kNow - 10;
  MainMenu* menu = Menu();
  EXPECT_EQ(Text(menu, "TEXT_ROULETE"), "");
  step();
  EXPECT_EQ(Text(menu, "TEXT_ROULETE"), "7:59:50");
  now_ += 1;
  step(59, 1.0f / 60);  // 59/60 s: no refresh yet
  EXPECT_EQ(Text(menu, "TEXT_ROULETE"), "7:59:50");
  // The extra 1e-4 s carries the sum of the float steps past one second whatever their rounding.
  // The clock is 11 s after the spin by then, so 28789 s are left.
  step(1, 1.0f / 60 + 1e-4f);
  EXPECT_EQ(Text(menu, "TEXT_ROULETE"), "7:59:49");
  now_ = kNow - 10 + 28800;
  step(1, 1.0f);
  EXPECT_EQ(Text(menu, "TEXT_ROULETE"), "");
}

TEST_F(MainMenuTest, ButtonsPlayTheClickAndSetTheMode) {
  MainMenu* menu = Menu();
  step();
  RiddleManager::GetInstance()->currentId = 7;
  Tap(Centre(menu, "BUTTON_STUDY"));
  EXPECT_EQ(RiddleManager::gameMode, 2);
  EXPECT_EQ(RiddleManager::GetInstance()->currentId, 7);
  EXPECT_EQ(audio_.playedPaths(), std::vector<std::string>{"sfxAndroid/button_click.ogg"});
  EXPECT_EQ(scene()->GetLastLayer(), scene()->GetStudySelectLayer());

  scene()->ShowMainMenu();
  // Thirty frames are more than the 13 that the menu's slide takes in MainSceneTest, so the button
  // is at rest when its centre is read.
  step(30);
  Tap(Centre(menu, "BUTTON_PUZZLES"));
  EXPECT_EQ(RiddleManager::gameMode, 1);
  EXPECT_EQ(RiddleManager::GetInstance()->currentId, 1);
}

TEST_F(MainMenuTest, ACancelledTouchFiresNoButton) {
  MainMenu* menu = Menu();
  step();
  Tap(Centre(menu, "BUTTON_STUDY"), true);
  EXPECT_TRUE(audio_.plays.empty());
  auto* study = dynamic_cast<QelLayoutButton*>(menu->layout->GetLayoutItem("BUTTON_STUDY"));
  EXPECT_FALSE(study->GetIsSelected());
  EXPECT_EQ(RiddleManager::gameMode, 1);
}

TEST_F(MainMenuTest, ACoveredMenuIgnoresTouches) {
  MainMenu* menu = Menu();
  step();
  scene()->ShowSplashLayer();
  Tap(Centre(menu, "BUTTON_STUDY"));
  EXPECT_TRUE(audio_.plays.empty());
}

TEST_F(MainMenuTest, ButtonsStayInsideTheWindowAndApartOnEveryShape) {
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920), engine::Size(1536, 2048)}) {
    // The old engine goes first: make_unique builds the new one before the assignment drops the
    // old, so without this two would exist at once.
    engine_.reset();
    engine_ = std::make_unique<HeadlessEngine>(frame, engine::Size(768, 1024));
    GameApplication::SetUpResolution(engine_->view());
    MainMenu* menu = Menu();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    std::vector<engine::Rect> boxes;
    for (const char* key : {"BUTTON_PUZZLES", "BUTTON_STUDY", "BUTTON_SETTINGS", "BUTTON_ROULETCA"}) {
      engine::Node* button = menu->layout->GetLayoutItem(key);
      engine::Size size = button->getContentSize();
      engine::Vec2 low = button->convertToWorldSpace({0, 0});
      engine::Vec2 high = button->convertToWorldSpace({size.width, size.height});
      EXPECT_GE(low.x, 0) << key << " at " << frame.width << "x" << frame.height;
      EXPECT_GE(low.y, 0) << key;
      EXPECT_LE(high.x, win.width) << key;
      EXPECT_LE(high.y, win.height) << key;
      engine::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
      for (const engine::Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other)) << key;
      boxes.push_back(box);
    }
    engine_.reset();
    // The static pointer would otherwise still name the scene of the engine just dropped when the
    // next round asks for the menu.
    MainScene::instance = nullptr;
  }
}

// The menu, a second into its animations, looks the same whether each translucent particle's
// two passes are drawn on their own or shared with its neighbours'.
TEST_F(MainMenuTest, FrameLooksTheSameWithSharedTwoPassDraws) {
  Menu();
  step(60);
  engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
  renderer->setTwoPassRunLimit(1);
  // No step() runs between the two renderings, so both show the same moment of the animations and
  // can differ only through the run limit.
  visitRunningScene(engine_->view());
  rasterizeFrame(engine_->view());
  std::vector<engine::Color4B> separate = framePixels(engine_->view());
  size_t separateCalls = renderer->getLastDrawCalls();
  renderer->setTwoPassRunLimit(engine::Renderer::kTwoPassRunLimit);
  visitRunningScene(engine_->view());
  rasterizeFrame(engine_->view());
  std::vector<engine::Color4B> shared = framePixels(engine_->view());
  ASSERT_EQ(separate.size(), shared.size());
  size_t differing = 0;
  for (size_t i = 0; i < shared.size(); ++i) {
    const engine::Color4B& a = separate[i];
    const engine::Color4B& b = shared[i];
    if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_LE(renderer->getLastDrawCalls(), separateCalls);
}

TEST_F(MainMenuTest, DecorationDriftsFromOneRandomPointToTheNextNearItsRestPosition) {
  MainMenu* menu = Menu();
  engine::Node* leaf = engine::Node::create();
  leaf->setPosition(100, 200);
  menu->addChild(leaf);
  menu->levitators.push_back({leaf, engine::Vec2(100, 200)});
  // The draws (one, zero, half) are x = 1, y = -1 and a length of 0.5, giving rest + (10, -10) in
  // 4.5 s; (zero, one, zero) gives rest + (-10, 10) in 3 s. The goal is counted from the rest
  // position, not from where the leaf stands, or the second would be (100, 200).
  const int one = SeededRandom::kMax, zero = 0, half = SeededRandom::kMax / 2 + 1;
  // Each drift draws x and y in [-1, 1], then its length in [0, 1].
  SeededRandom random(std::vector<int>{one, zero, half, zero, one, zero});
  // frame (0.1 s each), where the leaf stands then
  const std::tuple<int, float, float> checks[] = {
      {1, 100, 200},        // the first frame starts a drift to (110, 190) lasting 4.5 s
      {23, 104.89f, 195.11f},
      {46, 110, 190},       // arrived
      {47, 109.33f, 190.67f},  // at once on to (90, 210), in 3 s
      {76, 90, 210},
      {77, 90.44f, 209.56f}};  // the draws come round again
  int frame = 0;
  for (const auto& [at, x, y] : checks) {
    // The table counts frames from the start, so only the difference is stepped. Frame 1 starts
    // the drift without moving the leaf; by frame 23 it has gone 2.2 s of 4.5 s, and 100 + 10 *
    // 2.2 / 4.5 = 104.89.
    step(at - frame, 0.1f);
    frame = at;
    EXPECT_NEAR(leaf->getPositionX(), x, 0.01f) << at;
    EXPECT_NEAR(leaf->getPositionY(), y, 0.01f) << at;
    // This holds in the frames of arrival too, 46 and 76: the next drift starts as the last one
    // ends, and drifts do not pile up.
    EXPECT_EQ(leaf->getNumberOfRunningActions(), 1u) << at;
  }
}
