/*
 * Supplies layouts for tests: XML text is written to a temporary folder, loaded into the layout
 * manager under a new name, parsed into a node and rendered if wanted. The fixture holds a
 * reference to each node it makes and gives it up at tear-down, before the pool and the director
 * are cleared.
 */
#include "LayoutTestFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "QeLayout/QelLayoutManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"

void LayoutTest::SetUp() {
  auto* files = engine::FileUtils::getInstance();
  savedPaths_ = files->getSearchPaths();
  files->setSearchPaths(
      {dir.path(), std::string(TEST_SOURCE_DIR) + "/fixtures/", std::string(TEST_SOURCE_DIR) + "/"});
}

void LayoutTest::TearDown() {
  for (QelLayout* layout : layouts_) layout->release();
  layouts_.clear();
  engine::AutoreleasePool::getInstance()->clear();
  engine::Director::getInstance()->reset();
  engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
}

std::string LayoutTest::Load(const std::string& xml) {
  // Static, so the number keeps rising across tests: the manager is a singleton, and a repeated
  // name could meet a layout of an earlier test.
  static int counter = 0;
  std::string layoutName = "test_layout_" + std::to_string(++counter);
  dir.write("Layouts/" + layoutName + ".xml", xml);
  QelLayoutManager::GetInstance()->LoadXml(layoutName.c_str());
  return layoutName;
}

QelLayout* LayoutTest::Make(const std::string& layoutName) {
  QelLayout* layout = QelLayout::create();
  // Keeps the node alive if the autorelease pool is drained during a test; TearDown has the
  // matching release.
  layout->retain();
  layouts_.push_back(layout);
  layout->Parse(layoutName.c_str());
  return layout;
}

QelLayout* LayoutTest::Build(const std::string& xml, const std::vector<std::string>& exclude) {
  QelLayout* layout = Make(Load(xml));
  // Exclusions are set after parsing and before Render, so that rendering can take them into
  // account.
  for (const std::string& name : exclude) layout->SetExclude(name.c_str());
  layout->Render();
  return layout;
}

void LayoutTest::WritePicture(const std::string& relative, int w, int h, uint32_t rgba) const {
  const std::filesystem::path full = dir.path() + relative;
  std::filesystem::create_directories(full.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(surface, nullptr);
  // Red is the top byte: 0xFF800040 means red 255, green 128, blue 0, alpha 64.
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF,
                           rgba & 0xFF));
  const std::string path = full.string();
  // Only the exact extension .jpg selects JPEG, which drops alpha and may shift colours slightly;
  // any other name gets PNG data.
  const bool jpeg = full.extension() == ".jpg";
  const int result = jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  ASSERT_EQ(result, 0) << path;
}
