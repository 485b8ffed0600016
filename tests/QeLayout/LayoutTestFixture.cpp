#include "LayoutTestFixture.h"

#include "QeLayout/QelLayoutManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"

void LayoutTest::SetUp() {
  auto* files = engine::FileUtils::getInstance();
  savedPaths_ = files->getSearchPaths();
  files->setSearchPaths({dir.path(), std::string(TEST_SOURCE_DIR) + "/fixtures/"});
}

void LayoutTest::TearDown() {
  for (QelLayout* layout : layouts_) layout->release();
  layouts_.clear();
  engine::AutoreleasePool::getInstance()->clear();
  engine::Director::getInstance()->reset();
  engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
}

std::string LayoutTest::Load(const std::string& xml) {
  static int counter = 0;
  std::string layoutName = "test_layout_" + std::to_string(++counter);
  dir.write("Layouts/" + layoutName + ".xml", xml);
  QelLayoutManager::GetInstance()->LoadXml(layoutName.c_str());
  return layoutName;
}

QelLayout* LayoutTest::Make(const std::string& layoutName) {
  QelLayout* layout = QelLayout::create();
  layout->retain();
  layouts_.push_back(layout);
  layout->Parse(layoutName.c_str());
  return layout;
}

QelLayout* LayoutTest::Build(const std::string& xml, const std::vector<std::string>& exclude) {
  QelLayout* layout = Make(Load(xml));
  for (const std::string& name : exclude) layout->SetExclude(name.c_str());
  layout->Render();
  return layout;
}
