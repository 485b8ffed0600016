// The effects the game plays, set up as at launch: the bridge on relative paths, the manager on
// "gfx/particles/" found through the asset folder, the after-update rewind of the quad pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"
#include "QeLayout/particles/engTexture.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

struct Effect {
  const char* name;
  float width, height;  // the node's size when it is resized by its screen, else 0
  int frames;           // how long to play before looking at the picture
};

const Effect kEffects[] = {
    {"firefly", 256, 256, 60},        {"awarding1", 0, 0, 12},    {"coin_pick up", 0, 0, 10},
    {"coin_trail", 0, 0, 30},         {"finish_firework0", 0, 0, 20}, {"level_complete_burst", 0, 0, 15},
    {"level_complete_confetti", 0, 0, 120}, {"theme_current", 0, 0, 60}, {"wheel_award", 0, 0, 30},
};

class ShippedEffects : public ::testing::TestWithParam<Effect> {
 protected:
  HeadlessEngine engine{{256, 256}, {256, 256}};
  CParticleAPI api;
  std::unique_ptr<engParticleManager> manager;
  std::vector<std::string> savedPaths;

  void SetUp() override {
    if (!engine::FileUtils::getInstance()->isFileExist(std::string(ASSET_DIR) + "/gfx/particles/soft_dot.png")) {
      GTEST_SKIP() << "particle textures not built";
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedPaths = files->getSearchPaths();
    files->setSearchPaths({std::string(ASSET_DIR) + "/"});
    CParticleAPI::InitPool();
    manager = std::make_unique<engParticleManager>(&api);
    manager->SetSearchPath("gfx/particles/");
    CParticleAPI::g_manager = manager.get();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        engine::Director::EVENT_AFTER_UPDATE, [](engine::EventCustom*) { CParticleAPI::poolPointer = 0; });
  }
  void TearDown() override {
    if (!manager) return;
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
    CParticleAPI::g_manager = nullptr;
    CParticleAPI::renderer = nullptr;
    CParticleAPI::node = nullptr;
  }
};

}  // namespace

TEST_P(ShippedEffects, LoadsItsPicturesAndDraws) {
  const Effect& effect = GetParam();
  EngParticlesNode* node = EngParticlesNode::initWithFileName(effect.name);
  engParticleEmitterRef* ref = node->GetEmitterRef();
  ASSERT_NE(ref, nullptr) << effect.name;
  ASSERT_GT(ref->GetPSInfoCount(), 0);
  for (int i = 0; i < ref->GetPSInfoCount(); ++i) {
    EXPECT_NE(ref->GetPSInfo(i).texture->GetHandle(), 0u) << effect.name << " system " << i;
  }
  node->setPosition(128, 128);
  if (effect.width > 0) {
    node->setPosition(0, 0);
    node->TransposeTo(effect.width / 2, effect.height / 2);
    node->Resize(effect.width, effect.height);
    node->Start();
  }
  engine.scene()->addChild(node);
  int peak = 0;
  for (int i = 0; i < effect.frames; ++i) {
    engine.step();
    peak = std::max(peak, CParticleAPI::poolPointer);
  }
  // Far below the 4096 quads of a frame, so that several effects fit on one screen.
  EXPECT_GT(peak, 0) << effect.name;
  EXPECT_LT(ref->GetMaxParticleCount(-1), 1200) << effect.name;

  int lit = 0;
  for (int y = 0; y < 256; y += 2) {
    for (int x = 0; x < 256; x += 2) {
      engine::Color4B c = engine.view()->readPixel(x, y);
      if (c.r + c.g + c.b > 40) ++lit;
    }
  }
  EXPECT_GT(lit, 20) << effect.name;
  EXPECT_LT(lit, 128 * 128 * 9 / 10) << effect.name;
}

INSTANTIATE_TEST_SUITE_P(Game, ShippedEffects, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<Effect>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
