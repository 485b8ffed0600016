#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelLayoutProgressBar.h"
#include "QeLayout/QelLayoutEffect.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/engParticleManager.h"
#include "content/LangManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Pixels of the drawn frame inside a design rectangle that pass a test.
template <class Test>
int CountPixels(const HeadlessEngine& engine, float left, float bottom, float width, float height,
                Test test) {
  int count = 0;
  for (float y = bottom; y < bottom + height; y += 2) {
    for (float x = left; x < left + width; x += 2) {
      if (test(engine.pixelAt(x, y))) ++count;
    }
  }
  return count;
}

bool Dark(const engine::Color4B& c) { return c.r < 120 && c.g < 100 && c.b < 100; }
bool White(const engine::Color4B& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool Greenish(const engine::Color4B& c) { return c.g > c.r + 30 && c.g > c.b + 60; }
bool Orange(const engine::Color4B& c) { return c.r > 200 && c.g < 200 && c.b < 120; }

}  // namespace

// The fixture dialog drawn headless with the game's own pictures and fonts. Set
// LAYOUT_RENDER_PNG to a path to keep the picture.
TEST(LayoutRender, FixtureDialogLooksAsAuthored) {
  LogCapture quiet;
  auto* files = engine::FileUtils::getInstance();
  const std::vector<std::string> saved = files->getSearchPaths();
  files->setSearchPaths({std::string(ASSET_DIR) + "/", std::string(TEST_SOURCE_DIR) + "/fixtures/"});
  {
    HeadlessEngine engine({768, 1024}, {768, 1024});
    // The launch's particle set-up, over the effects of gfx/particles/.
    Platform::rand_float_reset();
    CParticleAPI api;
    engParticleManager particles(&api);
    CParticleAPI::Install(&particles);
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    QelFontManager::GetInstance()->Load("Fonts/font_007.fnt", "main");
    QelLayoutManager::GetInstance()->LoadXml("render_check");

    QelLayout* layout = QelLayout::create();
    layout->Parse("render_check");
    layout->Render();
    layout->RepositionForResolution("GROUP_CENTER", engine::Vec2(1, 1));
    layout->SnapToCenter("GROUP_CENTER");
    auto* label = dynamic_cast<QelFont*>(layout->GetLayoutItem("TEXT_LEVEL"));
    ASSERT_NE(label, nullptr);
    layout->SetString("TEXT_LEVEL", QelHelpers::Format(label->GetString(), 7).c_str());
    EXPECT_EQ(label->GetString(), "Level 7");
    auto* bar = dynamic_cast<QelLayoutProgressBar*>(layout->GetLayoutItem("BAR_PROGRESS"));
    ASSERT_NE(bar, nullptr);
    bar->SetValue(0.6f, false, 5);
    bar->Colorize();
    auto* effect = dynamic_cast<QelLayoutEffect*>(layout->GetLayoutItem("EFF_AWARD"));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->GetEmitterRef(), nullptr);
    engine.scene()->addChild(layout);
    engine.step(20);

    TempDir out;
    const std::string png = out.path() + "layout.png";
    ASSERT_TRUE(engine.view()->saveFrameToPNG(png));
    if (const char* keep = std::getenv("LAYOUT_RENDER_PNG")) {
      std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    }

    // The button (360 x 110 around (384, 342)): green, with the white caption inside.
    EXPECT_TRUE(Greenish(engine.pixelAt(384 + 150, 342)));
    EXPECT_TRUE(Greenish(engine.pixelAt(384 - 150, 320)));
    EXPECT_GT(CountPixels(engine, 384 - 100, 342 - 20, 200, 40, White), 50);
    EXPECT_EQ(CountPixels(engine, 384 - 170, 342 - 50, 30, 100, White), 0);
    // The level label in dark ink on the panel, centred on (384, 652).
    EXPECT_GT(CountPixels(engine, 384 - 90, 652 - 20, 180, 40, Dark), 30);
    EXPECT_EQ(CountPixels(engine, 384 - 250, 652 - 20, 120, 40, Dark), 0);
    // The bar at 60 %: the green fill up to about 0.6 of its 440 units, the dark groove after.
    const float barLeft = 384 - 220;
    // The effect's orange stars over the panel, between the bar and the button.
    EXPECT_GT(CountPixels(engine, 384 - 120, 452 - 40, 240, 80, Orange), 20);
    EXPECT_EQ(CountPixels(engine, 100, 452 - 40, 60, 80, Orange), 0);
    EXPECT_TRUE(Greenish(engine.pixelAt(barLeft + 60, 548)));
    EXPECT_TRUE(Greenish(engine.pixelAt(barLeft + 220, 548)));
    EXPECT_TRUE(Dark(engine.pixelAt(barLeft + 320, 548)));
    EXPECT_TRUE(Dark(engine.pixelAt(barLeft + 420, 548)));
    engine.scene()->removeAllChildren();
    CParticleAPI::g_manager = nullptr;
    CParticleAPI::renderer = nullptr;
    CParticleAPI::node = nullptr;
  }
  files->setSearchPaths(saved);
}
