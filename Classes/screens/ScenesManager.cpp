/*
 * A singleton, made on first use, that starts the main scene and publishes it in
 * MainScene::instance before opening the splash.
 */
#include "screens/ScenesManager.h"

#include "engine/platform/Director.h"
#include "screens/MainScene.h"

ScenesManager* ScenesManager::m_instance = nullptr;

ScenesManager* ScenesManager::GetInstance() {
  if (!m_instance) m_instance = new ScenesManager();
  return m_instance;
}

void ScenesManager::RunWithScene(int scene) {
  if (scene == eSceneMain) {
    MainScene* mainScene = MainScene::create();
    MainScene::instance = mainScene;
    if (mainScene) {
      mainScene->ShowSplashLayer();
      engine::Director::getInstance()->runWithScene(mainScene);
    }
  }
  // Recorded even for a number that starts nothing.
  currentScene = scene;
}

void ScenesManager::ShowScene(int) {}
