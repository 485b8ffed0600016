#include <utility>

#include "support/ScreenFixture.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/ScenesManager.h"
#include "screens/SplashLayer.h"

namespace {

class MainSceneTest : public ScreenTest {
 protected:
  // Runs the launch's scene and ends the splash: the menu alone on the stack.
  MainScene* ToMenu() {
    ScenesManager::GetInstance()->RunWithScene(eSceneMain);
    MainScene* s = MainScene::instance;
    s->splashLayer->ShowMenu();
    step();
    return s;
  }
};

}  // namespace

TEST_F(MainSceneTest, LaunchShowsTheSplashThenTheMenu) {
  ScenesManager::GetInstance()->RunWithScene(eSceneMain);
  MainScene* s = MainScene::instance;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ScenesManager::GetInstance()->currentScene, eSceneMain);
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_EQ(s->layers[0], s->splashLayer);
  EXPECT_TRUE(s->splashLayer->enabled);
  // The effects are preloaded once the first frame is drawn, not alongside it.
  step();
  EXPECT_TRUE(audio_.preloads.empty());
  step();
  EXPECT_FALSE(audio_.preloads.empty());

  step(15);  // the splash stays its 0.3 s
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_EQ(s->mainMenu, nullptr);
  step(2);
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_EQ(s->layers[0], s->mainMenu);
  EXPECT_TRUE(s->mainMenu->enabled);
  EXPECT_EQ(s->splashLayer, nullptr);
  EXPECT_EQ(host_.count("InitAdvSDK"), 1);
}

TEST_F(MainSceneTest, EndingTheSplashPushesTheMenuOverTheClosingSplash) {
  ScenesManager::GetInstance()->RunWithScene(eSceneMain);
  MainScene* s = MainScene::instance;
  s->splashLayer->ShowMenu();
  ASSERT_EQ(s->layers.size(), 2u);
  EXPECT_TRUE(s->splashLayer->IsMarkedForClose());
  EXPECT_FALSE(s->splashLayer->enabled);
  EXPECT_EQ(s->layers[1], s->mainMenu);
  EXPECT_TRUE(s->mainMenu->enabled);
  step();
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_EQ(s->layers[0], s->mainMenu);
}

TEST_F(MainSceneTest, MenuSlidesOutToTheLeftAndBackIn) {
  MainScene* s = ToMenu();
  step(12);
  EXPECT_EQ(s->mainMenu->getPosition(), engine::Vec2(0, 0));
  s->CloseMainMenu();
  step(13);
  EXPECT_FLOAT_EQ(s->mainMenu->getPositionX(), -768);
  s->ShowMainMenu();
  step(6);
  EXPECT_GT(s->mainMenu->getPositionX(), -768);
  EXPECT_LT(s->mainMenu->getPositionX(), 0);
  step(7);
  EXPECT_FLOAT_EQ(s->mainMenu->getPositionX(), 0);
}

TEST_F(MainSceneTest, DialogsPopIn) {
  MainScene* s = scene();
  engine::Node* node = engine::Node::create();
  s->addChild(node);
  s->AppearanceAnim(node);
  EXPECT_EQ(node->getScale(), 0);
  step(12);
  EXPECT_NEAR(node->getScale(), 1.15f, 1e-4);
  step(6);
  EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(MainSceneTest, SplashPicturesFillTheWindowAndStackTheLogos) {
  // The second window is taller than the background picture's shape: only the larger of the
  // two scales fills it.
  const std::pair<engine::Size, engine::Size> cases[] = {{{768, 1024}, {768, 1024}}, {{1080, 1920}, {768, 1365.33f}}};
  for (const auto& [frame, window] : cases) {
    SCOPED_TRACE(frame.height);
    Reopen(frame);
    SplashLayer* splash = SplashLayer::create();
    ASSERT_NE(splash, nullptr);
    const auto& pictures = splash->getChildren();
    ASSERT_EQ(pictures.size(), 5u);
    engine::Node* bg = pictures[0];
    EXPECT_GE(bg->getContentSize().width * bg->getScaleX(), window.width);
    EXPECT_GE(bg->getContentSize().height * bg->getScaleY(), window.height - 0.01f);
    EXPECT_NEAR(bg->getPositionY(), window.height / 2, 0.01f);
    engine::Node* lower = pictures[3];
    engine::Node* upper = pictures[4];
    EXPECT_FLOAT_EQ(lower->getPositionY(), 30);
    EXPECT_FLOAT_EQ(upper->getPositionY(), lower->getContentSize().height * 0.8f + 35);
  }
}

TEST_F(MainSceneTest, MenuClosesAfterStrictlyMoreThanItsDelay) {
  MainScene* s = ToMenu();
  s->CloseMainMenu();
  EXPECT_FALSE(s->mainMenu->enabled);
  EXPECT_TRUE(s->mainMenu->isVisible());  // still sliding out
  step(2, 0.1f);                          // exactly 0.2 s: not yet
  ASSERT_EQ(s->layers.size(), 1u);
  step(1, 0.1f);
  EXPECT_TRUE(s->layers.empty());
  EXPECT_FALSE(s->mainMenu->isVisible());
  EXPECT_FALSE(s->mainMenu->IsMarkedForClose());
  EXPECT_EQ(s->mainMenu->getParent(), s);  // kept for the next opening
}

TEST_F(MainSceneTest, ShowingTheMenuAgainBuildsNothingNewAndStacksItOnce) {
  MainScene* s = ToMenu();
  MainMenu* menu = s->mainMenu;
  size_t children = s->getChildrenCount();
  s->ShowMainMenu();
  s->ShowMainMenu();
  EXPECT_EQ(s->mainMenu, menu);
  EXPECT_EQ(s->getChildrenCount(), children);
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_TRUE(menu->enabled);

  // Shown again while it slides out: the close is called off.
  s->CloseMainMenu();
  step(3, 0.05f);
  s->ShowMainMenu();
  step(10, 0.05f);
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_TRUE(menu->enabled);
  EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainSceneTest, LayersClosedInOneFrameAreEachRemovedOnce) {
  ScenesManager::GetInstance()->RunWithScene(eSceneMain);
  MainScene* s = MainScene::instance;
  s->splashLayer->ShowMenu();  // [splash (closing), menu]
  s->CloseMainMenu();          // [splash (closing), menu (closing)]
  step(1, 0.25f);
  EXPECT_TRUE(s->layers.empty());
  EXPECT_EQ(s->splashLayer, nullptr);
  EXPECT_FALSE(s->mainMenu->isVisible());
}

TEST_F(MainSceneTest, ClosingTheOnlyLayerEnablesNothingAndItIsDrawnUntilRemoved) {
  MainScene* s = scene();
  s->ShowSplashLayer();
  SplashLayer* splash = s->splashLayer;
  s->CloseSplashLayer();
  EXPECT_FALSE(splash->enabled);
  EXPECT_TRUE(splash->isVisible());
  ASSERT_EQ(s->layers.size(), 1u);
  step();
  EXPECT_TRUE(s->layers.empty());
  EXPECT_EQ(s->splashLayer, nullptr);
  s->CloseSplashLayer();  // nothing left to close
}

TEST_F(MainSceneTest, ASecondLayerOfAnOpenKindIsRefused) {
  MainScene* s = scene();
  LogCapture log;
  s->ShowSplashLayer();
  SplashLayer* first = s->splashLayer;
  s->ShowSplashLayer();
  EXPECT_EQ(s->splashLayer, first);
  EXPECT_EQ(s->layers.size(), 1u);
  EXPECT_TRUE(log.contains("already open"));

  // One that is closing gives way to the new one at once.
  s->CloseSplashLayer();
  s->ShowSplashLayer();
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_NE(s->splashLayer, first);
  EXPECT_TRUE(s->splashLayer->enabled);
}

TEST_F(MainSceneTest, ClosingEnablesTheOpenLayerUnderTheClosingOne) {
  MainScene* s = ToMenu();
  s->ShowSplashLayer();  // [menu (covered, hidden), splash]
  MainMenu* menu = s->mainMenu;
  EXPECT_FALSE(menu->enabled);
  EXPECT_FALSE(menu->isVisible());

  // The menu is not on top: closing it enables nothing under the splash.
  s->CloseMainMenu();
  EXPECT_TRUE(s->splashLayer->enabled);
  s->CloseSplashLayer();
  EXPECT_FALSE(menu->enabled);  // it is closing itself
  step(1, 0.25f);
  EXPECT_TRUE(s->layers.empty());
}

TEST_F(MainSceneTest, ALayerThatClosedWhileBeingBuiltIsNeverPushed) {
  MainScene* s = ToMenu();
  // As when a screen closes itself inside its own build: the opening must not cover the menu.
  SplashLayer* early = SplashLayer::create();
  s->splashLayer = early;
  s->CloseSplashLayer();
  EXPECT_TRUE(early->IsMarkedForClose());
  EXPECT_TRUE(s->mainMenu->enabled);  // not on the stack: nothing was enabled or disabled
  s->splashLayer = nullptr;

  LogCapture log;
  s->PushLayer(early);
  EXPECT_EQ(s->layers.size(), 1u);
  s->PushLayer(s->mainMenu);
  EXPECT_EQ(s->layers.size(), 1u);
  EXPECT_TRUE(log.contains("not pushed"));
}

TEST_F(MainSceneTest, EnablingSomethingThatIsNoLayerDoesNothing) {
  MainScene* s = scene();
  s->EnableLayer(nullptr);
  engine::Node* hidden = engine::Node::create();
  hidden->setVisible(false);
  s->EnableLayer(hidden);
  EXPECT_FALSE(hidden->isVisible());
  // Nor does disabling one on top of the stack hide it.
  engine::Node* shown = engine::Node::create();
  s->addChild(shown);
  s->layers.push_back(shown);
  s->DisableLastLayer(true);
  EXPECT_TRUE(shown->isVisible());
  s->layers.clear();
  s->CloseAllLayers();
  EXPECT_TRUE(s->layers.empty());
}

TEST_F(MainSceneTest, CloseAllLayersEmptiesTheStack) {
  MainScene* s = ToMenu();
  s->ShowSplashLayer();
  s->CloseAllLayers();
  EXPECT_TRUE(s->layers.empty());
  EXPECT_EQ(s->splashLayer, nullptr);
  EXPECT_FALSE(s->mainMenu->isVisible());
}
