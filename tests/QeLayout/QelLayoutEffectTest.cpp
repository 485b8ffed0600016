/*
 * Builds a small layout of effect items and checks what reaches the particle emitter behind them:
 * position, size, size inheritance and alpha. The fixture publishes a particle manager through the
 * global CParticleAPI::g_manager before the test body builds its layout, and clears it after the
 * base teardown. The test then reads the finished items through GetEmitterRef.
 */
#include <gtest/gtest.h>

#include "LayoutTestFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutEffect.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"

namespace {

// The three effects differ in one respect each: resizeable and a color of zeros, neither of them,
// and an effect name that does not exist.
const char* kEffects =
    "<layout size=\"768|1024\">"
    "<obj class=\"effect\" var=\"EFF_SIZED\" effect=\"render_check\" size=\"200|40\" "
    "resizeable=\"0\" color=\"0|0|0|0\"/>"
    "<obj class=\"effect\" var=\"EFF_PLAIN\" effect=\"render_check\" size=\"200|40\"/>"
    "<obj class=\"effect\" var=\"EFF_UNKNOWN\" effect=\"no_such_effect\"/>"
    "<obj class=\"group\" var=\"AFTER\"/></layout>";

class LayoutEffectTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    CParticleAPI::InitPool();
    manager = std::make_unique<engParticleManager>(&api);
    manager->SetSearchPath("gfx/particles/");
    CParticleAPI::g_manager = manager.get();
  }
  void TearDown() override {
    LayoutTest::TearDown();
    // The manager dies with the fixture object soon after TearDown, so the global pointer must be
    // cleared here or it would dangle into the next test.
    CParticleAPI::g_manager = nullptr;
  }
  static QelLayoutEffect* Effect(QelLayout* layout, const char* key) {
    return dynamic_cast<QelLayoutEffect*>(layout->GetLayoutItem(key));
  }
  // Declared before manager, which holds its address: members are destroyed in reverse order, so
  // manager goes first.
  CParticleAPI api;
  std::unique_ptr<engParticleManager> manager;
};

}  // namespace

TEST_F(LayoutEffectTest, BuildsEffectsAtTheItemCentreWithoutTint) {
  QelLayout* layout = Build(kEffects);
  QelLayoutEffect* sized = Effect(layout, "EFF_SIZED");
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->layoutItem.type, QelLayoutItem::kEffect);
  ASSERT_NE(sized->GetEmitterRef(), nullptr);
  // The emitter sits at the middle of the item's box.
  EXPECT_EQ(sized->GetEmitterRef()->GetPos().x, 100);
  EXPECT_EQ(sized->GetEmitterRef()->GetPos().y, 20);
  // "resizeable" counts whatever its value.
  EXPECT_FALSE(sized->GetEmitterRef()->GetInheritSize());
  EXPECT_EQ(sized->GetEmitterRef()->GetSize().x, 200);
  EXPECT_EQ(sized->GetEmitterRef()->GetSize().y, 40);
  // No colour or opacity reaches an effect.
  EXPECT_FLOAT_EQ(sized->GetEmitterRef()->GetAlpha(), 1);
  EXPECT_EQ(sized->getOpacity(), 255);

  QelLayoutEffect* plain = Effect(layout, "EFF_PLAIN");
  EXPECT_TRUE(plain->GetEmitterRef()->GetInheritSize());

  QelLayoutEffect* unknown = Effect(layout, "EFF_UNKNOWN");
  ASSERT_NE(unknown, nullptr);
  // An unknown effect name still yields an item, so users of GetEmitterRef must expect null.
  EXPECT_EQ(unknown->GetEmitterRef(), nullptr);
  EXPECT_NE(layout->GetLayoutItem("AFTER"), nullptr);

  // The layout's opacity does reach effects, through their own operation.
  layout->setOpacity(128);
  EXPECT_NEAR(sized->GetEmitterRef()->GetAlpha(), 128.0f / 255, 1e-4f);
}
