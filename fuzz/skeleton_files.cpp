// A skeleton animation's two files from arbitrary bytes: the skeleton JSON (the part before
// "\n-----\n") and the atlas (the part after it, else none). Whatever they hold, the node is
// made; every animation and skin it names is then accepted, and one it does not name is not;
// the atlas pages it lists are trimmed lines that are no header.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::SkeletonAnimation;

namespace {
std::string g_assets;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::UseScratchAssets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool hasAtlas = false;
  auto [json, atlas] = fuzz::SplitInput(data, size, &hasAtlas);
  fuzz::WriteFile(g_assets + "adv_x/item.json", json);
  if (hasAtlas) {
    fuzz::WriteFile(g_assets + "adv_x/item.atlas", atlas);
  } else {
    fuzz::RemoveFile(g_assets + "adv_x/item.atlas");
  }
  SkeletonAnimation* skeleton = SkeletonAnimation::create("adv_x/item.json", "adv_x/item.atlas", 0.5f);
  if (!skeleton) fuzz::Fail("no node");

  std::string unknown = "?";
  for (const std::string& name : skeleton->getAnimationNames()) {
    skeleton->setAnimation(0, name, true);
    skeleton->addAnimation(0, name, false, 0.5f);
    const auto track = skeleton->getTrack(0);
    if (track.size() != 2 || track[0].name != name || track[1].name != name) fuzz::Fail("a named animation is refused");
    unknown += name;
  }
  for (const std::string& name : skeleton->getSkinNames()) {
    if (!skeleton->setSkin(name) || skeleton->getSkin() != name) fuzz::Fail("a named skin is refused");
    unknown += name;
  }
  // Longer than every name, so none of them.
  if (skeleton->isLoaded()) {
    const auto before = skeleton->getTrack(0);
    skeleton->setAnimation(0, unknown, false);
    if (!(skeleton->getTrack(0) == before)) fuzz::Fail("an animation it does not have is played");
    if (skeleton->setSkin(unknown)) fuzz::Fail("a skin it does not have is taken");
  }
  for (const std::string& page : skeleton->getAtlasPages()) {
    if (page.empty() || page.find(':') != std::string::npos || page.find('\n') != std::string::npos ||
        page.front() == ' ' || page.front() == '\t' || page.back() == ' ' || page.back() == '\t' || page.back() == '\r') {
      fuzz::Fail("an atlas page that is no trimmed page line: " + page);
    }
  }
  if (!hasAtlas && skeleton->hasAtlas()) fuzz::Fail("pages without an atlas");
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}
