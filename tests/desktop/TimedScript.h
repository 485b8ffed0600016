// Timed input for the game program's --input, with drags planned on a board model.
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "LevelBoard.h"

// Timed input lines, one frame after another.
class Script {
 public:
  void Tap(float x, float y) {
    Line(frame_, "down", x, y);
    Line(frame_ + 2, "up", x, y);
    frame_ += 2;
  }
  void Wait(int frames) { frame_ += frames; }
  // The back key, pressed and released.
  void Back() { text_ << ++frame_ << " key back\n"; }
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

// Plans drags for up to `count` open words on the board, solving them in turn on the model
// and adding them to the script; how many it could plan.
inline int PlanWords(Board* board, int count, Script* script) {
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
