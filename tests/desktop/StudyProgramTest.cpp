// Study mode in the game program as a new player meets it: the study button, the theme list,
// the first theme, the language picker and a study level with its translation strip.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "LevelBoard.h"
#include "TimedScript.h"
#include "support/TempDir.h"

namespace {

// The words' texts in one language, by id, from the game's content table.
std::map<int, std::string> ContentWords(const std::string& lang) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../../assets/data/LangPacks_.csv");
  std::map<int, std::string> words;
  std::string line;
  size_t column = 0;
  for (bool header = true; std::getline(in, line); header = false) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
    if (header) {
      column = std::find(fields.begin(), fields.end(), lang) - fields.begin();
    } else if (fields.size() > column && fields.size() > 1 && fields[1] == "word") {
      words[std::stoi(fields[0])] = fields[column];
    }
  }
  return words;
}

}  // namespace

TEST(StudyProgramTest, ANewPlayerPicksALanguageAndPlaysTheFirstThemeWithItsStrip) {
  TempDir dir;
  // A player past the first-level tutorial, so that the study level is scattered as any other.
  dir.write("data/com.brevala.zibbon.txt", R"({"puzzleTutorial":true})");
  const std::vector<std::string> shots = {"list", "picker", "chosen", "level"};
  // Design units, y up: the menu's study button, the first theme's row, German in the
  // picker's first row and the picker's continue button.
  std::string script = "20 down 0 384 319\n22 up 0 384 319\n";
  script += "80 screenshot " + dir.path() + "list.png\n";
  script += "90 down 0 384 774\n92 up 0 384 774\n";
  script += "140 screenshot " + dir.path() + "picker.png\n";
  script += "150 down 0 384 792\n152 up 0 384 792\n";
  script += "190 screenshot " + dir.path() + "chosen.png\n";
  script += "200 down 0 384 189\n202 up 0 384 189\n";
  script += "320 screenshot " + dir.path() + "level.png\n";
  dir.write("script.txt", script);
  std::string output;
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "5", "--lang", "en", "--data-dir", dir.path() + "data",
                              "--input", dir.path() + "script.txt"},
                             &output),
            0)
      << output;
  // Each step shows a screen of its own.
  std::vector<std::string> pictures;
  for (const std::string& shot : shots) {
    pictures.push_back(dir.read(shot + ".png"));
    ASSERT_GT(pictures.back().size(), 1000u) << shot;
    for (size_t i = 0; i + 1 < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures.back()) << shot;
  }

  rapidjson::Document save;
  save.Parse(dir.read("data/com.brevala.zibbon.txt").c_str());
  ASSERT_TRUE(save.IsObject()) << output;
  EXPECT_STREQ(save["studyLang"].GetString(), "de");
  EXPECT_EQ(save["iterator"].GetInt(), 0);
  ASSERT_TRUE(save.HasMember("studyLevels") && save["studyLevels"].HasMember("1")) << output;
  const rapidjson::Value& theme = save["studyLevels"]["1"];
  EXPECT_FALSE(theme["completed"].GetBool());
  ASSERT_TRUE(theme.HasMember("progress")) << "no level record in the save";
  const rapidjson::Value& record = theme["progress"];
  EXPECT_EQ(record["themeId"].GetInt(), 0);
  EXPECT_EQ(record["solvedWords"].Size(), 0u);

  // The level's words are the theme's German words, each marked used and put on the strip.
  const std::map<int, std::string> german = ContentWords("de");
  std::vector<int> levelIds, usedIds;
  for (const rapidjson::Value& word : record["levelWords"].GetArray()) {
    const int id = word["uid"].GetInt();
    levelIds.push_back(id);
    ASSERT_TRUE(german.count(id)) << id;
    EXPECT_EQ(word["val"].GetString(), german.at(id));
    EXPECT_NE(output.find("Level word " + german.at(id) + "\n"), std::string::npos) << german.at(id);
  }
  for (const rapidjson::Value& id : theme["usedWords"].GetArray()) usedIds.push_back(id.GetInt());
  std::sort(levelIds.begin(), levelIds.end());
  EXPECT_EQ(levelIds.size(), 4u);
  EXPECT_EQ(usedIds, levelIds);
}

TEST(StudyProgramTest, SolvingTheLastWordsOfAThemeByDragsCompletesItAndUnlocksTheNext) {
  TempDir dir;
  // German learnt, every word of the first theme but JA and TAG already used.
  dir.write("data/com.brevala.zibbon.txt",
            R"({"puzzleTutorial":true,"studyLang":"de","iterator":0,"studyLevels":{"1":{"themeId":1,"iterator":0,)"
            R"("completed":false,"inReplay":false,"usedWords":[1,2,4,5,6,7,8,9,11,12],"awardedWords":[]}}})");
  auto run = [&](const Script& script) {
    dir.write("script.txt", script.text());
    std::string output;
    // Generous: the sanitizer build runs the same frames several times slower.
    // To the script's last frame, waits included.
    EXPECT_EQ(GameProgram::Run({"--headless", "--seed", "5", "--lang", "en", "--data-dir", dir.path() + "data",
                                "--input", dir.path() + "script.txt", "--frames", std::to_string(script.frame())},
                               &output, {}, 180),
              0)
        << output;
    return output;
  };
  // The study button, then the first theme's row: with a language chosen the level opens at once.
  auto openTheme = [](Script* script) {
    script->Wait(20);
    script->Tap(384, 319);
    script->Wait(60);
    script->Tap(384, 774);
    script->Wait(120);
  };
  Script open;
  openTheme(&open);
  run(open);
  // Each round solves the level the save holds and continues from its panel, until the theme
  // ends: words that cannot cross come one level at a time.
  std::string output;
  Level level;
  for (int round = 0; ReadLevel(dir.read("data/com.brevala.zibbon.txt"), &level, "studyLevels"); ++round) {
    ASSERT_LT(round, 2) << "the theme did not end after its two words";
    Script play;
    openTheme(&play);
    Board board(level);
    for (int word : board.Open()) {
      std::vector<std::vector<int>> moves;
      ASSERT_TRUE(board.PlanWord(word, &moves)) << "no drags put word " << word << " in order";
      play.Moves(board, moves);
      board.Apply(moves);
    }
    play.Wait(150);
    play.Tap(kContinueX, kContinueY);
    play.Wait(150);
    output = run(play);
    level = Level();
  }

  rapidjson::Document save;
  save.Parse(dir.read("data/com.brevala.zibbon.txt").c_str());
  ASSERT_TRUE(save.IsObject()) << output;
  EXPECT_EQ(save["iterator"].GetInt(), 1) << output;
  const rapidjson::Value& theme = save["studyLevels"]["1"];
  EXPECT_TRUE(theme["completed"].GetBool()) << output;
  EXPECT_EQ(theme["usedWords"].Size(), 0u);
  EXPECT_FALSE(theme.HasMember("progress")) << "the finished level is still kept";
}
