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
#include "support/TempDir.h"

namespace {

// The headless window, the level's cell side and the view's target under the top bar.
constexpr float kWidth = 768, kHeight = 1024, kCell = 50;
constexpr float kTargetX = 384, kTargetY = 457;
// The menu's puzzles button, the level's back button and the panel's continue button.
constexpr float kPuzzlesX = 384, kPuzzlesY = 492;
constexpr float kBackX = 54, kBackY = 972;
constexpr float kHintsX = 648, kHintsY = 972;
constexpr float kHint1X = 384, kHint1Y = 522;
constexpr float kContinueX = 384, kContinueY = 160;
// Drags keep clear of the edges, where the board would scroll, and of the top bar.
constexpr float kMinX = 80, kMaxX = 688, kMinY = 130, kMaxY = 830;

struct Tile {
  int row, col, homeRow, homeCol, piece;
  int hor, horIndex, ver, verIndex;
};

struct Level {
  std::vector<Tile> tiles;
  std::vector<int> words, solved;
  int side = 0;
};

bool ReadLevel(const std::string& save, Level* level) {
  rapidjson::Document doc;
  doc.Parse(save.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("puzzleLevels")) return false;
  const rapidjson::Value& entry = doc["puzzleLevels"]["1"];
  if (!entry.IsObject() || !entry.HasMember("progress")) return false;
  const rapidjson::Value& record = entry["progress"];
  const int rows = record["riddleSizeRows"].GetInt(), cols = record["riddleSizeCols"].GetInt();
  level->side = std::max({2 * rows, 2 * cols, static_cast<int>(kWidth / kCell), static_cast<int>(kHeight / kCell)});
  for (const auto& word : record["levelWords"].GetArray()) level->words.push_back(word["uid"].GetInt());
  for (const auto& id : record["solvedWords"].GetArray()) level->solved.push_back(id.GetInt());
  int piece = 0;
  for (const auto& segment : record["segments"].GetArray()) {
    for (const auto& c : segment["cells"].GetArray()) {
      level->tiles.push_back({c["row"].GetInt(), c["col"].GetInt(), c["myPosRow"].GetInt(), c["myPosCol"].GetInt(),
                              piece, c["horWordIndex"].GetInt(), c["horLetterIndex"].GetInt(),
                              c["verWordIndex"].GetInt(), c["verLetterIndex"].GetInt()});
    }
    ++piece;
  }
  return true;
}

// The board as the level shows it: its tiles and the view's scale and centre.
class Board {
 public:
  // As a level opens: the occupied cells plus a margin fitted to 80 % of the window.
  explicit Board(const Level& level) : level_(level) {
    const Box box = Content();
    scale_ = 0.8f * std::min(kWidth / ((box.cols + 2) * kCell), kHeight / ((box.rows + 2) * kCell));
    Centre(box);
  }

  // Window point of a board cell's centre.
  void Point(int row, int col, float* x, float* y) const {
    *x = kTargetX + scale_ * ((col + 0.5f) - centreCol_) * kCell;
    *y = kTargetY + scale_ * (centreRow_ - (row + 0.5f)) * kCell;
  }

  // The moves that put the word's tiles in order, one piece at a time; false when a piece
  // would land on another piece or off the board, or a drag would leave the safe area.
  // Each move is (tile index, row delta, column delta).
  bool PlanWord(int word, std::vector<std::vector<int>>* moves) const {
    // Any piece of the word may stay where it is while the others join it.
    for (size_t i = 0; i < level_.tiles.size(); ++i) {
      const Tile& t = level_.tiles[i];
      if (t.hor != word && t.ver != word) continue;
      moves->clear();
      if (PlanAround(word, static_cast<int>(i), moves)) return true;
    }
    moves->clear();
    return false;
  }

  bool PlanAround(int word, int anchorIndex, std::vector<std::vector<int>>* moves) const {
    std::vector<Tile> tiles = level_.tiles;
    const Tile first = tiles[anchorIndex];
    std::set<int> moved{first.piece};
    for (size_t i = 0; i < tiles.size(); ++i) {
      const Tile& t = tiles[i];
      if ((t.hor != word && t.ver != word) || moved.count(t.piece)) continue;
      const int dr = first.row + (t.homeRow - first.homeRow) - t.row;
      const int dc = first.col + (t.homeCol - first.homeCol) - t.col;
      moved.insert(t.piece);
      if (dr == 0 && dc == 0) continue;
      for (const Tile& u : tiles) {
        if (u.piece != t.piece) continue;
        const int r = u.row + dr, c = u.col + dc;
        if (r < 0 || c < 0 || r >= level_.side || c >= level_.side) return false;
        for (const Tile& v : tiles) {
          if (v.piece != t.piece && v.row == r && v.col == c) return false;
        }
      }
      float ax, ay, bx, by;
      Point(t.row, t.col, &ax, &ay);
      Point(t.row + dr, t.col + dc, &bx, &by);
      for (float v : {ax, bx}) {
        if (v < kMinX || v > kMaxX) return false;
      }
      for (float v : {ay, by}) {
        if (v < kMinY || v > kMaxY) return false;
      }
      for (Tile& u : tiles) {
        if (u.piece == t.piece) {
          u.row += dr;
          u.col += dc;
        }
      }
      moves->push_back({static_cast<int>(i), dr, dc});
    }
    // Already in order but never checked (a drop solves only the first word it completes):
    // picking the first piece up and putting it back down checks it.
    if (moves->empty()) moves->push_back({anchorIndex, 0, 0});
    return true;
  }

  // Carries the moves out on the model; after a word is solved the view re-fits as the level
  // does, zooming out only when zoomed in past 90 % of the fitting scale.
  void Apply(const std::vector<std::vector<int>>& moves) {
    for (const auto& move : moves) {
      const int piece = level_.tiles[move[0]].piece;
      for (Tile& u : level_.tiles) {
        if (u.piece == piece) {
          u.row += move[1];
          u.col += move[2];
        }
      }
    }
    const Box box = Content();
    const float fit = std::min(kWidth / ((box.cols + 2) * kCell), kHeight / ((box.rows + 2) * kCell));
    if (scale_ > 0.9f * fit) scale_ = 0.9f * fit;
    Centre(box);
  }

  // Words not solved yet whose tiles can be put in order from here.
  std::vector<int> Open() const {
    std::vector<int> open;
    for (int w : level_.words) {
      if (std::find(level_.solved.begin(), level_.solved.end(), w) == level_.solved.end()) open.push_back(w);
    }
    return open;
  }

  void MarkSolved(int word) { level_.solved.push_back(word); }

  const Level& level() const { return level_; }

 private:
  struct Box {
    int row0, col0, rows, cols;
  };

  Box Content() const {
    int r0 = 1 << 20, c0 = 1 << 20, r1 = -1, c1 = -1;
    for (const Tile& t : level_.tiles) {
      r0 = std::min(r0, t.row);
      c0 = std::min(c0, t.col);
      r1 = std::max(r1, t.row);
      c1 = std::max(c1, t.col);
    }
    return {r0, c0, r1 + 1 - r0, c1 + 1 - c0};
  }

  void Centre(const Box& box) {
    centreRow_ = box.row0 + box.rows / 2.0f;
    centreCol_ = box.col0 + box.cols / 2.0f;
  }

  Level level_;
  float scale_ = 1;
  float centreRow_ = 0, centreCol_ = 0;
};

// Timed input lines, one frame after another.
class Script {
 public:
  void Tap(float x, float y) {
    Line(frame_, "down", x, y);
    Line(frame_ + 2, "up", x, y);
    frame_ += 2;
  }
  void Wait(int frames) { frame_ += frames; }
  void Shot(const std::string& file) { text_ << ++frame_ << " screenshot " << file << "\n"; }
  // A finger from a to b in steps of at most 12 units a frame.
  void Drag(float ax, float ay, float bx, float by) {
    Line(++frame_, "down", ax, ay);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(bx - ax, by - ay) / 12)));
    for (int i = 1; i <= steps; ++i) {
      Line(++frame_, "move", ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps);
    }
    Line(++frame_, "up", bx, by);
  }
  // The moves of Board::PlanWord, then time for the snap, the solve and the view's re-fit.
  void Moves(const Board& board, const std::vector<std::vector<int>>& moves) {
    for (const auto& move : moves) {
      const Tile& t = board.level().tiles[move[0]];
      float ax, ay, bx, by;
      board.Point(t.row, t.col, &ax, &ay);
      board.Point(t.row + move[1], t.col + move[2], &bx, &by);
      Drag(ax, ay, bx, by);
      Wait(30);
    }
  }
  int frame() const { return frame_; }
  std::string text() const { return text_.str(); }

 private:
  void Line(int frame, const char* what, float x, float y) {
    text_ << frame << " " << what << " 0 " << x << " " << y << "\n";
  }
  std::ostringstream text_;
  int frame_ = 0;
};

// Opens level 1 from the menu and waits for its pop-in and zoom to end.
void OpenLevel(Script* script) {
  script->Wait(20);
  script->Tap(kPuzzlesX, kPuzzlesY);
  script->Wait(120);
}

// Plans drags for up to `count` open words on the board as it opens, solving them in turn.
int PlanWords(Board* board, int count, Script* script) {
  int solved = 0;
  for (int word : board->Open()) {
    if (solved == count) break;
    std::vector<std::vector<int>> moves;
    if (!board->PlanWord(word, &moves)) continue;
    script->Moves(*board, moves);
    board->Apply(moves);
    board->MarkSolved(word);
    ++solved;
  }
  return solved;
}

SDL_Surface* LoadPicture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return picture;
}

Uint8* Pixel(SDL_Surface* picture, int x, int y) {
  return static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
}

// Pixels of the board area (below the top bar) that differ clearly between two pictures.
double BoardDifference(SDL_Surface* a, SDL_Surface* b) {
  long differ = 0, all = 0;
  for (int y = 120; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const Uint8* p = Pixel(a, x, y);
      const Uint8* q = Pixel(b, x, y);
      ++all;
      if (std::abs(p[0] - q[0]) > 40 || std::abs(p[1] - q[1]) > 40 || std::abs(p[2] - q[2]) > 40) ++differ;
    }
  }
  return static_cast<double>(differ) / all;
}

// Whether a picture is mostly of one hue around a point (y up): green, red or gold.
bool Looks(SDL_Surface* picture, float x, float y, bool (*test)(int r, int g, int b)) {
  long r = 0, g = 0, b = 0, n = 0;
  const int cx = static_cast<int>(x), cy = picture->h - static_cast<int>(y);
  for (int py = cy - 6; py <= cy + 6; ++py) {
    for (int px = cx - 6; px <= cx + 6; ++px) {
      const Uint8* p = Pixel(picture, px, py);
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  }
  return test(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

// Near-black pixels below the top bar: the hint links' dots and curves on the light board.
long DarkPixels(SDL_Surface* picture) {
  long dark = 0;
  for (int y = 120; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      const Uint8* p = Pixel(picture, x, y);
      if (p[0] < 70 && p[1] < 70 && p[2] < 70) ++dark;
    }
  }
  return dark;
}

bool Green(int r, int g, int b) { return g > r + 40 && g > b + 40; }
bool Red(int r, int g, int b) { return r > g + 60 && r > b + 60; }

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
  SDL_Surface* before = LoadPicture(dir_.path() + "before.png");
  SDL_Surface* after = LoadPicture(dir_.path() + "after.png");
  ASSERT_TRUE(before && after);
  // Only drifting particles may differ.
  EXPECT_LT(BoardDifference(before, after), 0.01);
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);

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
  SDL_Surface* panel = LoadPicture(dir_.path() + "panel.png");
  ASSERT_NE(panel, nullptr) << "level 1 was not finished";
  EXPECT_TRUE(Looks(panel, kContinueX, kContinueY + 25, Green)) << "no continue button";
  EXPECT_TRUE(Looks(panel, 150, kHeight - 130, Red)) << "no title ribbon";
  SDL_FreeSurface(panel);
  SDL_Surface* next = LoadPicture(dir_.path() + "level2.png");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(Looks(next, kContinueX, kContinueY + 25, Green)) << "the panel is still there on level 2";
  SDL_FreeSurface(next);

  rapidjson::Document doc;
  doc.Parse(save().c_str());
  ASSERT_TRUE(doc.IsObject());
  // The pack is at its second puzzle, which the menu's label names "Level 2", and level 2's
  // record is the one kept.
  EXPECT_EQ(doc["puzzleLevels"]["1"]["iterator"].GetInt(), 1) << save();
  EXPECT_EQ(doc["puzzleLevels"]["1"]["progress"]["iterator"].GetInt(), 1) << save();
}

namespace {

// The middle of the tutorial's dark panel under the bar; its light text brightens it somewhat,
// the bare board is far lighter.
constexpr float kPanelX = 384, kPanelY = kHeight - 178;

bool Dark(int r, int g, int b) { return r < 170 && g < 170 && b < 170; }

bool TutorialDone(const std::string& save) {
  rapidjson::Document doc;
  doc.Parse(save.c_str());
  return doc.IsObject() && doc.HasMember("puzzleTutorial") && doc["puzzleTutorial"].IsBool() &&
         doc["puzzleTutorial"].GetBool();
}

// Horizontal words lying in exactly two pieces, each with the index of its first letter's tile.
std::vector<std::pair<int, int>> TwoPieceWords(const Level& level) {
  std::map<int, std::set<int>> pieces;
  std::map<int, int> first;
  for (size_t i = 0; i < level.tiles.size(); ++i) {
    const Tile& t = level.tiles[i];
    if (t.hor < 0) continue;
    pieces[t.hor].insert(t.piece);
    if (t.horIndex == 0) first[t.hor] = static_cast<int>(i);
  }
  std::vector<std::pair<int, int>> words;
  for (const auto& [word, holding] : pieces) {
    if (holding.size() == 2 && first.count(word)) words.emplace_back(word, first[word]);
  }
  return words;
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
  SDL_Surface* shown = LoadPicture(dir_.path() + "tutorial.png");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(Looks(shown, kPanelX, kPanelY, Dark)) << "no tutorial panel under the bar";
  SDL_FreeSurface(shown);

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
  SDL_Surface* solved = LoadPicture(dir_.path() + "solved.png");
  ASSERT_NE(solved, nullptr);
  EXPECT_TRUE(Looks(solved, kPanelX, kPanelY, Dark)) << "the text went before the next touch";
  SDL_FreeSurface(solved);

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
  SDL_Surface* later = LoadPicture(dir_.path() + "again.png");
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(Looks(later, kPanelX, kPanelY, Dark)) << "the tutorial came back";
  SDL_FreeSurface(later);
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
  SDL_Surface* plain = LoadPicture(dir_.path() + "plain.png");
  SDL_Surface* shown = LoadPicture(dir_.path() + "linked.png");
  SDL_Surface* back = LoadPicture(dir_.path() + "again.png");
  ASSERT_TRUE(plain && shown && back);
  const long before = DarkPixels(plain);
  EXPECT_GT(DarkPixels(shown), before + 100) << "no link drawn";
  EXPECT_GT(DarkPixels(back), before + 100) << "the link did not come back";
  SDL_FreeSurface(plain);
  SDL_FreeSurface(shown);
  SDL_FreeSurface(back);
}
