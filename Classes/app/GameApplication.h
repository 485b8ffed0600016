#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QeLayout/QelFontManager.h"
#include "app/LaunchFileCheck.h"
#include "engine/platform/Application.h"

namespace engine {
class GLView;
}

// The game's application object: the launch that builds every manager and the one scene,
// and the background and foreground handlers.
class GameApplication : public engine::Application {
 public:
  // Seconds the prize wheel waits between free spins.
  static constexpr double kWheelCooldown = 28800;
  // The screens' layouts, in the order the launch loads them.
  static const char* const kLayouts[15];
  // The five fonts, in the order the launch loads them: "gold" and "big" share a table.
  static const QelFontManager::KeyedFont kFonts[5];

  bool FinishLaunching();
  void EnterBackground();
  void EnterForeground();
  void SetGLContextAttributes();
  void InitParticlesManager();
  void SeedRandomSources();

  // The design resolution for the view's frame, and the screens' position scale.
  static void SetUpResolution(engine::GLView* view);
  // The letter replacement rules, then the five keyed fonts every text node draws with.
  static void LoadFonts();
  // The device language the launch starts from; the locale's when none is set.
  void SetDeviceLanguage(const std::string& code) { deviceLanguage = code; }
  std::string GetDeviceLanguage() const;
  // With a seed the launch seeds every random source from it, and the generator's time budget
  // counts tries instead of processor time, so a scripted run is the same at every run.
  // Without one the C generator is seeded from the clock.
  void SetRandomSeed(uint32_t seed) { randomSeed = seed; }
  // With a clock (milliseconds), the launch notes how long each of its steps took, in order,
  // in launchStages; without one it notes nothing.
  using StageClock = std::function<double()>;
  void SetStageClock(StageClock clock) { stageClock = std::move(clock); }
  std::vector<std::pair<std::string, double>> launchStages;
  // Why the last launch was refused: a file it needs that cannot be used.
  std::optional<LaunchFileCheck::Problem> launchProblem;

  void initGLContextAttrs() override { SetGLContextAttributes(); }
  bool applicationDidFinishLaunching() override { return FinishLaunching(); }
  void applicationDidEnterBackground() override { EnterBackground(); }
  void applicationWillEnterForeground() override { EnterForeground(); }
  // A window that loses the focus is still in play: the profile is saved, and nothing counts
  // it as a return.
  void applicationDidLoseFocus() override;

 private:
  // Ends the step named stage, begun at the previous mark.
  void MarkStage(const char* stage);

  std::string deviceLanguage;
  StageClock stageClock;
  double stageStart = 0;
  std::optional<uint32_t> randomSeed;
};
