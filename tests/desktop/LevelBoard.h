// A model of a level's board read from the save's level record, for planning drags that put
// words in order as the game program shows the board.
#pragma once

#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The headless window, the level's cell side and the view's target under the top bar.
inline constexpr float kWidth = 768, kHeight = 1024, kCell = 50;
inline constexpr float kTargetX = 384, kTargetY = 457;
// The level's back button and the level-complete panel's continue button.
inline constexpr float kBackX = 54, kBackY = 972;
inline constexpr float kContinueX = 384, kContinueY = 160;
// The middle of the tutorial's dark panel under the bar.
inline constexpr float kPanelX = 384, kPanelY = kHeight - 178;
// Drags keep clear of the edges, where the board would scroll, and of the top bar.
inline constexpr float kMinX = 80, kMaxX = 688, kMinY = 130, kMaxY = 830;

struct Tile {
  int row, col, homeRow, homeCol, piece;
  int hor, horIndex, ver, verIndex;
};

struct Level {
  std::vector<Tile> tiles;
  std::vector<int> words, solved;
  int side = 0;
};

// The level record of entry "1" of a save's section ("puzzleLevels" or "studyLevels").
inline bool ReadLevel(const std::string& save, Level* level, const char* section = "puzzleLevels") {
  rapidjson::Document doc;
  doc.Parse(save.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(section) || !doc[section].HasMember("1")) return false;
  const rapidjson::Value& entry = doc[section]["1"];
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

// Horizontal words lying in exactly two pieces, each with the index of its first letter's tile:
// the words the first-level tutorial may teach with.
inline std::vector<std::pair<int, int>> TwoPieceWords(const Level& level) {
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
    // Already in order but never checked (a word the scattering left in place):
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
