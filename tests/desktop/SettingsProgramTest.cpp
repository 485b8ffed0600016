// The settings in the game program as a player meets them: the language picked on the
// settings screen redraws it exactly as a launch in that language draws it, the sound turned
// off hides its label, and the next launch keeps both.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProgram.h"
#include "ProgramPictures.h"
#include "support/TempDir.h"

namespace {

// The inside of the settings card, in picture rows from the top: opaque, nothing moves on it.
constexpr int kCardLeft = 30, kCardRight = 738, kCardTop = 120, kCardBottom = 960;

// Pixels of the card that differ clearly between two pictures.
int CardDifference(const Picture& a, const Picture& b) {
  return DifferingPixels(a, b, kCardLeft, kCardTop, kCardRight, kCardBottom, 60);
}

// Copies an input script, its pictures going to folder.
std::string LocalScript(const std::string& name, const std::string& folder) {
  std::ifstream script(std::string(TEST_SOURCE_DIR) + "/scripts/" + name);
  std::ofstream local(folder + "script.txt");
  for (std::string line; std::getline(script, line);) {
    const size_t at = line.find("screenshot ");
    if (at != std::string::npos) line.insert(at + 11, folder);
    local << line << '\n';
  }
  return folder + "script.txt";
}

}  // namespace

TEST(SettingsProgramTest, TheLanguagePickedRedrawsTheScreenInItAndTheNextLaunchKeepsItAndTheMute) {
  // The settings screen as a launch in each language draws it.
  std::string output;
  TempDir reference;
  for (const char* lang : {"de", "en"}) {
    TempDir dir;
    const std::string script = LocalScript("settings_language.txt", dir.path());
    ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "1", "--lang", lang, "--data-dir", dir.path() + "data",
                                "--frames", "95", "--input", script},
                               &output),
              0)
        << output;
    ASSERT_EQ(std::rename((dir.path() + "first.png").c_str(), (reference.path() + lang + ".png").c_str()), 0);
  }

  // A French player switches to German, then English, and turns the sound off.
  TempDir dir;
  const std::string data = dir.path() + "data";
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "1", "--lang", "fr", "--data-dir", data, "--input",
                              LocalScript("settings_language.txt", dir.path())},
                             &output),
            0)
      << output;
  Picture first(dir.path() + "first.png"), de(dir.path() + "de.png"), en(dir.path() + "en.png"),
      muted(dir.path() + "muted.png"), deLaunch(reference.path() + "de.png"), enLaunch(reference.path() + "en.png");
  for (const Picture* picture : {&first, &de, &en, &muted, &deLaunch, &enLaunch}) ASSERT_NE(picture->surface, nullptr);
  EXPECT_GT(CardDifference(first, de), 2000);
  EXPECT_EQ(CardDifference(de, deLaunch), 0);
  EXPECT_EQ(CardDifference(en, enLaunch), 0);
  // Only the sound's label went.
  const int soundLabel = CardDifference(en, muted);
  EXPECT_GT(soundLabel, 50);
  EXPECT_LT(soundLabel, 3000);

  rapidjson::Document save = ReadSave(data);
  ASSERT_TRUE(save.IsObject()) << output;
  EXPECT_STREQ(save["lang"].GetString(), "en");
  EXPECT_TRUE(save["muted"].GetBool());

  // The next launch on the French device keeps both.
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "1", "--lang", "fr", "--data-dir", data, "--frames", "30"}, &output), 0)
      << output;
  save = ReadSave(data);
  ASSERT_TRUE(save.IsObject()) << output;
  EXPECT_STREQ(save["lang"].GetString(), "en");
  EXPECT_TRUE(save["muted"].GetBool());
}
