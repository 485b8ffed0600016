// The store pictures made by the game program: five pictures of one language, never a
// change to the player's own save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GameProgram.h"
#include "ProgramPictures.h"
#include "support/TempDir.h"

namespace {

// Every file under folder by its path, with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().string()] = bytes.str();
  }
  return files;
}

void ExpectPictures(const std::string& folder, const std::string& lang, int width, int height) {
  for (int shot = 0; shot < 5; ++shot) {
    const std::string path =
        folder + "qz_" + lang + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(shot) + ".png";
    Picture picture(path);
    ASSERT_NE(picture.surface, nullptr) << path;
    EXPECT_EQ(picture.surface->w, width) << path;
    EXPECT_EQ(picture.surface->h, height) << path;
  }
}

}  // namespace

TEST(StoreScreenshotsProgramTest, ARunLeavesThePlayersSaveAsItWasAndPutsItsPicturesInTheCurrentFolder) {
  TempDir root;
  const std::string xdg = root.path() + "xdg", tmp = root.path() + "tmp/", out = root.path() + "out/";
  std::filesystem::create_directories(tmp);
  std::filesystem::create_directories(out);
  const std::vector<std::string> env{"XDG_DATA_HOME=" + xdg, "TMPDIR=" + tmp};
  std::string output;
  // The player has played: a save and its backup.
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "1", "--frames", "60"}, &output, env), 0) << output;
  ASSERT_TRUE(std::filesystem::exists(xdg + "/zibbon/com.brevala.zibbon.txt")) << output;
  const auto before = Files(xdg);

  ASSERT_EQ(GameProgram::Run({"--store-screenshots", "ru", "--seed", "2"}, &output, env, 300, out), 0) << output;
  EXPECT_EQ(Files(xdg), before);
  // The run's own data folder is gone.
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
  // A phone's frame by default, in the folder the program was started in.
  ExpectPictures(out, "ru", 1080, 1920);
  EXPECT_EQ(Files(out).size(), 5u);
  EXPECT_NE(output.find(out + "qz_ru_1080x1920_4.png\n"), std::string::npos) << output;
  // One language a run: nothing of the language after it.
  EXPECT_EQ(output.find("qz_fi_"), std::string::npos);
  EXPECT_EQ(output.find("Completed"), std::string::npos);
}

TEST(StoreScreenshotsProgramTest, WithADataFolderThePicturesStayThereAndBadValuesStopTheProgram) {
  TempDir dir;
  const std::string data = dir.path() + "data/";
  std::string output;
  ASSERT_EQ(GameProgram::Run({"--store-screenshots", "--frame-size", "216x384", "--data-dir", data}, &output, {}, 300),
            0)
      << output;
  ExpectPictures(data, "bg", 216, 384);
  for (int shot = 0; shot < 5; ++shot) {
    EXPECT_NE(output.find("Saved: " + data + "qz_bg_216x384_" + std::to_string(shot) + ".png"), std::string::npos);
  }
  EXPECT_EQ(output.find("Completed"), std::string::npos);
  // The run played in it as the automation does: the study language it set is saved.
  rapidjson::Document save = ReadSave(data);
  ASSERT_TRUE(save.IsObject()) << output;
  EXPECT_STREQ(save["studyLang"].GetString(), "en");

  EXPECT_EQ(GameProgram::Run({"--store-screenshots", "xx"}, &output), 2);
  EXPECT_NE(output.find("interface languages"), std::string::npos) << output;
  EXPECT_EQ(GameProgram::Run({"--store-screenshots", "--frame-size", "0x1920"}, &output), 2);
  EXPECT_NE(output.find("--frame-size takes WIDTHxHEIGHT"), std::string::npos) << output;
}
