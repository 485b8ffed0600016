/*
 * Builds the engine, content and scene around one level screen, which g_level then holds for the
 * whole process. StartLevelScreen has to run before Level or ResetLevel, since the pointer is null
 * until then. Targets fill the level between calls and hand it back through ResetLevel.
 */
#include "HeadlessLevel.h"

#include <stdlib.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/engParticleManager.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Node.h"
#include "level/LevelLayer.h"
#include "screens/MainScene.h"

namespace fuzz {

namespace {
LevelLayer* g_level = nullptr;
}

void StartLevelScreen(const char* firstSearchPath) {
  QuietLog();
  // Set before the view is created, because SDL reads the variable when its video starts; the
  // dummy driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::vector<std::string> paths{std::string(ZIBBON_ASSET_DIR) + "/"};
  // A file in this folder hides the built asset of the same name, which is how the decor target
  // supplies its own data/decor.xml.
  if (firstSearchPath) paths.insert(paths.begin(), firstSearchPath);
  files->setSearchPaths(paths);
  files->setWritablePath(ScratchDir());

  // A small frame: the level sizes its board by the window, and a frame is cheap to draw.
  engine::HeadlessView* view = engine::HeadlessView::create({384, 512});
  if (!view) Fail("no headless view");
  view->retain();
  // The design size has the frame's 3:4 shape, so SHOW_ALL scales by 384 / 768 = 512 / 1024 = 0.5
  // and leaves no borders.
  view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::SHOW_ALL);
  engine::Director::getInstance()->setOpenGLView(view);
  QelSharedSettings::contentScale = 1;
  QelSharedSettings::gfxScale = 0.5f;

  LangManager::currentLang = "en";
  LangManager::GetInstance()->Load();
  GameApplication::LoadFonts();
  for (const char* layout : {"Level", "level_completed"}) QelLayoutManager::GetInstance()->LoadXml(layout);
  InfoManager::GetInstance()->LoadPacks();
  InfoManager::GetInstance()->LoadLangPacks();
  Profile::GetInstance()->Load(false);

  // Both are static because the installed pointer is used after this function returns; api comes
  // first so that it outlives the manager built on it.
  static CParticleAPI api;
  static engParticleManager particles(&api);
  CParticleAPI::Install(&particles);

  MainScene* scene = MainScene::create();
  MainScene::instance = scene;
  engine::Director::getInstance()->runWithScene(scene);
  g_level = LevelLayer::create();
  g_level->board = engine::Node::create();
  g_level->addChild(g_level->board, 0);
  scene->addChild(g_level, 10);
  engine::Director::getInstance()->stepFrame(1.0f / 60);
  engine::AutoreleasePool::getInstance()->clear();
}

LevelLayer* Level() { return g_level; }

void ResetLevel() {
  g_level->Reset();
  engine::Director::getInstance()->stepFrame(1.0f / 60);
  // The decor and level record targets do not drain the pool themselves and rely on this after
  // each board.
  engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace fuzz
