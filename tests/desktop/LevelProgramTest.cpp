// The level in the game program as a player meets it: words solved by scripted drags survive
// a killed program, and a finished level leads through the level-complete panel to level 2.
// The drags are planned from the level record in the save file; the view that the level shows
// when it opens follows from the same record.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram.h"
#include "LevelBoard.h"
#include "ProgramPictures.h"
#include "TimedScript.h"
#include "support/TempDir.h"

namespace {

// The menu's puzzles button, the level's hints button and the hints dialog's first offer.
constexpr float kPuzzlesX = 384, kPuzzlesY = 492;
constexpr float kHintsX = 648, kHintsY = 972;
constexpr float kHint1X = 384, kHint1Y = 622;

// Opens level 1 from the menu and waits for its pop-in and zoom to end.
void OpenLevel(Script* script) {
  script->Wait(20);
  script->Tap(kPuzzlesX, kPuzzlesY);
  script->Wait(120);
}

// Pixels of the board area (below the top bar) that differ clearly between two pictures.
double BoardDifference(const Picture& a, const Picture& b) {
  long differ = 0, all = 0;
  for (int y = 120; y < a.surface->h; ++y) {
    for (int x = 0; x < a.surface->w; ++x) {
      const Uint8* p = a.at(x, y);
      const Uint8* q = b.at(x, y);
      ++all;
      if (std::abs(p[0] - q[0]) > 40 || std::abs(p[1] - q[1]) > 40 || std::abs(p[2] - q[2]) > 40) ++differ;
    }
  }
  return static_cast<double>(differ) / all;
}

class LevelProgramTest : public ::testing::Test {
 protected:
  std::vector<std::string> Args(const std::string& script, const std::string& frames = "") {
    dir_.write("script.txt", script);
    std::vector<std::string> args{"--headless", "--seed", "7", "--data-dir", data(), "--input",
                                  dir_.path() + "script.txt"};
    if (!frames.empty()) args.insert(args.end(), {"--frames", frames});
    return args;
  }
  std::string data() const { return dir_.path() + "data"; }
  // A player who has done the first-level tutorial, so that level 1 is scattered as any other.
  void PastTheTutorial() const { dir_.write("data/com.brevala.zibbon.txt", R"({"coins":100,"puzzleTutorial":true})"); }
  std::string save() const { return dir_.read("data/com.brevala.zibbon.txt"); }
  void RunToEnd(const Script& script) {
    std::string output;
    // Generous: the sanitizer build runs the same frames several times slower.
    ASSERT_EQ(GameProgram::Run(Args(script.text()), &output, {}, 180), 0) << output;
  }

  TempDir dir_;
};

}  // namespace

TEST_F(LevelProgramTest, SolvedWordsSurviveAKillAndAFinishedLevelLeadsToLevelTwo) {
  // The first visit builds level 1 and saves it.
  PastTheTutorial();
  Script open;
  OpenLevel(&open);
  RunToEnd(open);
  Level fresh;
  ASSERT_TRUE(ReadLevel(save(), &fresh)) << save();
  ASSERT_GE(fresh.words.size(), 3u);
  ASSERT_TRUE(fresh.solved.empty());

  // Two words solved by drags; back to the menu and in again, a picture, then the program
  // is killed while it idles on the level.
  Script play;
  OpenLevel(&play);
  Board board(fresh);
  ASSERT_EQ(PlanWords(&board, 2, &play), 2) << "no two words of level 1 can be solved by drags from here";
  play.Wait(60);
  play.Tap(kBackX, kBackY);
  play.Wait(40);
  OpenLevel(&play);
  play.Shot(dir_.path() + "before.png");
  {
    GameProgram game(Args(play.text(), "2147483647"));
    for (int i = 0; i < 9000 && !dir_.exists("before.png"); ++i) game.WaitForExit(0.02);
    ASSERT_TRUE(dir_.exists("before.png")) << game.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game.Signal(SIGKILL);
    ASSERT_TRUE(game.WaitForExit(10));
  }
  Level played;
  ASSERT_TRUE(ReadLevel(save(), &played)) << save();
  EXPECT_GE(played.solved.size(), 2u) << save();

  // The next launch shows the same board with the same words solved.
  Script again;
  OpenLevel(&again);
  again.Shot(dir_.path() + "after.png");
  RunToEnd(again);
  Level restored;
  ASSERT_TRUE(ReadLevel(save(), &restored)) << save();
  EXPECT_EQ(restored.solved, played.solved);
  Picture before(dir_.path() + "before.png");
  Picture after(dir_.path() + "after.png");
  ASSERT_TRUE(before.surface && after.surface);
  // Only drifting particles may differ.
  EXPECT_LT(BoardDifference(before, after), 0.01);

  // The rest of the level, a word a launch; the last one brings the panel, and continue
  // leads to level 2.
  for (int launch = 0; launch < 12; ++launch) {
    Level now;
    ASSERT_TRUE(ReadLevel(save(), &now)) << save();
    Board rest(now);
    Script finish;
    OpenLevel(&finish);
    const bool last = rest.Open().size() == 1;
    ASSERT_EQ(PlanWords(&rest, 1, &finish), 1) << "no word left that drags can solve";
    if (!last) {
      RunToEnd(finish);
      continue;
    }
    finish.Wait(150);
    finish.Shot(dir_.path() + "panel.png");
    finish.Tap(kContinueX, kContinueY);
    finish.Wait(150);
    finish.Shot(dir_.path() + "level2.png");
    finish.Tap(kBackX, kBackY);
    finish.Wait(60);
    finish.Shot(dir_.path() + "menu.png");
    RunToEnd(finish);
    break;
  }
  Picture panel(dir_.path() + "panel.png");
  ASSERT_NE(panel.surface, nullptr) << "level 1 was not finished";
  EXPECT_TRUE(Looks(panel, kContinueX, kContinueY + 25, Green)) << "no continue button";
  EXPECT_TRUE(Looks(panel, 150, kHeight - 130, Red)) << "no title ribbon";
  Picture next(dir_.path() + "level2.png");
  ASSERT_NE(next.surface, nullptr);
  EXPECT_FALSE(Looks(next, kContinueX, kContinueY + 25, Green)) << "the panel is still there on level 2";

  rapidjson::Document doc;
  doc.Parse(save().c_str());
  ASSERT_TRUE(doc.IsObject());
  // The pack is at its second puzzle, which the menu's label names "Level 2", and level 2's
  // record is the one kept.
  EXPECT_EQ(doc["puzzleLevels"]["1"]["iterator"].GetInt(), 1) << save();
  EXPECT_EQ(doc["puzzleLevels"]["1"]["progress"]["iterator"].GetInt(), 1) << save();
}

namespace {

bool TutorialDone(const std::string& save) {
  rapidjson::Document doc;
  doc.Parse(save.c_str());
  return doc.IsObject() && doc.HasMember("puzzleTutorial") && doc["puzzleTutorial"].IsBool() &&
         doc["puzzleTutorial"].GetBool();
}

}  // namespace

// A new player's level 1 teaches the move: only the piece the hand shows can be dragged, and
// dragging it to its partner solves the word and ends the tutorial for good.
TEST_F(LevelProgramTest, TheFirstLevelOfAFreshFolderRunsTheTutorialOnceAndADragOfItsPieceEndsIt) {
  Script open;
  OpenLevel(&open);
  open.Shot(dir_.path() + "tutorial.png");
  RunToEnd(open);
  Level fresh;
  ASSERT_TRUE(ReadLevel(save(), &fresh)) << save();
  EXPECT_FALSE(TutorialDone(save()));
  Picture shown(dir_.path() + "tutorial.png");
  ASSERT_NE(shown.surface, nullptr);
  EXPECT_TRUE(Looks(shown, kPanelX, kPanelY, Dark)) << "no tutorial panel under the bar";

  // The tutorial word lies in two pieces; the same seed lays the same board out in a fresh
  // folder, where the movable piece is dragged up to the piece of the word's first letter.
  // A drag of any other piece is refused and leaves the tutorial running.
  const auto words = TwoPieceWords(fresh);
  ASSERT_FALSE(words.empty()) << save();
  int taught = -1;
  for (const auto& [word, firstLetter] : words) {
    Board board(fresh);
    std::vector<std::vector<int>> moves;
    if (!board.PlanAround(word, firstLetter, &moves) || moves.size() != 1) continue;
    std::remove((dir_.path() + "data/com.brevala.zibbon.txt").c_str());
    std::remove((dir_.path() + "data/com.brevala.zibbon_bak.txt").c_str());
    Script play;
    OpenLevel(&play);
    play.Moves(board, moves);
    play.Wait(60);
    play.Shot(dir_.path() + "solved.png");
    RunToEnd(play);
    Level after;
    ASSERT_TRUE(ReadLevel(save(), &after)) << save();
    const bool solved = std::find(after.solved.begin(), after.solved.end(), word) != after.solved.end();
    EXPECT_EQ(TutorialDone(save()), solved) << word;
    if (solved) {
      taught = word;
      break;
    }
    EXPECT_TRUE(after.solved.empty()) << "a piece other than the tutorial's moved";
  }
  ASSERT_GE(taught, 0) << "no drag ended the tutorial";
  Picture solved(dir_.path() + "solved.png");
  ASSERT_NE(solved.surface, nullptr);
  EXPECT_TRUE(Looks(solved, kPanelX, kPanelY, Dark)) << "the text went before the next touch";

  // The next launch builds level 1 afresh (its record dropped): no tutorial any more.
  rapidjson::Document doc;
  doc.Parse(save().c_str());
  ASSERT_TRUE(doc.IsObject());
  doc["puzzleLevels"]["1"].RemoveMember("progress");
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  doc.Accept(writer);
  dir_.write("data/com.brevala.zibbon.txt", text.GetString());
  std::remove((dir_.path() + "data/com.brevala.zibbon_bak.txt").c_str());
  Script again;
  OpenLevel(&again);
  again.Shot(dir_.path() + "again.png");
  RunToEnd(again);
  Level rebuilt;
  ASSERT_TRUE(ReadLevel(save(), &rebuilt)) << save();
  EXPECT_TRUE(rebuilt.solved.empty());
  EXPECT_TRUE(TutorialDone(save()));
  Picture later(dir_.path() + "again.png");
  ASSERT_NE(later.surface, nullptr);
  EXPECT_FALSE(Looks(later, kPanelX, kPanelY, Dark)) << "the tutorial came back";
}

// A hint bought over level 1: 90 of the 100 coins go, curves join two pieces, and the save
// keeps both, so the next launch shows the same links.
TEST_F(LevelProgramTest, AHintBoughtOnTheLevelIsDrawnSavedAndShownAgainOnTheNextLaunch) {
  PastTheTutorial();
  Script buy;
  OpenLevel(&buy);
  buy.Shot(dir_.path() + "plain.png");
  buy.Tap(kHintsX, kHintsY);
  buy.Wait(40);
  buy.Tap(kHint1X, kHint1Y);
  buy.Wait(60);
  buy.Shot(dir_.path() + "linked.png");
  RunToEnd(buy);
  rapidjson::Document doc;
  doc.Parse(save().c_str());
  ASSERT_TRUE(doc.IsObject()) << save();
  EXPECT_EQ(doc["coins"].GetDouble(), 10);
  const bool linked = save().find("rightHintConnectorTargetRow") != std::string::npos ||
                      save().find("bottomHintConnectorTargetRow") != std::string::npos;
  EXPECT_TRUE(linked) << save();

  Script again;
  OpenLevel(&again);
  again.Shot(dir_.path() + "again.png");
  RunToEnd(again);
  Picture plain(dir_.path() + "plain.png");
  Picture shown(dir_.path() + "linked.png");
  Picture back(dir_.path() + "again.png");
  ASSERT_TRUE(plain.surface && shown.surface && back.surface);
  const long before = DarkPixels(plain);
  EXPECT_GT(DarkPixels(shown), before + 100) << "no link drawn";
  EXPECT_GT(DarkPixels(back), before + 100) << "the link did not come back";
}
