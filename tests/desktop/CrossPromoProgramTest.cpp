// The game program with a promoted app in its data folder: the menu shows the item, and a
// scripted touch on it counts a click that is in "adv.xml" after the run.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "GameProgram.h"
#include "support/TempDir.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The state of an unpacked company whose link a desktop does not open.
const char* const kState =
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><root><adv currentCompany=\"0\">"
    "<company uid=\"5\" version=\"1\" viewLoaded=\"1\" name=\"promo\" folder=\"promo\" "
    "link=\"market://details?id=org.example.promo\" screen=\"1\" checkExistsString=\"org.example.promo\" "
    "shows=\"4\" clicks=\"2\" /></adv></root>";

}  // namespace

TEST(CrossPromoProgramTest, TheMenuShowsThePromotedItemAndATouchOnItCountsAClick) {
  TempDir dir;
  const std::string package = std::string(TEST_SOURCE_DIR) + "/../promo/fixtures/adv/package/";
  for (const char* file : {"promo.xml", "item.json", "item.atlas", "item.png"}) {
    dir.write(std::string("data/adv_promo/") + file, Read(package + file));
  }
  dir.write("data/adv.xml", kState);
  // The item stands centred at (384, 60) in design units, y up.
  dir.write("tap.txt", "130 down 0 384 60\n132 up 0 384 60\n");
  std::string output;
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "5", "--data-dir", dir.path() + "data", "--frames", "140",
                              "--input", dir.path() + "tap.txt", "--screenshot", dir.path() + "menu.png"},
                             &output),
            0)
      << output;

  std::string state = dir.read("data/adv.xml");
  EXPECT_NE(state.find("shows=\"5\" clicks=\"3\""), std::string::npos) << state;
  EXPECT_NE(output.find("not opening market://"), std::string::npos) << output;

  // The picture's blue where the item stands (pixels, y down), on the menu's warm background.
  SDL_Surface* loaded = IMG_Load((dir.path() + "menu.png").c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  auto pixel = [picture](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const int bottom = picture->h - 1;
  std::array<int, 3> item = pixel(384 + 60, bottom - 60);  // right of the star, below the text
  EXPECT_GT(item[2], item[0] + 60) << "no promoted item drawn: " << item[0] << "," << item[1] << "," << item[2];
  std::array<int, 3> away = pixel(384 + 200, bottom - 60);
  EXPECT_GT(away[0], away[2]) << "the background is blue too";
  SDL_FreeSurface(picture);
}
