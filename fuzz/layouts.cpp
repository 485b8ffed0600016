// A layout file from arbitrary bytes: cached by the layout manager, built with the game's
// pictures, fonts and interface strings, then every keyed item is given a text, snapped,
// scaled and touched, and one object is built alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/GameApplication.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/particles/engXml.h"
#include "content/LangManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"

namespace {

// The "var" keys of the document, walked without recursion.
std::vector<std::string> Keys(const engXmlNode& root) {
  std::vector<std::string> keys;
  std::vector<engXmlNode> pending{root};
  while (!pending.empty()) {
    engXmlNode node = pending.back();
    pending.pop_back();
    if (const char* key = node.Get("var")) keys.push_back(key);
    for (engXmlNode child = node.Child(); child.Valid(); child = child.Next()) pending.push_back(child);
  }
  return keys;
}

void Exercise(QelLayout* layout, const std::vector<std::string>& keys) {
  layout->UpdateStrings();
  for (const std::string& key : keys) {
    engine::Node* item = layout->GetLayoutItem(key);
    layout->SetString(key, "12 <br> %1");
    layout->SnapToCenter(key);
    layout->SnapToTop(key);
    layout->SnapToRight(key);
    layout->RescaleForResolution(key, 0.75f);
    layout->RepositionForResolution(key, engine::Vec2(0.9f, 1.1f));
    if (item) {
      const engine::Vec2 point = item->convertToWorldSpace(engine::Vec2(2, 2));
      layout->OnTouchBegan(point);
      layout->OnTouchMoved(point + engine::Vec2(1, 1));
      layout->OnTouchEnded(point);
    }
  }
  layout->setOpacity(128);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::FileUtils::getInstance()->setSearchPaths({fuzz::ScratchDir(), ZIBBON_ASSET_DIR});
  LangManager::GetInstance()->Load();
  GameApplication::LoadFonts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(fuzz::ScratchDir() + "Layouts/fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
  QelLayoutManager* manager = QelLayoutManager::GetInstance();
  manager->LoadXml("fuzz");
  engXml* document = manager->GetXmlByName("fuzz");
  const std::vector<std::string> keys = document && document->IsValid() ? Keys(document->Root()) : std::vector<std::string>();

  QelLayout* layout = QelLayout::create();
  layout->retain();
  layout->SetExclude("excluded");
  layout->Parse("fuzz");
  layout->Render();
  Exercise(layout, keys);

  // One object alone, by the path of the root's first child.
  QelLayout* part = QelLayout::create();
  part->retain();
  part->Parse("fuzz");
  engXmlNode first = document && document->IsValid() ? document->Root().Child() : engXmlNode();
  const char* firstName = first.Get("name");
  part->Render(firstName ? firstName : "", true);

  part->release();
  layout->release();
  engine::AutoreleasePool::getInstance()->clear();
  manager->Clear();
  return 0;
}
