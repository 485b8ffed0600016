#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "puzzle/Crossword.h"

enum GameMode : int32_t {
  kGameModePuzzles = 1,
  kGameModeStudy = 2,
};

// The game mode, the pack or theme in play, and the generator of the next level.
class RiddleManager {
 public:
  static int32_t gameMode;

  static RiddleManager* GetInstance();

  bool NextRiddle(Crossword* crossword);
  bool NextRiddleForStudy(Crossword* crossword);
  // The next level of pack currentId; false when the pack is finished or offers no usable word.
  bool GenerateRiddle(Crossword* crossword);
  // A level of up to n unsolved words of the theme; false when there is nothing to lay out.
  // Finishes the theme's pass when none of its unsolved words can be laid out (all solved,
  // or the rest too short or malformed); a study language the theme has no words in
  // leaves the progress alone.
  bool GenerateRiddleForStudy(Crossword* crossword, int themeIndex, int n);

  // Pack id in puzzle mode, theme index in study mode; the menus set it.
  int32_t currentId = 0;

  // What the last generation did, for diagnostics and benchmarks.
  struct Stats {
    int tries = 0;
    int wanted = 0;
    float elapsed = 0;  // processor seconds
  };
  Stats lastStats;

  // Processor clock in CLOCKS_PER_SEC ticks (std::clock); an empty function restores it.
  using CpuClock = std::function<std::clock_t()>;
  static void SetCpuClock(CpuClock clock);
  static std::clock_t CpuTime();
  // Seed of each word-list shuffle (one read of "/dev/urandom"); empty restores it.
  using SeedSource = std::function<uint32_t()>;
  static void SetShuffleSeedSource(SeedSource source);

 private:
  RiddleManager() = default;

  static RiddleManager* m_instance;
};
