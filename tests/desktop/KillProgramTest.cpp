// The game program killed at any moment while a player solves the words of one level after
// another: after every kill the save parses, the next launch works from it, and no more than
// the move in progress is lost. The kill points are seeded, so a run is the same kill after kill;
// ZIBBON_KILLS sets how many (a few dozen by default, a thousand or more by hand) and
// ZIBBON_KILL_SEED the seed.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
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

constexpr float kPuzzlesX = 384, kPuzzlesY = 492;

// The sanitizer build (g++ says so by a macro, clang by a feature) runs the game several times
// slower: fewer kills there by default.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif
constexpr int kDefaultKills = kSanitized ? 6 : 24;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// What a save holds of the pack in play.
struct Progress {
  bool parsed = false;
  int coins = 0, puzzle = 0;
  bool hasLevel = false;
  Level level;
};

Progress ReadProgress(const std::string& text) {
  Progress p;
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("coins") || !doc["coins"].IsInt()) return p;
  p.parsed = true;
  p.coins = doc["coins"].GetInt();
  if (doc.HasMember("puzzleLevels") && doc["puzzleLevels"].HasMember("1")) {
    const rapidjson::Value& pack = doc["puzzleLevels"]["1"];
    if (pack.HasMember("iterator") && pack["iterator"].IsInt()) p.puzzle = pack["iterator"].GetInt();
  }
  p.hasLevel = ReadLevel(text, &p.level);
  return p;
}

// The save without the record of the level in play: the next visit lays the puzzle out afresh.
std::string WithoutLevel(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  doc["puzzleLevels"]["1"].RemoveMember("progress");
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  doc.Accept(writer);
  return out.GetString();
}

// Script lines with one more inserted where its frame belongs.
std::string Insert(const std::string& script, int frame, const std::string& line) {
  std::istringstream in(script);
  std::ostringstream out;
  bool done = false;
  for (std::string l; std::getline(in, l);) {
    if (!done && std::stoi(l) > frame) {
      out << line << "\n";
      done = true;
    }
    out << l << "\n";
  }
  if (!done) out << line << "\n";
  return out.str();
}

}  // namespace

TEST(KillProgramTest, AKillAtAnyMomentLosesAtMostTheMoveInProgress) {
  const int kills = FromEnvironment("ZIBBON_KILLS", kDefaultKills);
  std::mt19937 random(static_cast<unsigned>(FromEnvironment("ZIBBON_KILL_SEED", 26)));
  TempDir dir;
  const std::string data = dir.path() + "data";
  const std::string marker = dir.path() + "marker.png";
  // A player past the tutorial, so that every level is scattered alike.
  dir.write("data/com.brevala.zibbon.txt", R"({"coins":100,"puzzleTutorial":true})");
  auto save = [&] { return dir.read("data/com.brevala.zibbon.txt"); };

  int lost = 0, solvedWords = 0, laidAfresh = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const Progress before = ReadProgress(save());
    ASSERT_TRUE(before.parsed) << save();

    // Open the level and solve its next word, or the level's last one and continue: short
    // runs, so that most kills fall near a drop. The frame of each solving drop is noted.
    Script play;
    play.Wait(20);
    play.Tap(kPuzzlesX, kPuzzlesY);
    play.Wait(120);
    std::vector<std::pair<int, int>> drops;  // frame of the drop, word solved
    size_t open = 0;
    if (before.hasLevel) {
      Board board(before.level);
      open = board.Open().size();
      if (PlanWords(&board, 1, &play) == 0) {
        // Pieces left where the board model finds no drags for what is left: the player
        // starts the puzzle afresh, and no kill is made this round.
        ASSERT_LT(++laidAfresh, kills / 4 + 2) << "the board model is stuck too often\n" << save();
        dir.write("data/com.brevala.zibbon.txt", WithoutLevel(save()));
        --kill;
        continue;
      }
      drops.emplace_back(play.frame() - 30, board.level().solved.back());
      if (open == 1) {
        play.Wait(150);
        play.Tap(kContinueX, kContinueY);
        play.Wait(60);
      }
    }
    // Killed once frame `at` is drawn, a seeded moment later: a few frames at most.
    const int at = std::uniform_int_distribution<int>(1, play.frame())(random);
    const int delay = std::uniform_int_distribution<int>(0, 40)(random);
    std::remove(marker.c_str());
    dir.write("script.txt", Insert(play.text(), at, std::to_string(at) + " screenshot " + marker));
    {
      GameProgram game({"--headless", "--seed", "7", "--data-dir", data, "--input", dir.path() + "script.txt",
                        "--frames", std::to_string(play.frame() + 600)});
      for (int i = 0; i < 15000 && !dir.exists("marker.png"); ++i) ASSERT_FALSE(game.WaitForExit(0.02)) << game.output();
      ASSERT_TRUE(dir.exists("marker.png")) << game.output();
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      game.Signal(SIGKILL);
      ASSERT_TRUE(game.WaitForExit(10));
    }

    // The save parses and holds every word dropped into place by the marked frame, and the
    // coins paid for the words it holds.
    const Progress after = ReadProgress(save());
    ASSERT_TRUE(after.parsed) << "kill at frame " << at << " + " << delay << " ms left\n" << save();
    std::set<int> solved(before.level.solved.begin(), before.level.solved.end());
    for (const auto& [frame, word] : drops) {
      if (frame <= at) solved.insert(word);
    }
    const bool finished = after.puzzle > before.puzzle;
    int gained = 0;
    if (finished) {
      // The level's last word was solved: its record went with it.
      EXPECT_EQ(after.puzzle, before.puzzle + 1);
      EXPECT_EQ(open, 1u) << "a level finished that was not at its last word";
      gained = static_cast<int>(open);
    } else if (before.hasLevel) {
      ASSERT_TRUE(after.hasLevel) << save();
      const std::set<int> kept(after.level.solved.begin(), after.level.solved.end());
      const bool all = std::includes(kept.begin(), kept.end(), solved.begin(), solved.end());
      if (!all) ++lost;
      EXPECT_TRUE(all) << "kill at frame " << at << " + " << delay << " ms lost solved words\n" << save();
      gained = static_cast<int>(kept.size()) - static_cast<int>(before.level.solved.size());
    }
    EXPECT_EQ(after.coins, before.coins + gained) << "coins and words saved apart\n" << save();
    solvedWords += gained;

    // The next round's launch is the relaunch: it must start from this save, reach its marked
    // frame and keep what the save holds.
    if (::testing::Test::HasFatalFailure()) return;
    // Long runs by hand say how far they are.
    if ((kill + 1) % 100 == 0) {
      std::printf("%d kills, %d saves with lost words so far\n", kill + 1, lost);
      std::fflush(stdout);
    }
  }
  // And the last kill's relaunch, to its end.
  const Progress last = ReadProgress(save());
  std::string output;
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "7", "--data-dir", data, "--frames", "2"}, &output), 0) << output;
  const Progress relaunched = ReadProgress(save());
  ASSERT_TRUE(relaunched.parsed) << save();
  EXPECT_EQ(relaunched.coins, last.coins);
  EXPECT_EQ(relaunched.puzzle, last.puzzle);
  EXPECT_EQ(relaunched.level.solved, last.level.solved);
  std::printf("%d kills, %d saves with lost words, %d words solved on the way, %d layouts begun afresh\n", kills,
              lost, solvedWords, laidAfresh);
  EXPECT_EQ(lost, 0);
}
