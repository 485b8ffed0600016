// The prize wheel in the game program as a player meets it: a fresh player spins it from the
// menu, the coins saved are those of the zone that the stopped wheel shows under its pointer,
// and the next launch shows the eight-hour wait on the menu.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "GameProgram.h"
#include "ProgramPictures.h"
#include "support/TempDir.h"

namespace {

// The menu's countdown label.
constexpr int kCountdownLeft = 540, kCountdownRight = 730, kCountdownTop = 770, kCountdownBottom = 810;

// Pixels of the countdown label that differ clearly between two pictures of the menu.
int CountdownDifference(const Picture& a, const Picture& b) {
  return DifferingPixels(a, b, kCountdownLeft, kCountdownTop, kCountdownRight, kCountdownBottom, 100);
}

}  // namespace

TEST(WheelProgramTest, ASpinPaysTheZoneShownUnderThePointerAndTheNextLaunchShowsTheWait) {
  // The menu of a new player, drawn as the later launches draw it.
  TempDir fresh;
  std::string output;
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "1", "--data-dir", fresh.path() + "data", "--frames", "120",
                              "--screenshot", fresh.path() + "menu.png"},
                             &output),
            0)
      << output;
  Picture freshMenu(fresh.path() + "menu.png");
  ASSERT_NE(freshMenu.surface, nullptr);

  for (const char* seed : {"7", "11"}) {
    SCOPED_TRACE(seed);
    TempDir dir;
    const std::string data = dir.path() + "data";
    const std::string shots = dir.path();
    std::ifstream script(std::string(TEST_SOURCE_DIR) + "/scripts/wheel_spin.txt");
    std::ofstream local(shots + "script.txt");
    // The script's pictures go to this run's folder.
    for (std::string line; std::getline(script, line);) {
      const size_t at = line.find("screenshot ");
      if (at != std::string::npos) line.insert(at + 11, shots);
      local << line << '\n';
    }
    local.close();

    const double before = static_cast<double>(std::time(nullptr));
    // 440 frames of a turning wheel on the software renderer: slow under the sanitizers on a
    // busy machine, so the run gets more than the usual minute.
    ASSERT_EQ(GameProgram::Run({"--headless", "--seed", seed, "--data-dir", data, "--frames", "440", "--input",
                                shots + "script.txt"},
                               &output, {}, 300),
              0)
        << output;
    const rapidjson::Document save = ReadSave(data);
    ASSERT_TRUE(save.IsObject()) << output;
    const int paid = save["coins"].GetInt() - 100;  // a new player has 100
    Picture stopped(shots + "stopped.png");
    ASSERT_NE(stopped.surface, nullptr);
    EXPECT_EQ(CoinsUnderThePointer(stopped), paid) << output;
    // The spin's time is the first run's clock; the wait the menu shows counts from it.
    const double spun = save["prevRouleteTime"].GetDouble();
    EXPECT_GE(spun, before);
    EXPECT_LE(spun, static_cast<double>(std::time(nullptr)));

    ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "1", "--data-dir", data, "--frames", "120", "--screenshot",
                                shots + "menu.png"},
                               &output),
              0)
        << output;
    Picture menu(shots + "menu.png");
    ASSERT_NE(menu.surface, nullptr);
    EXPECT_GT(CountdownDifference(menu, freshMenu), 200);
  }
}
