// The effects the game plays, set up as at launch: the bridge on relative paths, the manager on
// "gfx/particles/" found through the asset folder, the after-update rewind of the quad pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"
#include "QeLayout/particles/engTexture.h"
#include "engine/render/QuadCommand.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

// What the lit pixels of an effect look like over the black background.
enum class Colours {
  Gold,     // red over green over blue, and a good share clearly orange
  Pale,     // blue lowest, pale yellow to pale green
  Confetti  // red, green and blue pieces all show
};

struct Effect {
  const char* name;
  float width, height;  // the node's size when it is resized by its screen, else 0
  int frames;           // how long to play before looking at the picture
  Colours colours;
  const char* blends;  // one letter per particle system: 'a' alpha, '+' additive
};

const Effect kEffects[] = {
    {"firefly", 256, 256, 60, Colours::Pale, "a"},
    {"awarding1", 0, 0, 12, Colours::Gold, "+a"},
    {"coin_pick up", 0, 0, 10, Colours::Gold, "aa+"},
    {"coin_trail", 0, 0, 30, Colours::Gold, "aa"},
    {"finish_firework0", 0, 0, 20, Colours::Gold, "+aa"},
    {"level_complete_burst", 0, 0, 15, Colours::Gold, "+aa"},
    {"level_complete_confetti", 0, 0, 120, Colours::Confetti, "a"},
    {"theme_current", 0, 0, 60, Colours::Gold, "aa"},
    {"wheel_award", 0, 0, 30, Colours::Gold, "aa+"},
};

// Lit pixels that break the effect's colour range, or a message when too few show its colours.
::testing::AssertionResult ColoursMatch(Colours colours, const std::vector<engine::Color4B>& lit) {
  int outside = 0, typical = 0, red = 0, green = 0, blue = 0;
  for (const engine::Color4B& c : lit) {
    const int r = c.r, g = c.g, b = c.b;
    switch (colours) {
      case Colours::Gold:
        outside += !(b <= g + 8 && g <= r + 8);
        typical += r >= b + 60;
        break;
      case Colours::Pale:
        outside += !(b <= std::min(r, g) + 8);
        typical += std::min(r, g) >= b + 20;
        break;
      case Colours::Confetti:
        red += r > g + 20 && r > b + 20;
        green += g > r + 20 && g > b + 20;
        blue += b > r + 20 && b > g + 20;
        break;
    }
  }
  const int n = static_cast<int>(lit.size());
  if (outside > 0) return ::testing::AssertionFailure() << outside << " of " << n << " lit pixels outside the range";
  if (colours == Colours::Gold && typical * 5 < n) {
    return ::testing::AssertionFailure() << "only " << typical << " of " << n << " lit pixels orange";
  }
  if (colours == Colours::Pale && typical * 2 < n) {
    return ::testing::AssertionFailure() << "only " << typical << " of " << n << " lit pixels tinted";
  }
  if (colours == Colours::Confetti && std::min({red, green, blue}) * 20 < n) {
    return ::testing::AssertionFailure() << "red " << red << ", green " << green << ", blue " << blue << " of " << n;
  }
  return ::testing::AssertionSuccess();
}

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
    manager = std::make_unique<engParticleManager>(&api);
    CParticleAPI::Install(manager.get());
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

  // The last frame's draw commands, system after system, each particle with its system's blend.
  ASSERT_EQ(static_cast<int>(std::strlen(effect.blends)), ref->GetPSInfoCount()) << effect.name;
  int command = 0;
  for (int i = 0; i < ref->GetPSInfoCount(); ++i) {
    const engine::BlendFunc& blend = effect.blends[i] == '+' ? engine::BlendFunc::ADDITIVE_PREMULTIPLIED
                                                             : engine::BlendFunc::ALPHA_PREMULTIPLIED;
    for (int j = 0; j < ref->GetParticleCount(i); ++j, ++command) {
      ASSERT_LT(command, CParticleAPI::poolPointer) << effect.name;
      ASSERT_EQ(CParticleAPI::mQuadCommandsPool[command].getBlendFunc(), blend) << effect.name << " system " << i;
    }
  }
  EXPECT_EQ(command, CParticleAPI::poolPointer) << effect.name;

  std::vector<engine::Color4B> lit;
  for (int y = 0; y < 256; y += 2) {
    for (int x = 0; x < 256; x += 2) {
      engine::Color4B c = engine.view()->readPixel(x, y);
      if (c.r + c.g + c.b > 40) lit.push_back(c);
    }
  }
  EXPECT_GT(lit.size(), 20u) << effect.name;
  EXPECT_LT(lit.size(), 128u * 128 * 9 / 10) << effect.name;
  EXPECT_TRUE(ColoursMatch(effect.colours, lit)) << effect.name;
}

INSTANTIATE_TEST_SUITE_P(Game, ShippedEffects, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<Effect>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
