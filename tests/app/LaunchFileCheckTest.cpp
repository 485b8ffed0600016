/*
 * Puts one damaged file at a time in front of the built assets and checks that the launch check
 * names that file and what is wrong with it. FirstProblem is called with no engine, while
 * LoadedFontProblem follows a LoadFonts call under a headless engine. The search paths belong to a
 * singleton, so the fixture saves them and puts them back after each test.
 */
#include "app/LaunchFileCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/base/FileUtils.h"
#include "support/HeadlessEngine.h"
#include "support/ContentCheck.h"
#include "support/TempDir.h"

namespace {

// Reads from the asset folder directly, past the search paths, so the text is the intact one even
// while a damaged copy lies in front.
std::string Asset(const std::string& name) { return ContentCheck::ReadFile(std::string(ASSET_DIR) + "/" + name); }

// The first half of a file, cut inside a line.
std::string Truncated(const std::string& name) {
  // Should the cut fall just after a line end, the newlines are dropped, so the text never ends on
  // a complete line.
  std::string text = Asset(name).substr(0, Asset(name).size() / 2);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The file's first lines, whole.
std::string FirstLines(const std::string& name, int count) {
  // Each pass moves end just past the next newline: for "a\nb\nc\n" and a count of 2 it goes to 2,
  // then 4, and "a\nb\n" is returned. The file must hold at least count newlines, because a failed
  // find sets end back to 0.
  const std::string text = Asset(name);
  size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// The built assets, with damaged files laid over them by a search path in front.
class LaunchFileCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedPaths_ = files->getSearchPaths();
    // The order matters: a file in the first folder hides the asset of the same name, and the rest
    // are still found in the second.
    files->setSearchPaths({damaged_.path(), ASSET_DIR});
  }
  void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(savedPaths_); }

  TempDir damaged_;

 private:
  std::vector<std::string> savedPaths_;
};

TEST_F(LaunchFileCheckTest, TheGamesOwnAssetsRead) { EXPECT_EQ(LaunchFileCheck::FirstProblem(), std::nullopt); }

TEST_F(LaunchFileCheckTest, ADamagedLaunchFileIsNamedWithWhatIsWrong) {
  struct Case {
    std::string file;
    std::string text;
    std::string reason;  // the start of it
  };
  const std::string strings = "Lang/strings.csv";
  const std::string puzzles = "data/Puzzles_.csv";
  const Case cases[] = {
      {strings, "", "it is empty"},
      {strings, Truncated(strings), "it ends in the middle of line "},
      {strings, FirstLines(strings, 3) + "a row;cut short\n", "line 4 has 2 of its 16 fields"},
      {strings, "note;en;es\n" + FirstLines(strings, 3).substr(FirstLines(strings, 1).size()),
       "its header has no column for de"},
      {puzzles, "", "it is empty"},
      {puzzles, Truncated(puzzles), "it ends in the middle of line "},
      {puzzles, FirstLines(puzzles, 1), "it holds no puzzle"},
      {puzzles, FirstLines(puzzles, 2) + "7;a;b\n", "line 3 has 3 of its 23 fields"},
      {"data/LangPacks_.csv", Truncated("data/LangPacks_.csv"), "it ends in the middle of line "},
      {"data/LangPacks_.csv", FirstLines("data/LangPacks_.csv", 1), "it holds no theme"},
      {"data/decor.xml", "", "it is empty"},
      {"data/decor.xml", Truncated("data/decor.xml"), "it is not well-formed XML"},
      {"data/decor.xml", "<decors></decors>", "it lists no picture"},
      {"Fonts/font_018.png", Asset("Fonts/font_018.png").substr(0, 40000), "it is cut short"},
      {"Fonts/font_020.png", "", "it is cut short"},
      {"Layouts/Level.xml", "", "it is empty"},
      {"Layouts/START.xml", Truncated("Layouts/START.xml"), "it is not well-formed XML"},
      {"Layouts/game_end.xml", Truncated("Layouts/game_end.xml"), "it is not well-formed XML"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so the damage of the case before cannot be the first problem
    // found.
    TempDir damaged;
    damaged.write(c.file, c.text);
    engine::FileUtils::getInstance()->setSearchPaths({damaged.path(), ASSET_DIR});
    auto problem = LaunchFileCheck::FirstProblem();
    ASSERT_TRUE(problem) << c.file << ": " << c.reason;
    EXPECT_EQ(problem->file, c.file) << c.reason;
    // Only the start is compared, since some reasons go on with details such as the line number.
    EXPECT_EQ(problem->reason.rfind(c.reason, 0), 0u) << c.file << ": " << problem->reason;
    EXPECT_EQ(problem->Message(), "has a damaged " + c.file + ": " + problem->reason);
  }
}

// The font tables are checked as the launch loads them, and so are the pictures' headers.
TEST_F(LaunchFileCheckTest, ADamagedFontIsNamedOnceLoaded) {
  HeadlessEngine engine;
  struct Case {
    std::string file;
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"Fonts/font_007.fnt", "", "it is empty"},
      {"Fonts/font_007.fnt", Truncated("Fonts/font_007.fnt"), "it is not well-formed XML"},
      {"Fonts/font_021.fnt", "<font fontHeight=\"40\"/>", "it has no glyphs"},
      {"Fonts/font_020.png", "", "it does not load as a picture"},
      {"Fonts/font_018.png", "GIF89a", "it does not load as a picture"},
  };
  // The intact fonts must pass first, or a problem found below could not be put down to the
  // damaged file.
  GameApplication::LoadFonts();
  EXPECT_EQ(LaunchFileCheck::LoadedFontProblem(), std::nullopt);
  for (const Case& c : cases) {
    TempDir damaged;
    damaged.write(c.file, c.text);
    engine::FileUtils::getInstance()->setSearchPaths({damaged.path(), ASSET_DIR});
    // The check looks at the fonts as loaded, so they are loaded again once the search paths point
    // at the damaged file.
    GameApplication::LoadFonts();
    auto problem = LaunchFileCheck::LoadedFontProblem();
    ASSERT_TRUE(problem) << c.file << ": " << c.reason;
    EXPECT_EQ(problem->file, c.file) << c.reason;
    EXPECT_EQ(problem->reason, c.reason) << c.file;
  }
  // Loaded fonts outlive this test, so the intact ones are loaded again for the tests that run
  // after it in the same process.
  engine::FileUtils::getInstance()->setSearchPaths({ASSET_DIR});
  GameApplication::LoadFonts();
}

TEST_F(LaunchFileCheckTest, AMissingFileIsNamedAsMissing) {
  // The asset folder is left out, so strings.csv is the only file to be found. Of all the others
  // now missing, the check names the first it comes to.
  engine::FileUtils::getInstance()->setSearchPaths({damaged_.path()});
  damaged_.write("Lang/strings.csv", Asset("Lang/strings.csv"));
  auto problem = LaunchFileCheck::FirstProblem();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->file, "data/LettersRules.txt");
  EXPECT_EQ(problem->Message(), "has no data/LettersRules.txt: is it the game's?");
}

}  // namespace
