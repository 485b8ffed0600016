// "data/decor.xml" from arbitrary bytes: the decor list loaded as the launch loads it, then
// scattered around the boards of a small and a large level. Every entry's picture lies under
// gfx/decors/, and no board holds more copies of a picture than its limit.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "HeadlessLevel.h"
#include "content/InfoManager.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture2D.h"
#include "level/LevelLayer.h"

namespace {
std::string g_assets;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::ScratchDir() + "assets/";
  fuzz::WriteFile(g_assets + "data/decor.xml", "");
  fuzz::StartLevelScreen(g_assets.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(g_assets + "data/decor.xml", std::string(reinterpret_cast<const char*>(data), size));
  InfoManager* info = InfoManager::GetInstance();
  info->decors.clear();
  info->LoadDecor();
  std::map<std::string, int> limits;
  for (const DecorDef& decor : info->decors) {
    if (decor.path.compare(0, 11, "gfx/decors/") != 0) fuzz::Fail("decor path outside gfx/decors/");
    limits[decor.path] = std::max(limits[decor.path], decor.limit);
  }
  if (!info->decors.empty() && !info->GetRandomDecor()) fuzz::Fail("no decor from a non-empty list");

  for (int side : {2, 12}) {
    LevelLayer* level = fuzz::Level();
    level->packId = 1;
    level->CommonInit(side, side);
    level->RenderCellsBg(true);
    std::map<std::string, int> placed;
    for (engine::Node* child : level->cellsBg->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (!sprite || !sprite->getTexture()) continue;
      const std::string& file = sprite->getTexture()->getPath();
      for (const auto& entry : limits) {
        const std::string& path = entry.first;
        if (file.size() > path.size() && file.compare(file.size() - path.size(), path.size(), path) == 0 &&
            file[file.size() - path.size() - 1] == '/') {
          ++placed[path];
        }
      }
    }
    for (const auto& [path, count] : placed) {
      if (count > limits[path]) fuzz::Fail("more copies of " + path + " than its limit");
    }
    fuzz::ResetLevel();
  }
  return 0;
}
